// The modal loop of TrackPopupMenu: mouse and keyboard choose an item of a popup menu.
#pragma once

#include <w16/user.h>

#include <optional>

#include "menus/PopupMenuWindow.h"

namespace w16 {

class PopupMenuTracker {
 public:
  PopupMenuTracker(const Menu& menu, UINT flags, HWND owner, LPCRECT noDismissRect);
  const std::vector<MenuItem>& Items() const { return window_.Items(); }

  // Shows the menu at (x, y) as flags align it and runs the loop until a choice, Esc, a
  // click outside or a cancelled mode closes it; the command chosen, if any.
  std::optional<UINT> Run(POINT at);

 private:
  POINT PlaceOnScreen(POINT at) const;
  bool Finished() const;
  bool IsDismissingClick(const MSG& msg) const;
  bool PairsWithOpeningPress(const MSG& msg) const;
  void OnMouse(const MSG& msg);
  void OnKey(const MSG& msg);
  void OnMnemonic(char ch);
  void MoveHighlight(int step);
  bool IsChoosable(int index) const;
  void Choose(int index);
  bool TracksButton(UINT upMessage) const;

  UINT flags_;
  HWND owner_;
  std::optional<RECT> noDismissRect_;
  POINT openedAt_;    // where and when the last message before the menu happened: the
  DWORD openedTime_;  // press that opened it, when a press did
  PopupMenuWindow window_;
  bool closed_ = false;
  std::optional<UINT> chosen_;
};

}  // namespace w16
