// The window that shows a popup menu while it is tracked: layout, painting, hit testing.
#pragma once

#include <w16/gdi.h>
#include <w16/user.h>

#include <vector>

#include "menus/Menu.h"

namespace w16 {

class PopupMenuWindow {
 public:
  // Makes the (hidden) window and lays out the items in it. The window keeps its own copy
  // of the items, so that a menu changed or destroyed while it is shown harms nothing.
  explicit PopupMenuWindow(std::vector<MenuItem> items);
  ~PopupMenuWindow();
  PopupMenuWindow(const PopupMenuWindow&) = delete;
  PopupMenuWindow& operator=(const PopupMenuWindow&) = delete;

  // The popup menu window shown in hwnd; nullptr for any other window.
  static const PopupMenuWindow* FromHandle(HWND hwnd);

  HWND Handle() const { return hwnd_; }
  const std::vector<MenuItem>& Items() const { return items_; }
  SIZE Size() const { return size_; }

  // Places the window with its top left corner at point (screen) and shows it on top of
  // everything without taking the activation from the owner.
  void ShowAt(POINT topLeft);

  bool Contains(POINT screen) const;
  // The item under a screen point; -1 outside the items (frame included).
  int ItemAt(POINT screen) const;
  // Where an item is shown, in screen coordinates.
  RECT ItemRect(int index) const;

  int Highlighted() const { return highlighted_; }
  // Highlights one item (-1: none) and repaints what changed at once.
  void Highlight(int index);

  // Set when the window was told to cancel its mode (WM_CANCELMODE).
  bool Cancelled() const { return cancelled_; }

 private:
  struct Row {
    int top = 0;
    int bottom = 0;
  };

  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Layout();
  void OnPaint();
  RECT RowRect(int index) const;
  void DrawItem(HDC dc, int index) const;
  void DrawCheckMark(HDC dc, const RECT& row, COLORREF color) const;

  std::vector<MenuItem> items_;
  HWND hwnd_ = 0;
  SIZE size_{};
  std::vector<Row> rows_;
  int checkColumn_ = 0;      // width of the check mark column left of the text
  int acceleratorLeft_ = 0;  // x where the accelerators' column starts
  int highlighted_ = -1;
  bool cancelled_ = false;
};

}  // namespace w16
