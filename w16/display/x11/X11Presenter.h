// Shows w16's pixels in one X window, a dirty rectangle at a time: through a shared memory
// image when the server offers MIT-SHM on this machine, with XPutImage otherwise. The
// extension is looked for at the first picture shown.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <w16/types.h>

#include <w16/surface.h>

namespace w16 {

class X11Presenter {
 public:
  X11Presenter(::Display* display, ::Window window);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Shows the part of the pixels inside dirty (window coordinates).
  void Present(const Surface& pixels, const RECT& dirty);

  // Whether the server's pixels take w16's 0xAARRGGBB words as they are.
  static bool TakesArgbAsIs(::Display* display);

 private:
  bool MakeShared(int width, int height);
  void FreeShared();
  void PutConverted(const Surface& pixels, int left, int top, int width, int height);

  ::Display* display_;
  ::Window window_;
  GC gc_;
  bool direct_;
  bool useShm_;               // until MIT-SHM turns out missing or refused
  XImage* shared_ = nullptr;  // the shared image, the size of the surface
  XShmSegmentInfo segment_{};
};

}  // namespace w16
