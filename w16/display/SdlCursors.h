// Colour cursors of the real display made from w16's cursor images, one per cursor handle.
#pragma once

#include <SDL.h>

#include <map>

#include "gdi/Icons.h"

namespace w16 {

class SdlCursors {
 public:
  SdlCursors() = default;
  SdlCursors(const SdlCursors&) = delete;
  SdlCursors& operator=(const SdlCursors&) = delete;
  ~SdlCursors();

  // The cursor showing the handle's image; nullptr when the handle has none. A handle that
  // was freed and reused for another image gets a new cursor.
  SDL_Cursor* Of(HCURSOR cursor);

 private:
  struct Entry {
    IconImage image;
    SDL_Cursor* cursor = nullptr;
  };

  std::map<HCURSOR, Entry> cache_;
};

}  // namespace w16
