// How many GDI objects and icons are alive: tests compare counts to catch leaks.
#pragma once

#include <cstddef>

namespace w16 {

// Pens, brushes, fonts, bitmaps and DCs, stock objects not counted.
std::size_t LiveGdiObjectCount();

// Icons and cursors, the stock ones and the program's shared resource ones not counted.
std::size_t LiveIconCount();

}  // namespace w16
