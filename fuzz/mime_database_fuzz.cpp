// The shared MIME database's globs2, globs and subclasses files, as another package may
// have written them: any text must load, and every lookup must end.
#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "shell/MimeDatabase.h"

namespace {

const std::string& Directory() {
  static const std::string directory = [] {
    char name[] = "/tmp/mime_database_fuzz-XXXXXX";
    return std::string(mkdtemp(name));
  }();
  return directory;
}

void Put(const std::string& name, const std::string& text) {
  std::ofstream(Directory() + "/" + name, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool old = input.ConsumeBool();
  const std::string fileName = input.ConsumeRandomLengthString(32);
  const std::string subclasses = input.ConsumeRandomLengthString(512);
  const std::string globs = input.ConsumeRemainingBytesAsString();
  unlink((Directory() + "/globs2").c_str());
  unlink((Directory() + "/globs").c_str());
  Put(old ? "globs" : "globs2", globs);
  Put("subclasses", subclasses);

  const w16::MimeDatabase database({Directory()});
  const std::string type = database.TypeOfName(fileName);
  database.TypeAndAncestors(type.empty() ? "text/x-csrc" : type);
  return 0;
}
