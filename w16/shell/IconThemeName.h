// Which icon theme the user chose.
#pragma once

#include <string>

namespace w16 {

// The theme the desktop announces (over XSETTINGS) when it announces one; else
// gtk-icon-theme-name in GTK's settings.ini under configHome (gtk-3.0, then gtk-4.0); else
// hicolor.
std::string ChooseIconThemeName(const std::string& announced, const std::string& configHome);

// The same for this session: the display's announcement and $XDG_CONFIG_HOME.
std::string UserIconThemeName();

}  // namespace w16
