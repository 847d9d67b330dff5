// The window classes of w16's own windows (the controls, popup menus), each registered the
// first time it is asked for, however often that is.
#pragma once

#include <w16/user.h>

namespace w16 {

struct SystemClass {
  LPCSTR name;
  WNDPROC proc;
  UINT style = 0;
  int windowExtra = 0;      // cbWndExtra
  LPCSTR cursor = nullptr;  // a stock cursor (IDC_*), or none
};

// Registers the class unless an earlier call registered it; one that failed is tried again.
void RegisterClassOnce(const SystemClass& systemClass);

}  // namespace w16
