// What reached which code in a framework test: the responses of window objects, their
// SetupWindow and the class procedures behind them, in order.
#pragma once

#include <w16/windows.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace probe {

struct Event {
  std::string text;
  UINT message;  // 0 for events that are no message
};

inline std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

inline std::string MessageName(UINT message) {
  switch (message) {
    case WM_NCCREATE:
      return "WM_NCCREATE";
    case WM_CREATE:
      return "WM_CREATE";
    case WM_DESTROY:
      return "WM_DESTROY";
    case WM_NCDESTROY:
      return "WM_NCDESTROY";
    case WM_MOVE:
      return "WM_MOVE";
    case WM_SIZE:
      return "WM_SIZE";
    case WM_CLOSE:
      return "WM_CLOSE";
    case WM_TIMER:
      return "WM_TIMER";
    case WM_COMMAND:
      return "WM_COMMAND";
    case WM_DRAWITEM:
      return "WM_DRAWITEM";
    case WM_INITDIALOG:
      return "WM_INITDIALOG";
    case WM_LBUTTONDOWN:
      return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP:
      return "WM_LBUTTONUP";
    default: {
      char number[16];
      std::snprintf(number, sizeof number, "0x%04X", message);
      return number;
    }
  }
}

inline void Record(const std::string& text) {
  Events().push_back({text, 0});
}

inline void Record(const std::string& who, UINT message) {
  Events().push_back({who + " " + MessageName(message), message});
}

// The events that are no message or one of the given messages.
inline std::vector<std::string> Log(std::initializer_list<UINT> messages) {
  std::vector<std::string> log;
  for (const Event& event : Events()) {
    bool wanted = event.message == 0;
    for (UINT message : messages) wanted = wanted || event.message == message;
    if (wanted) log.push_back(event.text);
  }
  return log;
}

// A class procedure that is not the framework's: records "class <message>" and does the
// default processing. Its answer to kClassAnswerMessage is kClassAnswer.
inline constexpr UINT kClassAnswerMessage = WM_USER + 50;
inline constexpr LRESULT kClassAnswer = 77;

inline LRESULT CALLBACK RecordingClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Record("class", message);
  if (message == kClassAnswerMessage) return kClassAnswer;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

inline void RegisterRecordingClass(LPCSTR name) {
  WNDCLASS wndClass{};
  wndClass.lpfnWndProc = &RecordingClassProc;
  wndClass.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wndClass.lpszClassName = name;
  RegisterClass(&wndClass);
}

}  // namespace probe
