// Dialog templates for tests, written in the 16-bit resource format byte by byte.
#pragma once

#include <w16/windows.h>

#include <deque>
#include <string>
#include <vector>

namespace testkit {

// The predefined control classes, as a template names them in one byte.
enum class ItemClass : BYTE {
  kButton = 0x80,
  kEdit = 0x81,
  kStatic = 0x82,
  kListBox = 0x83,
  kScrollBar = 0x84,
  kComboBox = 0x85
};

class DialogTemplateBuilder {
 public:
  // A dialog at (x, y) of cx × cy dialog units; with a face name the template sets its font.
  DialogTemplateBuilder(DWORD style, int x, int y, int cx, int cy, const std::string& caption,
                        const std::string& faceName = {}, int pointSize = 8,
                        const std::string& className = {})
      : style_(faceName.empty() ? style : style | DS_SETFONT),
        x_(x),
        y_(y),
        cx_(cx),
        cy_(cy),
        caption_(caption),
        className_(className),
        faceName_(faceName),
        pointSize_(pointSize) {}

  DialogTemplateBuilder& Item(ItemClass kind, int id, const std::string& text, DWORD style, int x,
                              int y, int cx, int cy) {
    items_.push_back({kind, {}, id, text, DWORD(style | WS_CHILD | WS_VISIBLE), x, y, cx, cy});
    return *this;
  }
  DialogTemplateBuilder& Item(const std::string& className, int id, const std::string& text,
                              DWORD style, int x, int y, int cx, int cy) {
    items_.push_back({{}, className, id, text, DWORD(style | WS_CHILD | WS_VISIBLE), x, y, cx, cy});
    return *this;
  }

  std::vector<BYTE> Bytes() const {
    std::vector<BYTE> out;
    Dword(out, style_);
    out.push_back(BYTE(items_.size()));
    for (int v : {x_, y_, cx_, cy_}) Word(out, WORD(v));
    out.push_back(0);  // no menu
    String(out, className_);
    String(out, caption_);
    if (style_ & DS_SETFONT) {
      Word(out, WORD(pointSize_));
      String(out, faceName_);
    }
    for (const ItemSpec& item : items_) {
      for (int v : {item.x, item.y, item.cx, item.cy}) Word(out, WORD(v));
      Word(out, WORD(item.id));
      Dword(out, item.style);
      if (item.className.empty()) {
        out.push_back(BYTE(item.kind));
      } else {
        String(out, item.className);
      }
      String(out, item.text);
      out.push_back(0);  // no extra data
    }
    return out;
  }

  // Registers the template as a dialog resource of that name; the bytes live as long as the
  // process, as a program's resources do.
  void Register(LPCSTR name) const {
    static std::deque<std::vector<BYTE>> kept;
    const std::vector<BYTE>& bytes = kept.emplace_back(Bytes());
    w16::RegisterResource(w16::ResourceType::kDialog, name, bytes.data(), bytes.size());
  }

 private:
  struct ItemSpec {
    ItemClass kind;
    std::string className;
    int id;
    std::string text;
    DWORD style;
    int x, y, cx, cy;
  };

  static void Word(std::vector<BYTE>& out, WORD v) {
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
  }
  static void Dword(std::vector<BYTE>& out, DWORD v) {
    Word(out, WORD(v));
    Word(out, WORD(v >> 16));
  }
  static void String(std::vector<BYTE>& out, const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }

  DWORD style_;
  int x_, y_, cx_, cy_;
  std::string caption_;
  std::string className_;
  std::string faceName_;
  int pointSize_;
  std::vector<ItemSpec> items_;
};

}  // namespace testkit
