// The group of the application menu that a desktop entry belongs to, named as menus name
// it for people.
#pragma once

#include <string_view>

namespace w16 {

// The group of the first main category in a Categories value ("GTK;Utility;TextEditor;"
// gives "Accessories"); "Other" when it names none.
std::string_view MenuGroupName(std::string_view categories);

}  // namespace w16
