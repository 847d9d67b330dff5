// The user's application menu as Program Manager's groups: the visible desktop entries of
// the applications directories, each in the group of its main category, groups and items
// sorted by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "progmanserver/ProgmanItem.h"
#include "shell/Applications.h"

namespace w16 {

struct ProgmanGroup {
  std::string name;
  std::vector<ProgmanItem> items;
};

class ApplicationMenu {
 public:
  // The menu of these entries as the desktops named (the list of $XDG_CURRENT_DESKTOP)
  // show it: left out are entries that are no application, hidden, not shown on these
  // desktops, whose TryExec is not installed, that run nothing, or that no item can hold.
  ApplicationMenu(const Applications& applications, const std::vector<std::string>& desktops);

  // The menu of the user's applications directories on the running desktop, made again
  // only when an entry was installed or removed since (see Applications::Current) or the
  // desktop is another.
  static std::shared_ptr<const ApplicationMenu> Current();

  const std::vector<ProgmanGroup>& Groups() const { return groups_; }

  // The group of that name, matched as atoms match (ASCII case ignored); nullptr for none.
  const ProgmanGroup* Find(std::string_view name) const;

 private:
  std::vector<ProgmanGroup> groups_;
};

}  // namespace w16
