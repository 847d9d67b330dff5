// FindExecutable: the program that opens a document, from WIN.INI's [Extensions] or from
// the desktop's MIME associations.
#include <w16/shell.h>

#include <w16/kernel/profile.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "kernel/CommandLine.h"
#include "kernel/DesktopEntry.h"
#include "kernel/DosPath.h"
#include "kernel/FileBytes.h"
#include "kernel/ProgramFile.h"
#include "kernel/ProgramSearch.h"
#include "shell/Applications.h"
#include "shell/MimeApps.h"
#include "shell/MimeDatabase.h"

namespace fs = std::filesystem;

namespace {

constexpr HINSTANCE kFound = 33;
constexpr std::size_t kMaxResultLength = 127;  // plus the terminating null

bool IsRelativeDosPath(std::string_view file) {
  const bool hasDrive = file.size() >= 2 && file[1] == ':';
  return !hasDrive && !file.empty() && file.front() != '\\' && file.front() != '/';
}

std::string DocumentPath(std::string_view file, const char* directory) {
  std::string path(file);
  if (directory != nullptr && *directory != '\0' && IsRelativeDosPath(file)) {
    std::string dir(directory);
    if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
    path = dir + path;
  }
  return w16::UnixPathFromDos(path);
}

// The program of WIN.INI's [Extensions] entry for the file's extension ("txt=notepad ^.txt"),
// read as WinExec reads a command line's program (quoted, or a path with blanks).
std::optional<std::string> ProgramFromWinIni(const fs::path& document) {
  const std::string extension = document.extension().string();
  if (extension.size() < 2) return std::nullopt;
  char value[256] = "";
  GetProfileString("Extensions", extension.c_str() + 1, "", value, sizeof value);
  const std::string program = w16::CommandLine::Resolved(value).Program();
  if (program.empty()) return std::nullopt;
  return w16::FindProgram(program);
}

// The program of the first installed application that the MIME associations name for the
// file's type, or else for the nearest of its ancestor types, if it fits the result.
std::optional<std::string> ProgramFromMimeDatabase(const fs::path& document) {
  const w16::MimeDatabase database = w16::MimeDatabase::FromEnvironment();
  const std::string type = database.TypeOfName(document.filename().string());
  if (type.empty()) return std::nullopt;
  const auto applications = w16::Applications::Current();
  const w16::MimeApps associations = w16::MimeApps::FromEnvironment();
  for (const std::string& candidateType : database.TypeAndAncestors(type)) {
    for (const std::string& id : associations.ApplicationsFor(candidateType)) {
      const w16::DesktopEntry* entry = applications->EntryOfId(id);
      if (entry == nullptr || entry->hidden) continue;
      const auto program = w16::FindProgram(w16::ExecProgram(entry->exec));
      if (program && w16::DosPathFromUnix(*program).size() <= kMaxResultLength) return program;
    }
  }
  return std::nullopt;
}

}  // namespace

HINSTANCE WINAPI FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result) {
  if (result != nullptr) *result = '\0';
  if (file == nullptr || *file == '\0' || result == nullptr) return SE_ERR_FNF;
  const fs::path document = DocumentPath(file, directory);
  std::error_code error;
  const fs::file_status status = fs::status(document, error);
  if (!fs::exists(status))
    return fs::is_directory(document.parent_path(), error) ? SE_ERR_FNF : SE_ERR_PNF;
  if (!fs::is_regular_file(status) || w16::IsProgramFile(document.string())) return SE_ERR_NOASSOC;

  std::optional<std::string> program = ProgramFromWinIni(document);
  if (program && w16::DosPathFromUnix(*program).size() > kMaxResultLength) program.reset();
  if (!program) program = ProgramFromMimeDatabase(document);
  if (!program) return SE_ERR_NOASSOC;
  const std::string dosPath = w16::DosPathFromUnix(*program);
  std::memcpy(result, dosPath.c_str(), dosPath.size() + 1);
  return kFound;
}
