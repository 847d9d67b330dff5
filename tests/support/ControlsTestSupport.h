// What the menu, message box and button tests share: input as the user gives it, and an
// owner window that drives modal loops from inside them.
#pragma once

#include <w16/windows.h>

#include <functional>
#include <optional>
#include <vector>

namespace controls_test {

// Input queued for the next GetMessage, in screen coordinates. Every press is far enough in
// time from the one before not to make a double click, except DoubleClick's second press.
void MouseMove(POINT screen);
void MouseDown(POINT screen, int button = VK_LBUTTON);
void MouseUp(POINT screen, int button = VK_LBUTTON);
void Click(POINT screen, int button = VK_LBUTTON);
void DoubleClick(POINT screen);
void KeyDown(int virtualKey);
void KeyUp(int virtualKey);
void Key(int virtualKey);  // down and up

// Delivers everything queued (posted messages, input, paints), up to a WM_QUIT, which stays.
void Pump();

POINT Center(const RECT& rect);
POINT ScreenCenter(HWND hwnd);  // the centre of a window's client area, on the screen

// One message that reached a window procedure.
struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A shown, active top-level window for tests. It logs every message it receives and owns
// the modal loops under test: each time such a loop runs out of messages (WM_ENTERIDLE) it
// performs the next step of its script, given the loop's window (the popup menu or the
// message box). When the script has run out it fails the test and ends the loop by
// destroying that window, so a test never hangs.
class ScriptedOwner {
 public:
  using Step = std::function<void(HWND loopWindow)>;

  explicit ScriptedOwner(RECT rect = RECT{200, 150, 600, 450},
                         DWORD style = WS_OVERLAPPED | WS_CAPTION);
  ~ScriptedOwner();

  HWND Hwnd() const { return hwnd_; }
  void Script(std::vector<Step> steps);
  bool ScriptDone() const { return next_ == steps_.size(); }

  const std::vector<Received>& Log() const { return log_; }
  std::vector<Received> LogOf(UINT message) const;
  void ClearLog() { log_.clear(); }

  // Called for each message after it is logged; its result, when set, is the answer.
  std::function<std::optional<LRESULT>(const Received&)> handler;

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnEnterIdle(HWND loopWindow);

  HWND hwnd_ = 0;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::vector<Received> log_;
};

}  // namespace controls_test
