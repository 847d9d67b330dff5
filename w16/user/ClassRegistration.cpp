#include "user/ClassRegistration.h"

#include <w16/resource.h>

#include <set>
#include <string>

namespace w16 {

void RegisterClassOnce(const SystemClass& systemClass) {
  static std::set<std::string> registered;
  if (registered.count(systemClass.name)) return;
  WNDCLASS wc{};
  wc.style = systemClass.style;
  wc.lpfnWndProc = systemClass.proc;
  wc.cbWndExtra = systemClass.windowExtra;
  if (systemClass.cursor) wc.hCursor = LoadCursor(0, systemClass.cursor);
  wc.lpszClassName = systemClass.name;
  if (RegisterClass(&wc)) registered.insert(systemClass.name);
}

}  // namespace w16
