#include "display/x11/X11Cursors.h"

#include <array>

#include "display/x11/X11ExtensionLibraries.h"

namespace w16 {

namespace {

bool SameImage(const IconImage& a, const IconImage& b) {
  return a.pixels == b.pixels && a.hotSpot.x == b.hotSpot.x && a.hotSpot.y == b.hotSpot.y;
}

// RENDER wants the colours multiplied by the alpha.
uint32_t Premultiplied(uint32_t argb) {
  const uint32_t alpha = argb >> 24;
  auto scale = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
  return alpha << 24 | scale((argb >> 16) & 0xFF) << 16 | scale((argb >> 8) & 0xFF) << 8 |
         scale(argb & 0xFF);
}

}  // namespace

X11Cursors::X11Cursors(::Display* display) : display_(display) {}

// Asked when the first cursor is made, not at start-up: it is a round trip to the server.
bool X11Cursors::HasRender() {
  if (!render_) {
    const XrenderFunctions* xrender = Xrender();
    int event = 0, error = 0, major = 0, minor = 0;
    // Cursors came with RENDER 0.5.
    render_ = xrender && xrender->queryExtension(display_, &event, &error) &&
              xrender->queryVersion(display_, &major, &minor) && (major > 0 || minor >= 5);
  }
  return *render_;
}

X11Cursors::~X11Cursors() {
  for (auto& [handle, entry] : cache_)
    if (entry.cursor) XFreeCursor(display_, entry.cursor);
  if (hidden_) XFreeCursor(display_, hidden_);
}

Cursor X11Cursors::Of(HCURSOR handle) {
  const IconImage* image = handle ? IconImageOf(handle) : nullptr;
  if (!image) return Hidden();
  auto found = cache_.find(handle);
  if (found != cache_.end() && SameImage(found->second.image, *image)) return found->second.cursor;
  if (found != cache_.end()) {
    if (found->second.cursor) XFreeCursor(display_, found->second.cursor);
    cache_.erase(found);
  }
  Entry entry{*image, Make(*image)};
  const Cursor made = entry.cursor;
  cache_.emplace(handle, entry);
  return made;
}

Cursor X11Cursors::Make(const IconImage& image) {
  if (!HasRender()) return None;
  const XrenderFunctions* xrender = Xrender();
  XRenderPictFormat* format = xrender->findStandardFormat(display_, PictStandardARGB32);
  if (!format) return None;
  std::array<uint32_t, kIconSize * kIconSize> pixels;
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = Premultiplied(image.pixels[i]);
  const ::Window root = DefaultRootWindow(display_);
  const Pixmap pixmap = XCreatePixmap(display_, root, kIconSize, kIconSize, 32);
  XImage* ximage =
      XCreateImage(display_, nullptr, 32, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()),
                   kIconSize, kIconSize, 32, kIconSize * 4);
  const GC gc = XCreateGC(display_, pixmap, 0, nullptr);
  XPutImage(display_, pixmap, gc, ximage, 0, 0, 0, 0, kIconSize, kIconSize);
  ximage->data = nullptr;
  XDestroyImage(ximage);
  XFreeGC(display_, gc);
  const Picture picture = xrender->createPicture(display_, pixmap, format, 0, nullptr);
  const Cursor cursor = xrender->createCursor(display_, picture, unsigned(image.hotSpot.x),
                                              unsigned(image.hotSpot.y));
  xrender->freePicture(display_, picture);
  XFreePixmap(display_, pixmap);
  return cursor;
}

Cursor X11Cursors::Hidden() {
  if (hidden_) return hidden_;
  const char blank = 0;
  const Pixmap pixmap = XCreateBitmapFromData(display_, DefaultRootWindow(display_), &blank, 1, 1);
  XColor black{};
  hidden_ = XCreatePixmapCursor(display_, pixmap, pixmap, &black, &black, 0, 0);
  XFreePixmap(display_, pixmap);
  return hidden_;
}

}  // namespace w16
