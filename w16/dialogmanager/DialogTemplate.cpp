// The 16-bit template format: little-endian, no padding, names as null-terminated strings or
// 0xFF and an ordinal, predefined control classes as one byte from 0x80.
#include "dialogmanager/DialogTemplate.h"

namespace w16 {

namespace {

class TemplateReader {
 public:
  explicit TemplateReader(std::span<const BYTE> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }

  BYTE Byte() {
    if (pos_ >= bytes_.size()) {
      ok_ = false;
      return 0;
    }
    return bytes_[pos_++];
  }
  WORD Word() {
    const WORD low = Byte();
    return WORD(low | (Byte() << 8));
  }
  DWORD Dword() {
    const DWORD low = Word();
    return low | (DWORD(Word()) << 16);
  }
  int Signed() { return short(Word()); }

  std::string String() {
    std::string text;
    while (ok_) {
      const BYTE c = Byte();
      if (c == 0) break;
      text += char(c);
    }
    return text;
  }

  TemplateName Name() {
    if (pos_ < bytes_.size() && bytes_[pos_] == 0xFF) {
      ++pos_;
      return TemplateName{{}, Word()};
    }
    return TemplateName{String(), 0};
  }

  std::string ClassName() {
    if (pos_ < bytes_.size() && (bytes_[pos_] & 0x80)) {
      static const char* const kPredefined[] = {"BUTTON",  "EDIT",      "STATIC",
                                                "LISTBOX", "SCROLLBAR", "COMBOBOX"};
      const BYTE code = Byte();
      if (code >= 0x80 && code <= 0x85) return kPredefined[code - 0x80];
      ok_ = false;
      return {};
    }
    return String();
  }

 private:
  std::span<const BYTE> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

DialogItemTemplate ReadItem(TemplateReader& in) {
  DialogItemTemplate item;
  item.x = in.Signed();
  item.y = in.Signed();
  item.cx = in.Signed();
  item.cy = in.Signed();
  item.id = in.Word();
  item.style = in.Dword();
  item.className = in.ClassName();
  item.text = in.Name();
  const BYTE extraSize = in.Byte();
  for (int i = 0; i < extraSize; ++i) item.extra.push_back(in.Byte());
  return item;
}

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> bytes) {
  TemplateReader in(bytes);
  DialogTemplate dialog;
  dialog.style = in.Dword();
  const int count = in.Byte();
  dialog.x = in.Signed();
  dialog.y = in.Signed();
  dialog.cx = in.Signed();
  dialog.cy = in.Signed();
  dialog.menu = in.Name();
  dialog.className = in.Name();
  dialog.caption = in.String();
  if (dialog.style & DS_SETFONT) {
    dialog.pointSize = in.Word();
    dialog.faceName = in.String();
  }
  for (int i = 0; i < count && in.ok(); ++i) dialog.items.push_back(ReadItem(in));
  if (!in.ok()) return std::nullopt;
  return dialog;
}

}  // namespace w16
