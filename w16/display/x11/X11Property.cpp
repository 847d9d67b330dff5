#include "display/x11/X11Property.h"

#include <X11/Xatom.h>

namespace w16 {

namespace {

// How much one answer asks for, in 32-bit units: 1 MiB.
constexpr long kAnswerUnits = 1L << 18;

std::size_t ItemSize(int format) {
  return format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
}

}  // namespace

bool X11Property::Take(Atom type, int format, const unsigned char* items, unsigned long count,
                       unsigned long after) {
  if (complete_) return false;
  if (!started_) {
    started_ = true;
    type_ = type;
    format_ = format;
  } else if (type != type_ || format != format_) {
    return false;
  }
  if (type == None) {
    complete_ = true;
    return true;
  }
  if (format != 8 && format != 16 && format != 32) return false;
  if (items == nullptr && count > 0) return false;
  const std::size_t itemSize = ItemSize(format);
  if (count > (mostBytes_ - bytes_.size()) / itemSize) return false;
  const std::size_t size = count * itemSize;
  if (size > 0) bytes_.append(reinterpret_cast<const char*>(items), size);
  if (after > 0 && count == 0) return false;  // no progress: it would never end
  // The server counts in 32-bit units; an answer that is not the last is a whole number.
  offset_ += long(count * unsigned(format) / 32);
  complete_ = after == 0;
  return true;
}

std::vector<unsigned long> X11Property::Longs(Atom type) const {
  if (type_ != type || format_ != 32) return {};
  std::vector<unsigned long> values(bytes_.size() / sizeof(long));
  for (std::size_t i = 0; i < values.size(); ++i) {
    long value = 0;
    bytes_.copy(reinterpret_cast<char*>(&value), sizeof value, i * sizeof value);
    values[i] = static_cast<unsigned long>(value);
  }
  return values;
}

bool X11Property::Read(::Display* display, ::Window window, Atom property, bool remove,
                       X11Property* into) {
  while (!into->Complete()) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* items = nullptr;
    const int status =
        XGetWindowProperty(display, window, property, into->NextOffset(), kAnswerUnits, False,
                           AnyPropertyType, &type, &format, &count, &after, &items);
    const bool taken = status == Success && into->Take(type, format, items, count, after);
    if (items) XFree(items);
    if (!taken) {
      if (remove) XDeleteProperty(display, window, property);
      return false;
    }
  }
  if (remove) XDeleteProperty(display, window, property);
  return true;
}

}  // namespace w16
