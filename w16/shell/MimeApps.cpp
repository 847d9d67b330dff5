#include "shell/MimeApps.h"

#include <strings.h>

#include <algorithm>

#include "kernel/FileBytes.h"
#include "kernel/KeyFile.h"
#include "shell/XdgDirs.h"

namespace w16 {

namespace {

constexpr std::size_t kMaxListBytes = 4 * 1024 * 1024;

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The ids listed for the type in one group of a key file ("type=a.desktop;b.desktop;").
void AppendListed(std::string_view text, std::string_view group, std::string_view type,
                  std::vector<std::string>& ids) {
  ForEachKeyFileEntry(
      text, [&](std::string_view inGroup, std::string_view key, std::string_view list) {
        if (inGroup != group || !EqualNoCase(key, type)) return true;
        while (!list.empty()) {
          const std::size_t semicolon = list.find(';');
          const std::string_view id = TrimBlanks(list.substr(0, semicolon));
          if (!id.empty()) ids.emplace_back(id);
          list.remove_prefix(semicolon == std::string_view::npos ? list.size() : semicolon + 1);
        }
        return true;
      });
}

}  // namespace

MimeApps::MimeApps(std::vector<std::string> listFiles, std::vector<std::string> cacheFiles)
    : listFiles_(std::move(listFiles)), cacheFiles_(std::move(cacheFiles)) {}

MimeApps MimeApps::FromEnvironment() {
  std::vector<std::string> lists{XdgConfigHome() + "/mimeapps.list"};
  for (const std::string& dir : XdgConfigDirs()) lists.push_back(dir + "/mimeapps.list");
  std::vector<std::string> caches;
  for (const std::string& dir : XdgDataSearchPath()) {
    lists.push_back(dir + "/applications/mimeapps.list");
    caches.push_back(dir + "/applications/mimeinfo.cache");
  }
  return MimeApps(std::move(lists), std::move(caches));
}

std::vector<std::string> MimeApps::ApplicationsFor(std::string_view mimeType) const {
  std::vector<std::string> ids;
  if (mimeType.empty()) return ids;
  std::vector<std::string> lists;
  for (const std::string& file : listFiles_) {
    if (auto text = ReadFileText(file, kMaxListBytes)) lists.push_back(std::move(*text));
  }
  for (const std::string& text : lists) AppendListed(text, "Default Applications", mimeType, ids);
  // A list's removed associations hide the added ones of that list and of the lists after
  // it, and the caches; they leave the defaults alone.
  std::vector<std::string> removed;
  auto appendUnlessRemoved = [&](const std::vector<std::string>& found) {
    for (const std::string& id : found) {
      if (std::find(removed.begin(), removed.end(), id) == removed.end()) ids.push_back(id);
    }
  };
  for (const std::string& text : lists) {
    AppendListed(text, "Removed Associations", mimeType, removed);
    std::vector<std::string> added;
    AppendListed(text, "Added Associations", mimeType, added);
    appendUnlessRemoved(added);
  }
  for (const std::string& file : cacheFiles_) {
    std::vector<std::string> cached;
    if (auto text = ReadFileText(file, kMaxListBytes))
      AppendListed(*text, "MIME Cache", mimeType, cached);
    appendUnlessRemoved(cached);
  }
  return ids;
}

}  // namespace w16
