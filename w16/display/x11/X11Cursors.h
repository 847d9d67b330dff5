// Colour cursors of the real display made from w16's cursor images, one per cursor handle,
// built with the RENDER extension (what ARGB cursor files are made into, too).
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <optional>

#include "gdi/Icons.h"

namespace w16 {

class X11Cursors {
 public:
  // Cursors are shown at scale times their 32 × 32 pixels, scaled by whole pixels.
  X11Cursors(::Display* display, int scale);
  X11Cursors(const X11Cursors&) = delete;
  X11Cursors& operator=(const X11Cursors&) = delete;
  ~X11Cursors();

  // The cursor showing the handle's image; an invisible one for a handle without an image
  // (w16's way to hide the cursor), None when the server cannot show colour cursors. A
  // handle that was freed and reused for another image gets a new cursor.
  Cursor Of(HCURSOR handle);

 private:
  struct Entry {
    IconImage image;
    Cursor cursor = None;
  };

  Cursor Make(const IconImage& image);
  bool HasRender();
  Cursor Hidden();

  ::Display* display_;
  int scale_;
  std::optional<bool> render_;
  std::map<HCURSOR, Entry> cache_;
  Cursor hidden_ = None;
};

}  // namespace w16
