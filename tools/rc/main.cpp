// The resource compiler: reads a resource script and writes the C++ source of a function
// that registers its resources with w16.
//
//   w16rc [-I DIR]... [--function NAME] [--system] SCRIPT.rc OUTPUT.cpp
//
// NAME is the registration function (default: Register, the script's name, Resources);
// --system makes them the platform's own resources instead of the program's.
//
// A fault in the script is told as "file:line: what is wrong"; the exit status is then 1 and
// no output is written.
#include <cctype>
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
  std::fprintf(stderr,
               "usage: w16rc [-I DIR]... [--function NAME] [--system] SCRIPT.rc OUTPUT.cpp\n");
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

// "Register" and the script's name as an identifier: dialog_demo.rc gives
// Registerdialog_demoResources.
std::string DefaultFunction(const std::string& script) {
  std::string name = std::filesystem::path(script).stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return "Register" + name + "Resources";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> includeDirs;
  std::vector<std::string> files;
  rc::CppEmitter::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--function" && i + 1 < argc) {
      options.function = argv[++i];
    } else if (arg == "--system") {
      options.system = true;
    } else if (arg == "-I" && i + 1 < argc) {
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
    options.scriptName = std::filesystem::path(files[0]).filename().string();
    if (options.function.empty()) options.function = DefaultFunction(files[0]);
    if (!WriteFile(files[1], rc::CppEmitter::Emit(script, options))) {
      std::fprintf(stderr, "w16rc: cannot write %s\n", files[1].c_str());
      return 1;
    }
  } catch (const rc::ScriptError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
