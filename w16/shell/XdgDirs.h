// The freedesktop base directories, from the environment with their documented defaults.
#pragma once

#include <string>
#include <vector>

namespace w16 {

std::string XdgHome();                     // $HOME
std::string XdgDataHome();                 // $XDG_DATA_HOME, default ~/.local/share
std::vector<std::string> XdgDataDirs();    // $XDG_DATA_DIRS, default /usr/local/share:/usr/share
std::string XdgConfigHome();               // $XDG_CONFIG_HOME, default ~/.config
std::vector<std::string> XdgConfigDirs();  // $XDG_CONFIG_DIRS, default /etc/xdg

// The data home followed by the data dirs: every place that may hold shared data, most
// important first.
std::vector<std::string> XdgDataSearchPath();

}  // namespace w16
