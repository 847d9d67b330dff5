// A dialog template as resources store it: the dialog's frame and font, then its items.
#pragma once

#include <w16/user.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace w16 {

// A name that is a string or an ordinal (0xFF followed by a word in the template).
struct TemplateName {
  std::string text;
  WORD ordinal = 0;  // non-zero when the name is an ordinal
  bool empty() const { return text.empty() && ordinal == 0; }
};

struct DialogItemTemplate {
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  WORD id = 0;
  DWORD style = 0;
  std::string className;  // the predefined classes by their names ("BUTTON", "EDIT", ...)
  TemplateName text;
  std::vector<BYTE> extra;
};

struct DialogTemplate {
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  TemplateName menu;
  TemplateName className;
  std::string caption;
  int pointSize = 0;  // with DS_SETFONT
  std::string faceName;
  std::vector<DialogItemTemplate> items;
};

// Reads a template; nullopt when the bytes end before the template does.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> bytes);

}  // namespace w16
