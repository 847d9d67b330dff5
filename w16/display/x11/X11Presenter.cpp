#include "display/x11/X11Presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "display/x11/X11ErrorTrap.h"
#include "display/x11/X11ExtensionLibraries.h"

namespace w16 {

namespace {

// The position of a mask's lowest bit and its width, to place an 8-bit channel in it.
struct Channel {
  int shift = 0;
  int bits = 0;
};

Channel ChannelOf(unsigned long mask) {
  if (!mask) return {};
  return Channel{std::countr_zero(mask), std::popcount(mask)};
}

unsigned long Place(uint32_t value8, Channel channel) {
  const uint32_t scaled =
      channel.bits >= 8 ? value8 << (channel.bits - 8) : value8 >> (8 - channel.bits);
  return static_cast<unsigned long>(scaled) << channel.shift;
}

}  // namespace

bool X11Presenter::TakesArgbAsIs(::Display* display) {
  Visual* visual = DefaultVisual(display, DefaultScreen(display));
  if (visual->c_class != TrueColor || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF ||
      DefaultDepth(display, DefaultScreen(display)) < 24)
    return false;
  if (ImageByteOrder(display) != (std::endian::native == std::endian::little ? LSBFirst : MSBFirst))
    return false;
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool bits32 = false;
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == DefaultDepth(display, DefaultScreen(display)))
      bits32 = formats[i].bits_per_pixel == 32;
  if (formats) XFree(formats);
  return bits32;
}

X11Presenter::X11Presenter(::Display* display, ::Window window)
    : display_(display),
      window_(window),
      gc_(DefaultGC(display, DefaultScreen(display))),
      direct_(TakesArgbAsIs(display)),
      useShm_(direct_) {}

X11Presenter::~X11Presenter() {
  FreeShared();
}

void X11Presenter::FreeShared() {
  if (!shared_) return;
  Xext()->shmDetach(display_, &segment_);
  XSync(display_, False);
  XDestroyImage(shared_);
  shmdt(segment_.shmaddr);
  shared_ = nullptr;
}

// The segment is marked for removal as soon as both sides hold it, so that it goes away
// with the process however the process ends.
bool X11Presenter::MakeShared(int width, int height) {
  const XextFunctions* xext = Xext();
  // Xext keeps the answer for the display: only the first picture asks the server.
  if (!xext || !xext->shmQueryExtension(display_)) return false;
  Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
  const int depth = DefaultDepth(display_, DefaultScreen(display_));
  XImage* image = xext->shmCreateImage(display_, visual, unsigned(depth), ZPixmap, nullptr,
                                       &segment_, unsigned(width), unsigned(height));
  if (!image) return false;
  segment_.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * std::size_t(height),
                          IPC_CREAT | 0600);
  if (segment_.shmid < 0) {
    XDestroyImage(image);
    return false;
  }
  segment_.shmaddr = image->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
  segment_.readOnly = False;
  bool attached = false;
  if (segment_.shmaddr != reinterpret_cast<char*>(-1)) {
    X11ErrorTrap trap(display_);  // a server on another machine cannot attach
    xext->shmAttach(display_, &segment_);
    attached = !trap.Failed();
  }
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  shared_ = image;
  return true;
}

void X11Presenter::Present(const Surface& pixels, const RECT& dirty) {
  const int left = std::max(0, int(dirty.left)), top = std::max(0, int(dirty.top));
  const int right = std::min(int(dirty.right), pixels.Width());
  const int bottom = std::min(int(dirty.bottom), pixels.Height());
  if (right <= left || bottom <= top) return;
  const int width = right - left, height = bottom - top;
  if (!direct_) {
    PutConverted(pixels, left, top, width, height);
    return;
  }
  if (useShm_ && shared_ &&
      (shared_->width != pixels.Width() || shared_->height != pixels.Height()))
    FreeShared();
  if (useShm_ && !shared_ && !MakeShared(pixels.Width(), pixels.Height())) useShm_ = false;
  if (shared_) {
    for (int y = top; y < bottom; ++y)
      std::memcpy(
          shared_->data + std::ptrdiff_t(y) * shared_->bytes_per_line + std::ptrdiff_t(left) * 4,
          pixels.Row(y) + left, std::size_t(width) * 4);
    Xext()->shmPutImage(display_, window_, gc_, shared_, left, top, left, top, unsigned(width),
                        unsigned(height), False);
    // The server reads the segment later: the next write must wait until it has.
    XSync(display_, False);
    return;
  }
  // The image borrows the surface's own rows for the one request.
  Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
  XImage* image =
      XCreateImage(display_, visual, unsigned(DefaultDepth(display_, DefaultScreen(display_))),
                   ZPixmap, 0, reinterpret_cast<char*>(const_cast<uint32_t*>(pixels.Row(0))),
                   unsigned(pixels.Width()), unsigned(pixels.Height()), 32, pixels.Width() * 4);
  if (!image) return;
  XPutImage(display_, window_, gc_, image, left, top, left, top, unsigned(width), unsigned(height));
  image->data = nullptr;
  XDestroyImage(image);
  XFlush(display_);
}

// Any other visual: each pixel is placed in the server's format by its channel masks.
void X11Presenter::PutConverted(const Surface& pixels, int left, int top, int width, int height) {
  Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
  XImage* image =
      XCreateImage(display_, visual, unsigned(DefaultDepth(display_, DefaultScreen(display_))),
                   ZPixmap, 0, nullptr, unsigned(width), unsigned(height), 32, 0);
  if (!image) return;
  image->data =
      static_cast<char*>(std::calloc(std::size_t(image->bytes_per_line) * std::size_t(height), 1));
  if (!image->data) {
    XDestroyImage(image);
    return;
  }
  const Channel red = ChannelOf(visual->red_mask), green = ChannelOf(visual->green_mask),
                blue = ChannelOf(visual->blue_mask);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels.Row(top + y) + left;
    for (int x = 0; x < width; ++x)
      XPutPixel(image, x, y,
                Place((row[x] >> 16) & 0xFF, red) | Place((row[x] >> 8) & 0xFF, green) |
                    Place(row[x] & 0xFF, blue));
  }
  XPutImage(display_, window_, gc_, image, 0, 0, left, top, unsigned(width), unsigned(height));
  XDestroyImage(image);  // frees the converted pixels too
  XFlush(display_);
}

}  // namespace w16
