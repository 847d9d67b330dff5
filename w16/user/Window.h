// What USER knows of one window.
#pragma once

#include <w16/user.h>

#include <memory>
#include <string>
#include <vector>

#include <w16/surface.h>
#include "gdi/Region.h"

namespace w16 {

struct WindowClass;

struct WindowProperty {
  std::string name;  // empty for an integer atom
  ATOM atom = 0;
  HANDLE data = 0;
};

// The range and position of a window's own scroll bar (WS_VSCROLL).
struct ScrollRange {
  int min = 0;
  int max = 100;
  int pos = 0;
};

struct Window {
  HWND hwnd = 0;
  WindowClass* windowClass = nullptr;
  HWND parent = 0;             // 0 for a top-level window
  HWND owner = 0;              // top-level windows only
  std::vector<HWND> children;  // z-order, the topmost first
  DWORD style = 0;
  DWORD exStyle = 0;
  WORD id = 0;
  HINSTANCE instance = 0;
  WNDPROC proc = nullptr;
  std::string text;
  std::vector<BYTE> extra;
  std::vector<WindowProperty> properties;

  RECT rect{};      // window rectangle, in the parent's client coordinates (screen for top level)
  RECT client{};    // client rectangle, in the same coordinates
  RECT restored{};  // the rectangle to come back to from iconic or zoomed
  ScrollRange vScroll;
  ScrollRange hScroll;
  HMENU systemMenu = 0;  // its own copy of the system menu, once GetSystemMenu made one

  Region update;  // client coordinates
  bool erase = false;
  bool frameInvalid = false;
  bool frameActive = false;  // caption drawn active (WM_NCACTIVATE)
  bool destroying = false;
  bool sysMenuCommandPending = false;
  bool dialog = false;  // made by the dialog manager, for as long as it keeps its state

  std::unique_ptr<Surface> surface;  // top-level windows: their pixels
  RECT dirty{};                      // top-level windows: changed pixels not yet presented

  bool IsChild() const { return (style & WS_CHILD) != 0; }
  bool IsTopLevel() const { return parent == 0; }
  bool Visible() const { return (style & WS_VISIBLE) != 0; }
  bool Iconic() const { return (style & WS_MINIMIZE) != 0; }
  bool Zoomed() const { return (style & WS_MAXIMIZE) != 0; }
};

}  // namespace w16
