#include "progmanserver/ApplicationMenu.h"

#include <unistd.h>

#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "kernel/AsciiCase.h"
#include "kernel/DriveTable.h"
#include "kernel/ReleaseElsewhere.h"
#include "progmanserver/MenuGroupName.h"
#include "user/LoopCalls.h"

namespace w16 {

namespace {

// The items of a list value ("GNOME;KDE;"), each ended by ';' or the end.
std::vector<std::string_view> ListItems(std::string_view list) {
  std::vector<std::string_view> items;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    if (end != 0) items.push_back(list.substr(0, end));
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return items;
}

bool NamesAny(std::string_view list, const std::vector<std::string>& desktops) {
  const std::vector<std::string_view> named = ListItems(list);
  return std::any_of(desktops.begin(), desktops.end(), [&](const std::string& desktop) {
    return std::find(named.begin(), named.end(), desktop) != named.end();
  });
}

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// TryExec's program: an absolute path, or a name looked up in $PATH.
bool IsInstalled(const std::string& program) {
  if (program.front() == '/') return IsExecutableFile(program);
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "";
  while (!dirs.empty()) {
    const std::size_t end = dirs.find(':');
    const std::string_view dir = dirs.substr(0, end);
    if (!dir.empty() && dir.front() == '/' && IsExecutableFile(std::string(dir) + '/' + program))
      return true;
    if (end == std::string_view::npos) break;
    dirs.remove_prefix(end + 1);
  }
  return false;
}

bool IsShown(const DesktopEntry& entry, const std::vector<std::string>& desktops) {
  if (entry.type != "Application" || entry.hidden || entry.noDisplay) return false;
  if (!entry.onlyShowIn.empty() && !NamesAny(entry.onlyShowIn, desktops)) return false;
  if (NamesAny(entry.notShowIn, desktops)) return false;
  if (!entry.tryExec.empty() && !IsInstalled(entry.tryExec)) return false;
  return !ExecProgram(entry.exec).empty();
}

std::vector<std::string> CurrentDesktops() {
  const char* current = std::getenv("XDG_CURRENT_DESKTOP");
  std::vector<std::string> desktops;
  std::string_view list = current != nullptr ? current : "";
  while (!list.empty()) {
    const std::size_t end = list.find(':');
    if (end != 0) desktops.emplace_back(list.substr(0, end));
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return desktops;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
}

}  // namespace

ApplicationMenu::ApplicationMenu(const Applications& applications,
                                 const std::vector<std::string>& desktops)
    : applications_(&applications), desktops_(desktops) {
  while (!ReadMore(applications.Count())) {
  }
}

ApplicationMenu::ApplicationMenu(std::shared_ptr<const Applications> applications,
                                 std::vector<std::string> desktops)
    : kept_(std::move(applications)), applications_(kept_.get()), desktops_(std::move(desktops)) {}

bool ApplicationMenu::ReadMore(std::size_t count) {
  if (complete_) return true;
  std::size_t done = ReadEntries(count);
  if (read_ < applications_->Count()) return false;
  // Once every entry is read the groups are sorted, as many as the count allows in one call
  // (an item counting as an entry), and at least one.
  while (!byGroup_.empty() && (done == 0 || done + byGroup_.begin()->second.size() <= count)) {
    auto group = byGroup_.begin();
    std::stable_sort(group->second.begin(), group->second.end(),
                     [](const ProgmanItem& a, const ProgmanItem& b) {
                       return LessIgnoringCase(a.title, b.title);
                     });
    done += group->second.size() + 1;
    groups_.push_back({std::string(group->first), std::move(group->second)});
    byGroup_.erase(group);
  }
  if (!byGroup_.empty()) return false;
  applications_ = nullptr;
  kept_.reset();
  complete_ = true;
  return true;
}

std::size_t ApplicationMenu::ReadEntries(std::size_t count) {
  const std::size_t end = read_ + std::min(count, applications_->Count() - read_);
  if (end == read_) return 0;
  const DriveTable drives = DriveTable::Current();
  const std::size_t start = read_;
  applications_->ReadRange(start, end);
  for (; read_ < end; ++read_) {
    const DesktopEntry* entry = applications_->EntryAt(read_);
    if (entry == nullptr || !IsShown(*entry, desktops_)) continue;
    std::optional<ProgmanItem> item = ProgmanItem::Of(applications_->PathAt(read_), *entry, drives);
    if (item) byGroup_[MenuGroupName(entry->categories)].push_back(std::move(*item));
  }
  return end - start;
}

std::shared_ptr<ApplicationMenu> ApplicationMenu::Current() {
  static std::shared_ptr<const Applications> madeFrom;
  static std::vector<std::string> madeFor;
  static std::shared_ptr<ApplicationMenu> menu;
  std::shared_ptr<const Applications> applications = Applications::Current();
  std::vector<std::string> desktops = CurrentDesktops();
  if (!menu || applications != madeFrom || desktops != madeFor) {
    // As the applications it was made from, the menu replaced is freed apart once idle.
    if (menu)
      CallWhenIdle(
          [replaced = std::move(menu)]() mutable { ReleaseElsewhere(std::move(replaced)); });
    menu = std::make_shared<ApplicationMenu>(applications, desktops);
    madeFrom = std::move(applications);
    madeFor = std::move(desktops);
  }
  return menu;
}

const ProgmanGroup* ApplicationMenu::Find(std::string_view name) const {
  for (const ProgmanGroup& group : groups_) {
    if (EqualIgnoringCase(group.name, name)) return &group;
  }
  return nullptr;
}

}  // namespace w16
