/*
 * Makes SDL cursors on demand and keeps each beside a copy of the image it came from. That copy
 * lets Of notice that a known handle now has a different image and replace the cursor. The cache
 * owns the cursors, so callers must not free them.
 */
#include "display/SdlCursors.h"

namespace w16 {

namespace {

bool SameImage(const IconImage& a, const IconImage& b) {
  return a.pixels == b.pixels && a.hotSpot.x == b.hotSpot.x && a.hotSpot.y == b.hotSpot.y;
}

SDL_Cursor* MakeCursor(const IconImage& image) {
  auto pixels = image.pixels;  // SDL wants writable memory; the surface lives only here
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotSpot.x, image.hotSpot.y);
  SDL_FreeSurface(surface);
  return cursor;
}

}  // namespace

SdlCursors::~SdlCursors() {
  for (auto& [handle, entry] : cache_)
    if (entry.cursor) SDL_FreeCursor(entry.cursor);
}

SDL_Cursor* SdlCursors::Of(HCURSOR cursor) {
  const IconImage* image = IconImageOf(cursor);
  if (!image) return nullptr;
  auto found = cache_.find(cursor);
  if (found != cache_.end() && SameImage(found->second.image, *image)) return found->second.cursor;
  if (found != cache_.end()) {
    // The default cursor takes over first, so the one about to be freed is no longer current.
    if (SDL_GetCursor() == found->second.cursor) SDL_SetCursor(SDL_GetDefaultCursor());
    if (found->second.cursor) SDL_FreeCursor(found->second.cursor);
    cache_.erase(found);
  }
  // A failed creation is cached as well: the same image then yields nullptr again without another
  // attempt.
  Entry entry{*image, MakeCursor(*image)};
  SDL_Cursor* made = entry.cursor;
  cache_.emplace(cursor, std::move(entry));
  return made;
}

}  // namespace w16
