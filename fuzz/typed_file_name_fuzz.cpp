// What the user types into the Open dialog's name field, as any text: the folder and the
// name put together give the text back, the name holds no separator, and the path made
// absolute against the current directory names a drive or is a Unix path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTree.h"
#include "commdlg/TypedFileName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  const w16::TypedFileName typed = w16::TypedFileName::Of(raw.substr(0, raw.find('\0')));
  fuzz::Check(typed.folder + typed.name == typed.text);
  fuzz::Check(typed.text.find('/') == std::string::npos);
  fuzz::Check(typed.name.find_first_of("\\:") == std::string::npos);
  const std::string named = typed.NameWithExtension("*");
  fuzz::Check(named.rfind(typed.name, 0) == 0);
  if (typed.text.empty()) return 0;
  for (const char* directory : {"C:\\", "D:\\DOCS\\NEW"}) {
    const std::string absolute = w16::AbsoluteDosPath(directory, typed.text);
    fuzz::Check(absolute.size() >= 3 && absolute[1] == ':');
  }
  return 0;
}
