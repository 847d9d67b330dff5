// Stands in for the small caption window procedure until it is part of the program: a
// strip of 11 pixels on top, and system commands chosen from a popup posted back.
#include "caption/SmallCaption.h"

namespace {

constexpr int kStrip = 11;

}  // namespace

LRESULT CALLBACK SmallCaptionWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) & ~WS_DLGFRAME);
  }
  if (message == WM_NCCALCSIZE) {
    const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
    reinterpret_cast<RECT*>(lParam)->top += kStrip;
    return result;
  }
  if (message == WM_COMMAND && wParam >= 0xF000) PostMessage(hwnd, WM_SYSCOMMAND, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

int GetCaptionSize(HWND) { return kStrip + 1; }
