#include "commdlg/TypedFileName.h"

#include <algorithm>

namespace w16 {

TypedFileName TypedFileName::Of(std::string typed) {
  std::replace(typed.begin(), typed.end(), '/', '\\');
  TypedFileName name;
  const std::size_t slash = typed.find_last_of("\\:");
  if (slash != std::string::npos) name.folder = typed.substr(0, slash + 1);
  name.name = slash == std::string::npos ? typed : typed.substr(slash + 1);
  name.text = std::move(typed);
  return name;
}

bool TypedFileName::IsMask() const {
  return name.find_first_of("*?") != std::string::npos;
}

std::string TypedFileName::NameWithExtension(const std::string& defaultExtension) const {
  if (name.empty() || name.find('.') != std::string::npos || defaultExtension.empty()) return name;
  return name + "." + defaultExtension;
}

std::string AbsoluteDosPath(const std::string& directory, const std::string& typed) {
  if (!typed.empty() && typed[0] == '/') return typed;
  if (typed.size() >= 2 && typed[1] == ':') return typed.size() == 2 ? typed + "\\" : typed;
  if (!typed.empty() && typed[0] == '\\') return directory.substr(0, 2) + typed;
  const char separator = !directory.empty() && directory[0] == '/' ? '/' : '\\';
  if (!directory.empty() && directory.back() == separator) return directory + typed;
  return directory + separator + typed;
}

}  // namespace w16
