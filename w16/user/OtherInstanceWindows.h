// The windows of the program's first instance, as a later instance sees them. USER knows
// only this process's windows: FindWindow that finds none of a class here asks the finder
// registered at start-up (the instances module, above USER), and IsIconic, ShowWindow and
// BringWindowToTop on a handle the finder gave pass it back there. Without a finder no
// window is found elsewhere.
#pragma once

#include <w16/types.h>

namespace w16 {

struct OtherInstanceWindows {
  HWND (*find)(LPCSTR className);  // a proxy handle of the other instance's window, or 0
  bool (*isProxy)(HWND hwnd);      // whether the handle is one the finder gave
  BOOL (*isIconic)(HWND proxy);
  BOOL (*showWindow)(HWND proxy, int command);
  BOOL (*bringWindowToTop)(HWND proxy);
};

void SetOtherInstanceWindows(const OtherInstanceWindows& windows);

// The other instance's top-level window of the class; 0 without a finder or such a window.
HWND FindOtherInstanceWindow(LPCSTR className);

// The finder that gave hwnd, to ask about it; nullptr for any other handle.
const OtherInstanceWindows* OtherInstanceOf(HWND hwnd);

}  // namespace w16
