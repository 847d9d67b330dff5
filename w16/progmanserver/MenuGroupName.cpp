#include "progmanserver/MenuGroupName.h"

namespace w16 {

namespace {

struct MainCategory {
  std::string_view category;
  std::string_view group;
};

constexpr MainCategory kMainCategories[] = {
    {"AudioVideo", "Sound & Video"},
    {"Audio", "Sound & Video"},
    {"Video", "Sound & Video"},
    {"Development", "Programming"},
    {"Education", "Education"},
    {"Science", "Education"},
    {"Game", "Games"},
    {"Graphics", "Graphics"},
    {"Network", "Internet"},
    {"Office", "Office"},
    {"Settings", "Settings"},
    {"System", "System Tools"},
    {"Utility", "Accessories"},
};

constexpr std::string_view kOther = "Other";

std::string_view GroupOf(std::string_view category) {
  for (const MainCategory& main : kMainCategories) {
    if (main.category == category) return main.group;
  }
  return {};
}

}  // namespace

std::string_view MenuGroupName(std::string_view categories) {
  while (!categories.empty()) {
    const std::size_t end = categories.find(';');
    const std::string_view group = GroupOf(categories.substr(0, end));
    if (!group.empty()) return group;
    if (end == std::string_view::npos) break;
    categories.remove_prefix(end + 1);
  }
  return kOther;
}

}  // namespace w16
