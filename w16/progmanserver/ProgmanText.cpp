#include "progmanserver/ProgmanText.h"

namespace w16 {

namespace {

constexpr char kLineEnd[] = "\r\n";

// A group's window is shown normally (SW_SHOWNORMAL).
constexpr int kShowCommand = 1;

// Items stand in rows of this many, at this spacing, as Program Manager arranges icons.
constexpr int kColumns = 5;
constexpr int kSpacingX = 80, kSpacingY = 64, kMarginX = 16, kMarginY = 8;

std::string Quoted(const std::string& text) {
  return '"' + text + '"';
}

std::string ItemLine(const ProgmanItem& item, int index) {
  const int x = kMarginX + (index % kColumns) * kSpacingX;
  const int y = kMarginY + (index / kColumns) * kSpacingY;
  // The icon is the entry's only one; no hot key; run normally.
  return Quoted(item.title) + ',' + Quoted(item.commandLine) + ',' + item.directory + ',' +
         item.iconFile + ',' + std::to_string(x) + ',' + std::to_string(y) + ",0,0,0" + kLineEnd;
}

}  // namespace

std::string GroupListText(const ApplicationMenu& menu) {
  std::string text;
  for (const ProgmanGroup& group : menu.Groups()) text += group.name + kLineEnd;
  return text;
}

std::string GroupText(const ProgmanGroup& group, const std::string& groupFile) {
  std::string text = Quoted(group.name) + ',' + groupFile + ',' +
                     std::to_string(group.items.size()) + ',' + std::to_string(kShowCommand) +
                     kLineEnd;
  for (std::size_t i = 0; i < group.items.size(); ++i) text += ItemLine(group.items[i], int(i));
  return text;
}

}  // namespace w16
