// Reading Program Manager's DDE answers: the list of group names, and a group's description
// (a group line with the group's name, its file and its item count, then one line per item).
//
// Every reading stays inside the text it is given, whatever the text holds: a field longer
// than its record field is cut to it, a missing separator ends a field at the end of its
// line, and a count larger than the item lines present gives the items that are there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/ButtonTable.h"

// The longest group name: a group is requested by an atom of its name.
inline constexpr std::size_t kMaxGroupName = 255;

// The text of a DDE data block of size bytes: from 4 bytes in (past the status and format
// words) to its first null or the block's end.
std::string_view DataText(const void* block, std::size_t size);

// The names of the groups: every line that ends with CR LF, cut to kMaxGroupName. Text after
// the last CR LF is no name.
std::vector<std::string> GroupNames(std::string_view text);

// The text read as the run time's text-to-integer conversion reads it: leading blanks and a
// sign, then the digits up to the first other character; no digits give 0. Values beyond an
// int's range stop at its ends.
int ReadNumber(std::string_view text);

// The items of a group's description, in its order, with caption, cmdline, workdir,
// iconfile, iconidx and runmin filled in and no icon.
std::vector<ButtonRecord> GroupItems(std::string_view text);
