// A grey dialog whose owner-drawn list boxes show items as a program icon followed by a
// line of text, in the system's selection colours. The list box keeps an item's text
// (LBS_HASSTRINGS); the low word of its item data is the icon to show (0: none). The dialog
// that fills a list owns its icons.
#pragma once

#include "dialogkit/TGrayDialog.h"

class TIconListDialog : public TGrayDialog {
 public:
  TIconListDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TIconListDialog() override;

  void GetWindowClass(WNDCLASS& wndClass) override;
  LPCSTR GetClassName() override;
  void SetupWindow() override;

 protected:
  void WMMeasureItem(TMessage& msg);
  void WMDrawItem(TMessage& msg);
  // The icon drawn for the item: the low word of its item data. A list that makes its
  // icons only when their items are first drawn gives them here.
  virtual HICON ItemIcon(const DRAWITEMSTRUCT& item);

  // Items are composed here off-screen and copied to the list in one piece.
  HDC MemoryDC = 0;
  COLORREF SelectedBackground;
  COLORREF NormalBackground;
  COLORREF SelectedText;
  COLORREF NormalText;
  HBRUSH NormalBrush;
  HBRUSH SelectedBrush;

  DECLARE_RESPONSES(TIconListDialog);

 private:
  void DrawItemFace(const DRAWITEMSTRUCT& item);
};
