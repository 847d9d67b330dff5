// Writes a dialog in the 16-bit binary template format that the dialog manager reads:
//   DLGTEMPLATE: DWORD style, BYTE item count, WORD x, y, cx, cy, then the menu name, the
//     class name and the caption, and with DS_SETFONT a WORD point size and the face name;
//   a DLGITEMTEMPLATE per control: WORD x, y, cx, cy, WORD id, DWORD style, the class (one
//     byte 0x80 to 0x85 for a predefined class, else its name), the text, and a BYTE count
//     of extra data (0).
// Strings end with a null byte; a name given as a number is 0xFF and a WORD. Little-endian,
// no padding.
#pragma once

#include <cstdint>
#include <vector>

#include "ResourceScript.h"

namespace rc {

class DialogTemplateWriter {
 public:
  static std::vector<uint8_t> Write(const Dialog& dialog);

 private:
  explicit DialogTemplateWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Byte(uint8_t value) { out_.push_back(value); }
  void Word(uint16_t value);
  void Dword(uint32_t value);
  void String(const std::string& text);
  void NameOrNumber(const NameOrOrdinal& name);
  void Control(const DialogControl& control);

  std::vector<uint8_t>& out_;
};

}  // namespace rc
