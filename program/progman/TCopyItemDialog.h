// Copies program items of Program Manager's groups into the button table: lists the groups
// that Program Manager names over DDE, the items of the group chosen with their icons, and
// appends the item chosen to the table and to the list of the configure dialog that opened
// this one.
//
// An item's icon is made when the item is first drawn (or added), so a group of thousands
// of programs shows at once. The icons of the listed items are the dialog's until one is
// copied into the table, which owns it from then on; the others are destroyed when the list
// is refilled and when the dialog ends.
#pragma once

#include "progman/TDdeClientDialog.h"

#include <string_view>
#include <vector>

// Pending while the request for the group names runs, and while one group's runs.
inline constexpr WORD PENDING_GROUPS = 0x0401;
inline constexpr WORD PENDING_ITEMS = 0x0402;
// Posted to itself: request the group whose index in the groups list is lParam's low word.
#define WM_REQUESTGROUP (WM_USER + 2)

class TCopyItemDialog : public TDdeClientDialog {
 public:
  TCopyItemDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TCopyItemDialog() override;

  void SetupWindow() override;

  // The listed items' records, in the items list's order; 0 for none.
  HGLOBAL ItemsBlock = 0;

 protected:
  void WMRequestGroup(TMessage& msg);
  void WMDdeData(TMessage& msg);
  void GroupListNotify(TMessage& msg);
  void ItemListNotify(TMessage& msg);
  void Add(TMessage& msg);
  void Help(TMessage& msg);

  void RequestRefused() override;
  HICON ItemIcon(const DRAWITEMSTRUCT& item) override;

  DECLARE_RESPONSES(TCopyItemDialog);

 private:
  BOOL Request(LPCSTR item);
  void ReportFailedRequest();
  void ShowGroups(std::string_view text);
  void ShowItems(std::string_view text);
  void FreeItems();
  int ItemCount() const;
  HICON ListedIcon(int index);

  std::vector<bool> IconMade;  // by item
};
