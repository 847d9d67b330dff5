// What a resource script defines: pictures (bitmaps, icons, cursors) given as XPM files, and
// dialog templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A resource's name, or a control's text: a string or a 16-bit number (an ordinal).
struct NameOrOrdinal {
  bool isOrdinal = false;
  uint16_t ordinal = 0;
  std::string text;
};

// The predefined window classes, by the byte that stands for them in a template.
enum class ControlClass : uint8_t {
  kNamed = 0,  // the class is given by its name
  kButton = 0x80,
  kEdit = 0x81,
  kStatic = 0x82,
  kListBox = 0x83,
  kScrollBar = 0x84,
  kComboBox = 0x85,
};

struct DialogControl {
  NameOrOrdinal text;
  uint16_t id = 0;
  ControlClass controlClass = ControlClass::kNamed;
  std::string className;
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::string className;
  bool hasFont = false;
  uint16_t pointSize = 0;
  std::string faceName;
  std::vector<DialogControl> controls;
};

enum class ResourceKind { kBitmap, kIcon, kCursor, kDialog };

struct Resource {
  ResourceKind kind = ResourceKind::kBitmap;
  NameOrOrdinal name;
  std::string xpmText;  // pictures: the XPM file's text
  Dialog dialog;        // dialogs
};

struct ResourceScript {
  std::vector<Resource> resources;
};

}  // namespace rc
