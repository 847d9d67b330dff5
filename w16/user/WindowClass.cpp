#include "user/WindowClass.h"

#include <strings.h>

#include <memory>
#include <vector>

#include "user/UserState.h"

namespace w16 {

namespace {

std::vector<std::unique_ptr<WindowClass>>& Classes() {
  static std::vector<std::unique_ptr<WindowClass>> classes;
  return classes;
}

ATOM nextAtom = 0xC000;  // class atoms live in the range of string atoms

bool IsIntegerName(LPCSTR name) {
  return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

}  // namespace

WindowClass* FindWindowClass(LPCSTR name) {
  if (!name) return nullptr;
  for (auto& windowClass : Classes()) {
    if (IsIntegerName(name) ? windowClass->atom == ATOM(reinterpret_cast<uintptr_t>(name))
                            : strcasecmp(windowClass->name.c_str(), name) == 0)
      return windowClass.get();
  }
  return nullptr;
}

}  // namespace w16

using namespace w16;

ATOM RegisterClass(const WNDCLASS* wndClass) {
  if (!wndClass || !wndClass->lpszClassName || IsIntegerName(wndClass->lpszClassName) ||
      !wndClass->lpfnWndProc || wndClass->cbClsExtra < 0 || wndClass->cbWndExtra < 0)
    return 0;
  if (FindWindowClass(wndClass->lpszClassName)) return 0;
  auto made = std::make_unique<WindowClass>();
  made->atom = nextAtom++;
  made->name = wndClass->lpszClassName;
  if (wndClass->lpszMenuName && !IsIntegerName(wndClass->lpszMenuName))
    made->menuName = wndClass->lpszMenuName;
  made->wc = *wndClass;
  made->wc.lpszClassName = made->name.c_str();
  if (!made->menuName.empty()) made->wc.lpszMenuName = made->menuName.c_str();
  made->extra.assign(std::size_t(wndClass->cbClsExtra), 0);
  ATOM atom = made->atom;
  Classes().push_back(std::move(made));
  return atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  WindowClass* windowClass = FindWindowClass(className);
  if (!windowClass || windowClass->windows > 0) return FALSE;
  std::erase_if(Classes(), [windowClass](const auto& each) { return each.get() == windowClass; });
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wndClass) {
  WindowClass* windowClass = FindWindowClass(className);
  if (!windowClass || !wndClass) return FALSE;
  *wndClass = windowClass->wc;
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int bufferSize) {
  Window* window = WindowOf(hwnd);
  if (!window || !window->windowClass || !buffer || bufferSize <= 0) return 0;
  const std::string& name = window->windowClass->name;
  int count = std::min<int>(int(name.size()), bufferSize - 1);
  name.copy(buffer, std::size_t(count));
  buffer[count] = '\0';
  return count;
}

namespace {

WORD* ClassWordField(WNDCLASS& wc, int offset) {
  switch (offset) {
    case GCW_HBRBACKGROUND:
      return &wc.hbrBackground;
    case GCW_HCURSOR:
      return &wc.hCursor;
    case GCW_HICON:
      return &wc.hIcon;
    case GCW_HMODULE:
      return &wc.hInstance;
    case GCW_STYLE:
      return &wc.style;
    default:
      return nullptr;
  }
}

}  // namespace

WORD GetClassWord(HWND hwnd, int offset) {
  Window* window = WindowOf(hwnd);
  if (!window || !window->windowClass) return 0;
  WindowClass& windowClass = *window->windowClass;
  if (offset >= 0) {
    if (std::size_t(offset) + 2 > windowClass.extra.size()) return 0;
    return WORD(windowClass.extra[offset] | (windowClass.extra[offset + 1] << 8));
  }
  if (offset == GCW_CBWNDEXTRA) return WORD(windowClass.wc.cbWndExtra);
  if (offset == GCW_CBCLSEXTRA) return WORD(windowClass.wc.cbClsExtra);
  WORD* field = ClassWordField(windowClass.wc, offset);
  return field ? *field : 0;
}

WORD SetClassWord(HWND hwnd, int offset, WORD value) {
  Window* window = WindowOf(hwnd);
  if (!window || !window->windowClass) return 0;
  WindowClass& windowClass = *window->windowClass;
  WORD old = GetClassWord(hwnd, offset);
  if (offset >= 0) {
    if (std::size_t(offset) + 2 > windowClass.extra.size()) return 0;
    windowClass.extra[offset] = BYTE(value);
    windowClass.extra[offset + 1] = BYTE(value >> 8);
  } else if (WORD* field = ClassWordField(windowClass.wc, offset)) {
    *field = value;
  }
  return old;
}

LONG GetClassLong(HWND hwnd, int offset) {
  Window* window = WindowOf(hwnd);
  if (!window || !window->windowClass) return 0;
  if (offset == GCL_WNDPROC)
    return LONG(reinterpret_cast<intptr_t>(window->windowClass->wc.lpfnWndProc));
  if (offset == GCL_MENUNAME)
    return LONG(reinterpret_cast<intptr_t>(window->windowClass->wc.lpszMenuName));
  if (offset < 0) return 0;
  return LONG(uint32_t(GetClassWord(hwnd, offset)) |
              (uint32_t(GetClassWord(hwnd, offset + 2)) << 16));
}

LONG SetClassLong(HWND hwnd, int offset, LONG value) {
  Window* window = WindowOf(hwnd);
  if (!window || !window->windowClass) return 0;
  LONG old = GetClassLong(hwnd, offset);
  if (offset == GCL_WNDPROC) {
    window->windowClass->wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value);
  } else if (offset >= 0) {
    SetClassWord(hwnd, offset, LOWORD(value));
    SetClassWord(hwnd, offset + 2, HIWORD(value));
  }
  return old;
}
