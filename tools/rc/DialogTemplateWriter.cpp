/*
 * Serialises a parsed dialog front to back into one byte vector that Write owns and the writer
 * refers to. Multi-byte values are broken down to Byte, strings are appended whole, and the order
 * of the calls is the format, since no offsets are stored.
 */
#include "DialogTemplateWriter.h"

#include <w16/windows.h>

namespace rc {

std::vector<uint8_t> DialogTemplateWriter::Write(const Dialog& dialog) {
  std::vector<uint8_t> out;
  DialogTemplateWriter writer(out);
  writer.Dword(dialog.style);
  // One byte holds the count, so the caller must keep to 255 controls, as the parser does.
  writer.Byte(uint8_t(dialog.controls.size()));
  writer.Word(uint16_t(dialog.x));
  writer.Word(uint16_t(dialog.y));
  writer.Word(uint16_t(dialog.cx));
  writer.Word(uint16_t(dialog.cy));
  writer.String("");  // no menu
  writer.String(dialog.className);
  writer.String(dialog.caption);
  // The style bit alone tells a reader that these two fields follow.
  if (dialog.style & DS_SETFONT) {
    writer.Word(dialog.pointSize);
    writer.String(dialog.faceName);
  }
  for (const DialogControl& control : dialog.controls) writer.Control(control);
  return out;
}

void DialogTemplateWriter::Word(uint16_t value) {
  // Low byte first: 0x1234 becomes 34 12.
  Byte(uint8_t(value & 0xFF));
  Byte(uint8_t(value >> 8));
}

void DialogTemplateWriter::Dword(uint32_t value) {
  Word(uint16_t(value & 0xFFFF));
  Word(uint16_t(value >> 16));
}

void DialogTemplateWriter::String(const std::string& text) {
  out_.insert(out_.end(), text.begin(), text.end());
  Byte(0);
}

void DialogTemplateWriter::NameOrNumber(const NameOrOrdinal& name) {
  if (!name.isOrdinal) return String(name.text);
  Byte(0xFF);
  Word(name.ordinal);
}

void DialogTemplateWriter::Control(const DialogControl& control) {
  Word(uint16_t(control.x));
  Word(uint16_t(control.y));
  Word(uint16_t(control.cx));
  Word(uint16_t(control.cy));
  Word(control.id);
  Dword(control.style);
  if (control.controlClass == ControlClass::kNamed) {
    String(control.className);
  } else {
    Byte(uint8_t(control.controlClass));
  }
  NameOrNumber(control.text);
  Byte(0);  // no extra data
}

}  // namespace rc
