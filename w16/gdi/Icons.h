// Icons and cursors: square ARGB images with 16-bit handles of their own range. An icon
// covers 32 × 32 logical pixels; its image may hold more (64 × 64 for a display at scale
// 2), so that it stays sharp where each logical pixel is several device pixels.
#pragma once

#include <w16/types.h>

#include <cstdint>
#include <vector>

namespace w16 {

inline constexpr int kIconSize = 32;

struct IconImage {
  int size = kIconSize;          // pixels across and down
  std::vector<uint32_t> pixels;  // size × size, 0xAARRGGBB, straight alpha
  POINT hotSpot{0, 0};           // cursors only, in logical pixels
  bool cursor = false;
  bool shared = false;  // loaded from a resource: lives as long as the process
};

// A new icon from size × size ARGB pixels (row-major, top row first); DestroyIcon frees it.
// 0 when no handle is left.
HICON CreateIconFromArgb(const uint32_t* pixels, int size = kIconSize);

// A new cursor from 32 × 32 ARGB pixels and its hot spot; DestroyCursor frees it.
HCURSOR CreateCursorFromArgb(const uint32_t* pixels, POINT hotSpot);

// The image of an icon or cursor handle, for the display to show; nullptr for others.
const IconImage* IconImageOf(HICON icon);

// Stores a shared icon or cursor (resources and stock images).
HICON AddSharedIcon(const IconImage& image);

// The image at size × size pixels, each taken from the nearest source pixel: whole-pixel
// scaling when size is a multiple of the image's own.
std::vector<uint32_t> ImagePixelsAt(const IconImage& image, int size);

}  // namespace w16
