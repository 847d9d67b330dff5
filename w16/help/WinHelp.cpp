// WinHelp: finds and reads the help file and drives its help window.
#include <w16/windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "help/HelpFile.h"
#include "help/HelpFileLocator.h"
#include "help/HelpViewer.h"

using namespace w16;

namespace {

// The top-level window of the application that owns the window: help is shared per
// application, so a dialog's request and its main window's HELP_QUIT meet.
HWND ApplicationWindow(HWND hwnd) {
  while (IsWindow(hwnd)) {
    const HWND up =
        (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : GetWindow(hwnd, GW_OWNER);
    if (!up) break;
    hwnd = up;
  }
  return hwnd;
}

std::string CanonicalPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(path, error);
  return error ? path : canonical.string();
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The open help window for the file, or a new one; nullptr after telling the user why not.
HelpViewer* OpenViewer(HWND owner, LPCSTR helpFile) {
  const std::string located = LocateHelpFile(helpFile ? helpFile : "");
  const std::string path = located.empty() ? std::string() : CanonicalPath(located);
  if (HelpViewer* viewer = path.empty() ? nullptr : HelpViewer::ForFile(path)) return viewer;
  const std::optional<std::string> text = path.empty() ? std::nullopt : ReadFile(path);
  if (!text) {
    MessageBox(owner, "Cannot open help file.", "Help", MB_OK | MB_ICONSTOP);
    return nullptr;
  }
  auto parsed = HelpFile::Parse(*text);
  if (const auto* error = std::get_if<HelpParseError>(&parsed)) {
    const std::string message = "The help file is damaged (line " + std::to_string(error->line) +
                                ": " + error->reason + ").";
    MessageBox(owner, message.c_str(), "Help", MB_OK | MB_ICONSTOP);
    return nullptr;
  }
  HelpViewer* viewer = HelpViewer::Create(path, std::move(std::get<HelpFile>(parsed)));
  if (!viewer) MessageBox(owner, "Cannot open help file.", "Help", MB_OK | MB_ICONSTOP);
  return viewer;
}

}  // namespace

BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data) {
  if (command == HELP_QUIT) {
    // A file that can no longer be found (moved or deleted while its window was open)
    // still lets its application go: then from every help window.
    const HWND application = ApplicationWindow(owner);
    const std::string located = LocateHelpFile(helpFile ? helpFile : "");
    if (located.empty()) {
      for (HelpViewer* viewer : HelpViewer::All()) viewer->Quit(application);
    } else if (HelpViewer* viewer = HelpViewer::ForFile(CanonicalPath(located))) {
      viewer->Quit(application);
    }
    return TRUE;
  }
  if (command != HELP_CONTEXT && command != HELP_INDEX) return FALSE;
  HelpViewer* viewer = OpenViewer(owner, helpFile);
  if (!viewer) return FALSE;
  viewer->AddOwner(ApplicationWindow(owner));
  const HelpFile& file = viewer->File();
  if (command == HELP_INDEX) {
    viewer->ShowTopic(file.ContentsIndex());
  } else if (const std::optional<size_t> topic = file.TopicForContext(data)) {
    viewer->ShowTopic(*topic);
  } else {
    viewer->ShowTopic(file.ContentsIndex(),
                      "Topic not found (context " + std::to_string(data) + ").");
  }
  viewer->BringForward();
  return TRUE;
}
