// The resource compiler: reads a resource script and writes the C++ source that registers
// its resources with w16 while the program starts.
//
//   w16rc [-I DIR]... SCRIPT.rc OUTPUT.cpp
//
// A fault in the script is told as "file:line: what is wrong"; the exit status is then 1 and
// no output is written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CppEmitter.h"
#include "Parser.h"
#include "Preprocessor.h"
#include "ScriptError.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: w16rc [-I DIR]... SCRIPT.rc OUTPUT.cpp\n");
  return 2;
}

// Writes beside the target and renames, so a stopped build never leaves half a file.
bool WriteFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> includeDirs;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-I" && i + 1 < argc) {
      includeDirs.push_back(argv[++i]);
    } else if (arg.rfind("-I", 0) == 0 && arg.size() > 2) {
      includeDirs.push_back(arg.substr(2));
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return Usage();
  try {
    auto tokens = rc::Preprocessor(includeDirs).Run(files[0]);
    const rc::ResourceScript script = rc::Parser(std::move(tokens)).Parse();
    const std::string name = std::filesystem::path(files[0]).filename().string();
    if (!WriteFile(files[1], rc::CppEmitter::Emit(script, name))) {
      std::fprintf(stderr, "w16rc: cannot write %s\n", files[1].c_str());
      return 1;
    }
  } catch (const rc::ScriptError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
