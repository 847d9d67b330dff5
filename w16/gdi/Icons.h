// Icons and cursors: 32 × 32 ARGB images with 16-bit handles of their own range.
#pragma once

#include <w16/types.h>

#include <array>
#include <cstdint>

namespace w16 {

inline constexpr int kIconSize = 32;

struct IconImage {
  std::array<uint32_t, kIconSize * kIconSize> pixels{};  // 0xAARRGGBB, straight alpha
  POINT hotSpot{0, 0};                                   // cursors only
  bool cursor = false;
  bool shared = false;  // loaded from a resource: lives as long as the process
};

// A new icon from 32 × 32 ARGB pixels (row-major, top row first); DestroyIcon frees it.
// 0 when no handle is left.
HICON CreateIconFromArgb(const uint32_t* pixels);

// A new cursor from 32 × 32 ARGB pixels and its hot spot; DestroyCursor frees it.
HCURSOR CreateCursorFromArgb(const uint32_t* pixels, POINT hotSpot);

// The image of an icon or cursor handle, for the display to show; nullptr for others.
const IconImage* IconImageOf(HICON icon);

// Stores a shared icon or cursor (resources and stock images).
HICON AddSharedIcon(const IconImage& image);

}  // namespace w16
