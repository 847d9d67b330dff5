// The user's application menu as Program Manager's groups: the visible desktop entries of
// the applications directories, each in the group of its main category, groups and items
// sorted by name.
#pragma once

#include <map>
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
  // Read whole.
  ApplicationMenu(const Applications& applications, const std::vector<std::string>& desktops);

  // The same menu, read a piece at a time by ReadMore: a menu of many thousands of entries
  // is read without holding up the loop for long.
  ApplicationMenu(std::shared_ptr<const Applications> applications,
                  std::vector<std::string> desktops);

  // The menu of the user's applications directories on the running desktop, made again
  // only when an entry was installed or removed since (see Applications::Current) or the
  // desktop is another. It may still be being read.
  static std::shared_ptr<ApplicationMenu> Current();

  // Reads up to count more entries, then, once all are read, sorts groups of up to count
  // items in all (one at least); true once the groups are made.
  bool ReadMore(std::size_t count);
  bool Complete() const { return complete_; }

  // The groups, sorted by name, each with its items sorted by title; empty until complete.
  const std::vector<ProgmanGroup>& Groups() const { return groups_; }

  // The group of that name, matched as atoms match (ASCII case ignored); nullptr for none.
  const ProgmanGroup* Find(std::string_view name) const;

 private:
  std::size_t ReadEntries(std::size_t count);  // the number read

  std::shared_ptr<const Applications> kept_;  // while read a piece at a time
  const Applications* applications_;          // until complete
  std::vector<std::string> desktops_;
  std::size_t read_ = 0;  // entries read, in the applications' order
  std::map<std::string_view, std::vector<ProgmanItem>> byGroup_;
  std::vector<ProgmanGroup> groups_;
  bool complete_ = false;
};

}  // namespace w16
