// Files dropped on a window: the drop becomes one WM_DROPFILES posted to the window that
// accepts files under the drop point, whose HDROP answers the files' names in DOS form.
#include <w16/shell.h>
#include <w16/user.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kernel/DosPath.h"
#include "kernel/HandleTable.h"
#include "user/FileDropSink.h"

namespace w16 {

namespace {

struct DroppedFiles {
  std::vector<std::string> names;  // DOS form
  POINT point{};                   // in the target's client coordinates
  bool inClient = false;
};

HandleTable<DroppedFiles>& Drops() {
  static HandleTable<DroppedFiles> drops(handle_range::kDropFirst, handle_range::kDropLast);
  return drops;
}

void PostDrop(HWND target, POINT point, const std::vector<std::string>& files) {
  if (files.empty()) return;
  auto drop = std::make_unique<DroppedFiles>();
  for (const std::string& file : files) drop->names.push_back(DosPathFromUnix(file));
  drop->point = point;
  RECT client;
  GetClientRect(target, &client);
  drop->inClient = PtInRect(&client, point);
  const HDROP handle = Drops().Add(std::move(drop));
  if (handle && !PostMessage(target, WM_DROPFILES, handle, 0)) Drops().Remove(handle);
}

void ReleaseDrop(HDROP drop) {
  Drops().Remove(drop);
}

}  // namespace

}  // namespace w16

using namespace w16;

void WINAPI DragAcceptFiles(HWND window, BOOL accept) {
  if (!IsWindow(window)) return;
  SetFileDropSink(PostDrop, ReleaseDrop);
  const LONG style = GetWindowLong(window, GWL_EXSTYLE);
  SetWindowLong(window, GWL_EXSTYLE,
                accept ? style | WS_EX_ACCEPTFILES : style & ~WS_EX_ACCEPTFILES);
}

UINT WINAPI DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
  const DroppedFiles* files = Drops().Find(drop);
  if (!files) return 0;
  if (index == 0xFFFF) return UINT(files->names.size());
  if (index >= files->names.size()) return 0;
  const std::string& name = files->names[index];
  if (!buffer) return UINT(name.size());
  if (name.size() >= size) {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return UINT(name.size());
}

BOOL WINAPI DragQueryPoint(HDROP drop, LPPOINT point) {
  const DroppedFiles* files = Drops().Find(drop);
  if (!files || !point) return FALSE;
  *point = files->point;
  return files->inClient;
}

void WINAPI DragFinish(HDROP drop) {
  Drops().Remove(drop);
}
