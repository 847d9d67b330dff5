// mimeapps.list and mimeinfo.cache files, as the user or another package wrote them: any
// text must be read, and the answer must come.
#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "shell/MimeApps.h"

namespace {

const std::string& Directory() {
  static const std::string directory = [] {
    char name[] = "/tmp/mime_apps_fuzz-XXXXXX";
    return std::string(mkdtemp(name));
  }();
  return directory;
}

std::string Put(const std::string& name, const std::string& text) {
  const std::string path = Directory() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string type = input.ConsumeRandomLengthString(40);
  const std::string cache = input.ConsumeRandomLengthString(1024);
  const std::string list = input.ConsumeRemainingBytesAsString();
  const w16::MimeApps apps({Put("mimeapps.list", list)}, {Put("mimeinfo.cache", cache)});
  apps.ApplicationsFor(type);
  apps.ApplicationsFor("text/plain");
  return 0;
}
