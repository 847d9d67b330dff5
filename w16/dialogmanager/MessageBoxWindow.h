// MessageBox: a small modal window with an icon, a text and a row of push buttons.
#pragma once

#include <w16/user.h>

#include <string>
#include <vector>

namespace w16 {

class MessageBoxWindow {
 public:
  MessageBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
  ~MessageBoxWindow();
  MessageBoxWindow(const MessageBoxWindow&) = delete;
  MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

  // Shows the box, runs its modal loop and returns the id of the button chosen; 0 when the
  // box could not be made or its loop was ended from outside (WM_QUIT, destroyed).
  int Run();

 private:
  struct Button {
    int id;
    LPCSTR label;
    HWND hwnd = 0;
  };

  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Create();
  void Layout();
  void OnPaint();
  bool OnDialogKey(const MSG& msg);
  void MoveFocus(int step);
  void SyncDefaultButton();
  int FocusedButton() const;
  int EscapeAnswer() const;
  void DisableOwners();
  void EnableOwners();
  void End(int answer) { answer_ = answer; }

  HWND owner_;
  std::string text_;
  std::string caption_;
  UINT type_;
  bool look3d_;  // the owner's program asked for the 3-D look
  HWND hwnd_ = 0;
  HICON icon_ = 0;
  std::vector<Button> buttons_;
  int defaultButton_ = 0;  // index into buttons_ of the one that Enter presses
  POINT iconPos_{};
  RECT textRect_{};
  std::vector<HWND> disabled_;  // the windows this box disabled, to enable again
  int answer_ = 0;
};

}  // namespace w16
