#include "dialogkit/LaunchFailure.h"

#include <string>

namespace {

bool IsBlank(LPCSTR text) {
  for (; *text; ++text) {
    if (*text != ' ' && *text != '\t') return false;
  }
  return true;
}

// The reason in words for a result of WinExec below 32.
std::string Reason(UINT error, LPCSTR cmdLine) {
  switch (error) {
    case 0:
      return IsBlank(cmdLine) ? "The command line names no program."
                              : "There are not enough system resources to start the program.";
    case 2:
      return "The program was not found.";
    case 3:
      return "The path was not found.";
    case 5:
      return "Permission was denied.";
    case 8:
      return "There is not enough memory to start the program.";
    case 11:
      return "The file is not a program and no program is set to open it.";
    default:
      return "The program could not be started (error " + std::to_string(error) + ").";
  }
}

}  // namespace

BOOL ShowLaunchFailure(HWND owner, LPCSTR cmdLine, UINT error) {
  if (error > 31) return FALSE;
  const std::string text =
      std::string("Cannot start \"") + cmdLine + "\".\n\n" + Reason(error, cmdLine);
  MessageBox(owner, text.c_str(), "Pelmora", MB_OK | MB_ICONEXCLAMATION);
  return TRUE;
}
