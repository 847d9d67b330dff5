// Program Manager's answers in its published text format, each line ended by CR LF:
//   the group list:   one group name a line;
//   a group:          "name",group file,item count,show command
//                     then for each item
//                     "title","command line",directory,icon file,x,y,icon index,hot key,minimize
#pragma once

#include <string>

#include "progmanserver/ApplicationMenu.h"

namespace w16 {

std::string GroupListText(const ApplicationMenu& menu);

// groupFile: where the group is kept, as the group's line names it.
std::string GroupText(const ProgmanGroup& group, const std::string& groupFile);

}  // namespace w16
