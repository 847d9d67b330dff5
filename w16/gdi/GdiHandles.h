// The one table of GDI handles and typed look-ups into it.
#pragma once

#include <memory>

#include "gdi/GdiObject.h"
#include "kernel/HandleTable.h"

namespace w16 {

HandleTable<GdiObject>& GdiTable();

// The object of a handle when it is of the given kind, else nullptr.
template <typename T>
T* FindGdi(HANDLE handle, GdiKind kind) {
  GdiObject* object = GdiTable().Find(handle);
  return object && object->Kind() == kind ? static_cast<T*>(object) : nullptr;
}

inline Pen* FindPen(HANDLE h) {
  return FindGdi<Pen>(h, GdiKind::kPen);
}
inline Brush* FindBrush(HANDLE h) {
  return FindGdi<Brush>(h, GdiKind::kBrush);
}
inline Font* FindFont(HANDLE h) {
  return FindGdi<Font>(h, GdiKind::kFont);
}
inline Bitmap* FindBitmap(HANDLE h) {
  return FindGdi<Bitmap>(h, GdiKind::kBitmap);
}

// The handle of the stock 1 × 1 monochrome bitmap that a new memory DC holds.
HBITMAP StockBitmap();

}  // namespace w16
