// Registered window classes.
#pragma once

#include <w16/user.h>

#include <string>
#include <vector>

namespace w16 {

struct WindowClass {
  ATOM atom = 0;
  std::string name;
  std::string menuName;
  WNDCLASS wc{};  // lpszClassName and lpszMenuName point into the strings above
  std::vector<BYTE> extra;
  int windows = 0;  // live windows of the class
};

// The class of that name (case-insensitive), or nullptr.
WindowClass* FindWindowClass(LPCSTR name);

}  // namespace w16
