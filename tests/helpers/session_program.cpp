// A program started through W16Main, for the tests of the session's end.
//
//   session_program wait LOG         shows a window, prints "ready" and runs its message
//                                    loop until the session ends
//   session_program exit LOG         shows a window and calls ExitWindows(0, 7) from its
//                                    message loop; prints "refused" if it returns FALSE
//   session_program cwd LOG          prints its current directory as WinMain finds it
//
// The window appends each WM_QUERYENDSESSION and WM_ENDSESSION (with its wParam) and its
// WM_DESTROY to LOG, one line each. When asked whether the session may end it writes
// Saved=yes to [Session] of SESSION.INI, as a program saves its settings, and leaves the
// writing out to the platform.
#include <w16/windows.h>
#include <w16/winmain.h>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

const char* mode = "";
const char* logPath = "";
constexpr UINT kCallExitWindows = WM_USER + 1;

void Log(const char* text, int value = -1) {
  if (FILE* log = std::fopen(logPath, "a")) {
    if (value < 0)
      std::fprintf(log, "%s\n", text);
    else
      std::fprintf(log, "%s %d\n", text, value);
    std::fclose(log);
  }
}

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_QUERYENDSESSION:
      Log("WM_QUERYENDSESSION");
      WritePrivateProfileString("Session", "Saved", "yes", "SESSION.INI");
      return TRUE;
    case WM_ENDSESSION:
      Log("WM_ENDSESSION", wParam);
      return 0;
    case WM_DESTROY:
      Log("WM_DESTROY");
      PostQuitMessage(0);
      return 0;
    case kCallExitWindows:
      if (!ExitWindows(0, 7)) std::printf("refused\n");
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

int PASCAL SessionMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
  if (std::strcmp(mode, "cwd") == 0) {
    char directory[4096] = "";
    std::printf("%s\n", getcwd(directory, sizeof directory));
    return 0;
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = instance;
  wc.lpszClassName = "SESSIONPROBE";
  if (!RegisterClass(&wc)) return 2;
  HWND hwnd = CreateWindow("SESSIONPROBE", "Session", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, 0, 0,
                           instance, nullptr);
  if (!hwnd) return 2;
  ShowWindow(hwnd, cmdShow);
  if (std::strcmp(mode, "exit") == 0) PostMessage(hwnd, kCallExitWindows, 0, 0);
  std::printf("ready\n");
  std::fflush(stdout);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  mode = argv[1];
  logPath = argv[2];
  return W16Main(SessionMain, "SESSPROG");
}
