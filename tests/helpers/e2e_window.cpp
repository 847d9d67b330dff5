// A small w16 program for the end-to-end tests on a real display: a captioned window with a
// child patch that turns from red to green when clicked and reports the mouse while it holds
// the capture, a one-second timer, and typed characters. Every event is one line on stdout:
//   ready L T R B | client X Y | patch L T R B | rect L T R B | down X Y | move X Y | up X Y
//   | timer N | char C
// (rectangles and the frame's client origin in screen coordinates, points in the patch's
// client coordinates).
#include <w16/windows.h>

#include <cstdio>

namespace {

constexpr int kFrameLeft = 100, kFrameTop = 120, kFrameWidth = 320, kFrameHeight = 240;
constexpr int kPatchLeft = 20, kPatchTop = 20, kPatchWidth = 120, kPatchHeight = 90;

bool patchClicked = false;
int ticks = 0;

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

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      std::printf("timer %d\n", ++ticks);
      return 0;
    case WM_CHAR:
      std::printf("char %c\n", char(wParam));
      return 0;
    case WM_MOVE:
      ReportRect("rect", window);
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

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (!Register("E2EFrame", FrameProc, CreateSolidBrush(RGB(0, 0, 160))) ||
      !Register("E2EPatch", PatchProc, 0))
    return 2;
  HWND frame = CreateWindow("E2EFrame", "e2e window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                            kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight, 0, 0, 0, nullptr);
  if (!frame) return 2;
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
