// A small w16 program for the end-to-end tests on a real display: a captioned window with a
// child patch that turns from red to green when clicked and reports the mouse while it holds
// the capture, a one-second timer, and typed characters. Keys open more windows: N a second
// captioned window over the first, M a menu-like popup (closed by Escape), T toggles the
// first window's topmost state. Every event is one line on stdout:
//   ready L T R B | client X Y | patch L T R B | rect L T R B | down X Y | move X Y | up X Y
//   | timer N | char C | other L T R B | other-char C | popup L T R B | popup closed
//   | topmost 0/1 | drop X Y PATH (one line per file, X Y in the frame's client coordinates)
// (rectangles and the frame's client origin in screen coordinates, points in the patch's
// client coordinates).
#include <w16/windows.h>
#include <w16/winmain.h>

#include <w16/unixpaths.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kFrameLeft = 100, kFrameTop = 120, kFrameWidth = 320, kFrameHeight = 240;
constexpr int kPatchLeft = 20, kPatchTop = 20, kPatchWidth = 120, kPatchHeight = 90;

bool patchClicked = false;
int ticks = 0;
HWND frame = 0;
HWND popup = 0;
bool topmost = false;

void ReportRect(const char* what, HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  std::printf("%s %d %d %d %d\n", what, int(rect.left), int(rect.top), int(rect.right),
              int(rect.bottom));
}

LRESULT CALLBACK PatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = short(LOWORD(lParam)), y = short(HIWORD(lParam));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(patchClicked ? RGB(0, 200, 0) : RGB(220, 0, 0));
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
      patchClicked = !patchClicked;
      InvalidateRect(window, nullptr, TRUE);
      SetCapture(window);
      std::printf("down %d %d\n", x, y);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == window) std::printf("move %d %d\n", x, y);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      std::printf("up %d %d\n", x, y);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

HWND CreateAt(const char* className, DWORD style, DWORD exStyle, int dx, int dy, int width,
              int height) {
  RECT rect;
  GetWindowRect(frame, &rect);
  return CreateWindowEx(exStyle, className, "other", style, rect.left + dx, rect.top + dy, width,
                        height, 0, 0, 0, nullptr);
}

// The keys that open windows and change the stacking, whichever window has the focus.
bool OnCommandKey(char key) {
  switch (key) {
    case 'n': {
      HWND other = CreateAt("E2EOther", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 150, 60, 200, 150);
      ShowWindow(other, SW_SHOW);
      ReportRect("other", other);
      return true;
    }
    case 'm':
      if (popup) return true;
      popup = CreateAt("E2EPopup", WS_POPUP, WS_EX_TOPMOST, 40, 150, 120, 60);
      ShowWindow(popup, SW_SHOWNOACTIVATE);
      ReportRect("popup", popup);
      return true;
    case 't':
      topmost = !topmost;
      SetWindowPos(frame, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      std::printf("topmost %d\n", topmost ? 1 : 0);
      return true;
    case 0x1B:
      if (!popup) return false;
      DestroyWindow(popup);
      popup = 0;
      std::printf("popup closed\n");
      return true;
    default:
      return false;
  }
}

// Reports each dropped file by its Unix path, at the drop point.
void WMDropFiles(HDROP drop) {
  POINT point{};
  DragQueryPoint(drop, &point);
  const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::vector<char> name(DragQueryFile(drop, i, nullptr, 0) + 1);
    DragQueryFile(drop, i, name.data(), UINT(name.size()));
    std::printf("drop %d %d %s\n", int(point.x), int(point.y),
                w16::UnixPathFromDos(name.data()).c_str());
  }
  DragFinish(drop);
}

LRESULT CALLBACK OtherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && !OnCommandKey(char(wParam))) {
    std::printf("other-char %c\n", char(wParam));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      std::printf("timer %d\n", ++ticks);
      return 0;
    case WM_CHAR:
      if (!OnCommandKey(char(wParam))) std::printf("char %c\n", char(wParam));
      return 0;
    case WM_MOVE:
      ReportRect("rect", window);
      return 0;
    case WM_DROPFILES:
      WMDropFiles(HDROP(wParam));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

bool Register(const char* name, WNDPROC proc, HBRUSH background) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

int PASCAL Run(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (!Register("E2EFrame", FrameProc, CreateSolidBrush(RGB(0, 0, 160))) ||
      !Register("E2EPatch", PatchProc, 0) ||
      !Register("E2EOther", OtherProc, CreateSolidBrush(RGB(255, 255, 0))) ||
      !Register("E2EPopup", DefWindowProc, CreateSolidBrush(RGB(200, 0, 200))))
    return 2;
  frame = CreateWindow("E2EFrame", "e2e window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                       kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight, 0, 0, 0, nullptr);
  if (!frame) return 2;
  DragAcceptFiles(frame, TRUE);
  HWND patch = CreateWindow("E2EPatch", "", WS_CHILD | WS_VISIBLE, kPatchLeft, kPatchTop,
                            kPatchWidth, kPatchHeight, frame, 0, 0, nullptr);
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  SetTimer(frame, 1, 1000, nullptr);
  ReportRect("ready", frame);
  POINT origin{0, 0};
  ClientToScreen(frame, &origin);
  std::printf("client %d %d\n", int(origin.x), int(origin.y));
  ReportRect("patch", patch);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}

}  // namespace

// Started as every program is, so that the end of the session (SIGTERM) reaches it.
int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  return W16Main(Run, "E2EWINDOW");
}
