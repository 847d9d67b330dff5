// How many device pixels a logical pixel takes on the screen: 1, 2 or 3.
#pragma once

#include <optional>

namespace w16 {

// The scale from what the desktop says and what the user set. GDK_SCALE, when it holds a
// whole number, is the desktop's own choice; otherwise the resource database's Xft.dpi
// gives 2 from 144 dpi and 3 from 240 dpi. W16.INI's [Display] Scale= (1 to 3) overrides
// both. Values out of range are taken as the nearest of 1 to 3.
int ChooseScale(std::optional<double> xftDpi, const char* gdkScale, int configured);

// W16.INI's [Display] Scale=, 0 when it is not set.
int ConfiguredScale();

// The resource database's Xft.dpi from its text (the RESOURCE_MANAGER property of the root
// window: "Xft.dpi:\t192\n..."); nullopt when it names none.
std::optional<double> XftDpiOf(const char* resources);

}  // namespace w16
