// Stands in for the platform's dropped-files calls until it has them: a drop on the
// headless display becomes a WM_DROPFILES whose handle answers with DOS paths.
#include <w16/windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kernel/DosPath.h"
#include "user/FileDropSink.h"

namespace {

std::map<HDROP, std::vector<std::string>>& Drops() {
  static std::map<HDROP, std::vector<std::string>> drops;
  return drops;
}

void Deliver(HWND target, POINT, const std::vector<std::string>& files) {
  static HDROP next = 1;
  std::vector<std::string>& paths = Drops()[next];
  for (const std::string& file : files) paths.push_back(w16::DosPathFromUnix(file));
  PostMessage(target, WM_DROPFILES, next++, 0);
}

}  // namespace

void WINAPI DragAcceptFiles(HWND window, BOOL accept) {
  const LONG style = GetWindowLong(window, GWL_EXSTYLE);
  SetWindowLong(window, GWL_EXSTYLE,
                accept ? style | WS_EX_ACCEPTFILES : style & ~WS_EX_ACCEPTFILES);
  w16::SetFileDropSink(&Deliver);
}

UINT WINAPI DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
  const std::vector<std::string>& paths = Drops()[drop];
  if (index == 0xFFFF) return UINT(paths.size());
  if (index >= paths.size()) return 0;
  const std::string& path = paths[index];
  if (!buffer || size == 0) return UINT(path.size());
  const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
  std::memcpy(buffer, path.data(), copied);
  buffer[copied] = '\0';
  return UINT(copied);
}

void WINAPI DragFinish(HDROP drop) {
  Drops().erase(drop);
}
