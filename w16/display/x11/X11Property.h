// A window property as XGetWindowProperty hands it out, one answer after another: its type,
// format and bytes joined, up to a most. What the answers mean is read here alone, so that
// every reader of another program's property is a function of the answers' bytes.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <string>
#include <vector>

namespace w16 {

class X11Property {
 public:
  explicit X11Property(std::size_t mostBytes) : mostBytes_(mostBytes) {}

  // One answer, with its items as Xlib gives them (a long for each item of format 32).
  // False when the property grows beyond the most, or an answer's type or format differs
  // from the first one's: the property changed while it was read.
  bool Take(Atom type, int format, const unsigned char* items, unsigned long count,
            unsigned long after);

  bool Complete() const { return complete_; }
  // Where the next answer starts, in the protocol's 32-bit units.
  long NextOffset() const { return offset_; }
  Atom Type() const { return type_; }
  int Format() const { return format_; }
  const std::string& Bytes() const { return bytes_; }
  // The items of a property of 32-bit items of this type; empty for any other property.
  std::vector<unsigned long> Longs(Atom type) const;

  // Reads the whole property of the window, deleting it when asked; false when it cannot be
  // read or holds more than the most. A property that does not exist is complete, of type None.
  static bool Read(::Display* display, ::Window window, Atom property, bool remove,
                   X11Property* into);

 private:
  std::size_t mostBytes_;
  bool started_ = false;
  bool complete_ = false;
  Atom type_ = None;
  int format_ = 0;
  long offset_ = 0;
  std::string bytes_;
};

}  // namespace w16
