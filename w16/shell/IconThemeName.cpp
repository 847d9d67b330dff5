#include "shell/IconThemeName.h"

#include "display/DisplayBackend.h"
#include "kernel/FileBytes.h"
#include "kernel/KeyFile.h"
#include "shell/XdgDirs.h"

namespace w16 {

namespace {

constexpr std::size_t kMaxSettingsBytes = 256 * 1024;

std::string GtkThemeIn(const std::string& settingsFile) {
  const auto text = ReadFileText(settingsFile, kMaxSettingsBytes);
  std::string name;
  if (!text) return name;
  ForEachKeyFileEntry(*text,
                      [&](std::string_view group, std::string_view key, std::string_view value) {
                        if (group != "Settings" || key != "gtk-icon-theme-name") return true;
                        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                          value = value.substr(1, value.size() - 2);
                        name = value;
                        return false;
                      });
  return name;
}

}  // namespace

std::string ChooseIconThemeName(const std::string& announced, const std::string& configHome) {
  if (!announced.empty()) return announced;
  for (const char* version : {"gtk-3.0", "gtk-4.0"}) {
    std::string name = GtkThemeIn(configHome + "/" + version + "/settings.ini");
    if (!name.empty()) return name;
  }
  return "hicolor";
}

std::string UserIconThemeName() {
  DisplayBackend* display = Display();
  return ChooseIconThemeName(display ? display->IconThemeName() : std::string(), XdgConfigHome());
}

}  // namespace w16
