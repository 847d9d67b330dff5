// What a window holds: its procedure, styles, extra bytes, text, relations and properties.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "user/OtherInstanceWindows.h"
#include "user/Painting.h"
#include "user/UserState.h"
#include "user/WindowClass.h"
#include "user/WindowProcCall.h"

namespace w16 {

namespace {

bool IsAtomName(LPCSTR name) {
  return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

bool SameProperty(const WindowProperty& property, LPCSTR name) {
  if (IsAtomName(name))
    return property.name.empty() && property.atom == ATOM(reinterpret_cast<uintptr_t>(name));
  return !property.name.empty() && strcasecmp(property.name.c_str(), name) == 0;
}

bool ExtraFits(const Window* window, int offset, int size) {
  return offset >= 0 && std::size_t(offset) + std::size_t(size) <= window->extra.size();
}

uint32_t ReadExtra(const Window* window, int offset, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | window->extra[std::size_t(offset) + std::size_t(i)];
  return value;
}

void WriteExtra(Window* window, int offset, int size, uint32_t value) {
  for (int i = 0; i < size; ++i)
    window->extra[std::size_t(offset) + std::size_t(i)] = BYTE(value >> (8 * i));
}

}  // namespace

HWND FindLocalWindow(LPCSTR className, LPCSTR windowName) {
  for (HWND hwnd : TopLevelWindows()) {
    Window* window = WindowOf(hwnd);
    if (className && (!window->windowClass || window->windowClass != FindWindowClass(className)))
      continue;
    if (windowName && strcasecmp(window->text.c_str(), windowName) != 0) continue;
    return hwnd;
  }
  return 0;
}

}  // namespace w16

using namespace w16;

BOOL IsWindow(HWND hwnd) {
  return hwnd && WindowOf(hwnd) != nullptr;
}

HWND GetDesktopWindow() {
  return User().desktop;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LONG GetWindowLong(HWND hwnd, int offset) {
  Window* window = WindowOf(hwnd);
  if (!window) return 0;
  switch (offset) {
    case GWL_WNDPROC:
      return LONG(reinterpret_cast<intptr_t>(window->proc));
    case GWL_STYLE:
      return LONG(window->style);
    case GWL_EXSTYLE:
      return LONG(window->exStyle);
    default:
      return ExtraFits(window, offset, 4) ? LONG(int32_t(ReadExtra(window, offset, 4))) : 0;
  }
}

LONG SetWindowLong(HWND hwnd, int offset, LONG value) {
  Window* window = WindowOf(hwnd);
  if (!window) return 0;
  const LONG old = GetWindowLong(hwnd, offset);
  switch (offset) {
    case GWL_WNDPROC:
      window->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWL_STYLE:
      window->style = DWORD(value);
      break;
    case GWL_EXSTYLE:
      window->exStyle = DWORD(value);
      break;
    default:
      if (!ExtraFits(window, offset, 4)) return 0;
      WriteExtra(window, offset, 4, uint32_t(value));
      break;
  }
  return old;
}

WORD GetWindowWord(HWND hwnd, int offset) {
  Window* window = WindowOf(hwnd);
  if (!window) return 0;
  switch (offset) {
    case GWW_ID:
      return window->id;
    case GWW_HINSTANCE:
      return window->instance;
    case GWW_HWNDPARENT:
      return window->parent ? window->parent : window->owner;
    default:
      return ExtraFits(window, offset, 2) ? WORD(ReadExtra(window, offset, 2)) : 0;
  }
}

WORD SetWindowWord(HWND hwnd, int offset, WORD value) {
  Window* window = WindowOf(hwnd);
  if (!window) return 0;
  const WORD old = GetWindowWord(hwnd, offset);
  switch (offset) {
    case GWW_ID:
      window->id = value;
      break;
    case GWW_HINSTANCE:
      window->instance = value;
      break;
    default:
      if (!ExtraFits(window, offset, 2)) return 0;
      WriteExtra(window, offset, 2, value);
      break;
  }
  return old;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  return window && window->IsChild() ? window->id : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* window = WindowOf(dialog);
  if (!window) return 0;
  for (HWND child : window->children)
    if (WindowOf(child)->id == WORD(id)) return child;
  return 0;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  buffer[0] = '\0';
  return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetParent(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  if (!window) return 0;
  return window->IsChild() ? window->parent : window->owner;
}

HWND SetParent(HWND child, HWND newParent) {
  Window* window = WindowOf(child);
  Window* parent = WindowOf(newParent);
  if (!window || !parent || !window->IsChild() || parent == window || IsChild(child, newParent))
    return 0;
  const HWND old = window->parent;
  const bool shown = IsShown(window);
  if (shown) InvalidateUncovered(window, window->rect);
  std::erase(SiblingsOf(window), child);
  window->parent = newParent;
  parent->children.insert(parent->children.begin(), child);
  if (IsShown(window)) InvalidateTree(window);
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* window = WindowOf(hwnd);
  if (!window) return 0;
  if (relation == GW_CHILD) return window->children.empty() ? 0 : window->children.front();
  if (relation == GW_OWNER) return window->owner;
  if (hwnd == User().desktop) return 0;
  const std::vector<HWND>& siblings = SiblingsOf(window);
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return it + 1 == siblings.end() ? 0 : *(it + 1);
    case GW_HWNDPREV:
      return it == siblings.begin() ? 0 : *(it - 1);
    default:
      return 0;
  }
}

HWND GetTopWindow(HWND hwnd) {
  return GetWindow(hwnd ? hwnd : User().desktop, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT relation) {
  return GetWindow(hwnd, relation);
}

BOOL IsChild(HWND parent, HWND hwnd) {
  Window* window = WindowOf(hwnd);
  while (window && window->IsChild()) {
    if (window->parent == parent) return TRUE;
    window = WindowOf(window->parent);
  }
  return FALSE;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  if (HWND found = FindLocalWindow(className, windowName)) return found;
  return windowName ? 0 : FindOtherInstanceWindow(className);
}

BOOL IsIconic(HWND hwnd) {
  if (const OtherInstanceWindows* other = OtherInstanceOf(hwnd)) return other->isIconic(hwnd);
  Window* window = WindowOf(hwnd);
  return window && window->Iconic();
}

BOOL IsZoomed(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  return window && window->Zoomed();
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  return window && IsShown(window);
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  Window* window = WindowOf(hwnd);
  if (!window || !name) return FALSE;
  for (WindowProperty& property : window->properties) {
    if (SameProperty(property, name)) {
      property.data = data;
      return TRUE;
    }
  }
  WindowProperty property;
  if (IsAtomName(name)) {
    property.atom = ATOM(reinterpret_cast<uintptr_t>(name));
  } else {
    property.name = name;
  }
  property.data = data;
  window->properties.push_back(property);
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  Window* window = WindowOf(hwnd);
  if (!window || !name) return 0;
  for (const WindowProperty& property : window->properties)
    if (SameProperty(property, name)) return property.data;
  return 0;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  Window* window = WindowOf(hwnd);
  if (!window || !name) return 0;
  auto& properties = window->properties;
  auto it =
      std::find_if(properties.begin(), properties.end(),
                   [name](const WindowProperty& property) { return SameProperty(property, name); });
  if (it == properties.end()) return 0;
  HANDLE data = it->data;
  properties.erase(it);
  return data;
}
