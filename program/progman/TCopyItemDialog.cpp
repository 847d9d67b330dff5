#include "progman/TCopyItemDialog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/TApplication.h"
#include "model/RecordIcon.h"
#include "model/SettingsOwner.h"
#include "progman/GroupDescription.h"
#include "res/resource.h"

// clang-format off
DEFINE_RESPONSES(TCopyItemDialog, TDdeClientDialog,
                 ON_MESSAGE(WM_REQUESTGROUP, WMRequestGroup),
                 ON_MESSAGE(WM_DDE_DATA, WMDdeData),
                 ON_CHILD_ID(IDC_GROUPLIST, GroupListNotify),
                 ON_CHILD_ID(IDC_ITEMLIST, ItemListNotify),
                 ON_CHILD_ID(IDC_ADDITEM, Add),
                 ON_CHILD_ID(IDC_HELP, Help));
// clang-format on

namespace {

constexpr char kProgramManager[] = "PROGMAN";

// A locked data block's text, unlocked again when it goes.
class LockedText {
 public:
  explicit LockedText(HGLOBAL block) : block_(block), memory_(GlobalLock(block)) {}
  ~LockedText() {
    if (memory_) GlobalUnlock(block_);
  }
  LockedText(const LockedText&) = delete;
  LockedText& operator=(const LockedText&) = delete;

  std::string_view Text() const { return DataText(memory_, memory_ ? GlobalSize(block_) : 0); }

 private:
  HGLOBAL block_;
  void* memory_;
};

}  // namespace

TCopyItemDialog::TCopyItemDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDdeClientDialog(parent, resourceName) {}

TCopyItemDialog::~TCopyItemDialog() {
  FreeItems();
}

void TCopyItemDialog::SetupWindow() {
  TDdeClientDialog::SetupWindow();
  Initiate(kProgramManager, kProgramManager);
  if (Request(kProgramManager)) Pending = PENDING_GROUPS;
}

void TCopyItemDialog::WMRequestGroup(TMessage& msg) {
  const WPARAM index = msg.LP.Lo;
  const LRESULT length = SendDlgItemMessage(HWindow, IDC_GROUPLIST, LB_GETTEXTLEN, index, 0);
  if (length < 0 || std::size_t(length) > kMaxGroupName) return;  // no such group
  char name[kMaxGroupName + 1] = {};
  SendDlgItemMessage(HWindow, IDC_GROUPLIST, LB_GETTEXT, index, LPARAM(name));
  if (Request(name)) Pending = PENDING_ITEMS;
}

void TCopyItemDialog::WMDdeData(TMessage& msg) {
  const bool groups = Pending == PENDING_GROUPS;
  {
    const LockedText answer(HGLOBAL(msg.LP.Lo));
    if (groups) {
      ShowGroups(answer.Text());
    } else {
      const HCURSOR cursor = SetCursor(LoadCursor(0, IDC_WAIT));
      ShowItems(answer.Text());
      SetCursor(cursor);
    }
  }
  TDdeClientDialog::WMDdeData(msg);
  // An empty group list requests nothing.
  if (groups && SendDlgItemMessage(HWindow, IDC_GROUPLIST, LB_GETCOUNT, 0, 0) > 0) {
    PostMessage(HWindow, WM_REQUESTGROUP, 0, 0);
  }
}

void TCopyItemDialog::ShowGroups(std::string_view text) {
  for (const std::string& name : GroupNames(text)) {
    SendDlgItemMessage(HWindow, IDC_GROUPLIST, LB_ADDSTRING, 0, LPARAM(name.c_str()));
  }
  SendDlgItemMessage(HWindow, IDC_GROUPLIST, LB_SETCURSEL, 0, 0);
}

// Lists the items of a group's description with their icons, keeping their records.
void TCopyItemDialog::ShowItems(std::string_view text) {
  SendDlgItemMessage(HWindow, IDC_ITEMLIST, LB_RESETCONTENT, 0, 0);
  FreeItems();
  const std::vector<ButtonRecord> items = GroupItems(text);
  if (items.empty()) return;
  ItemsBlock = GlobalAlloc(GHND, DWORD(items.size() * sizeof(ButtonRecord)));
  auto* records = static_cast<ButtonRecord*>(GlobalLock(ItemsBlock));
  if (!records) {
    FreeItems();
    return;
  }
  IconMade.assign(items.size(), false);
  // A group of thousands of programs is listed at once and drawn once, not once per item.
  const HWND list = GetDlgItem(HWindow, IDC_ITEMLIST);
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    records[i] = items[i];
    SendMessage(list, LB_ADDSTRING, 0, LPARAM(records[i].caption));
  }
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  GlobalUnlock(ItemsBlock);
}

HICON TCopyItemDialog::ItemIcon(const DRAWITEMSTRUCT& item) {
  if (item.CtlID != IDC_ITEMLIST) return TDdeClientDialog::ItemIcon(item);
  return ListedIcon(int(item.itemID));
}

// The icon of listed item index, made at its first use into its record and the item's data.
HICON TCopyItemDialog::ListedIcon(int index) {
  if (index < 0 || index >= ItemCount() || std::size_t(index) >= IconMade.size()) return 0;
  auto* records = static_cast<ButtonRecord*>(GlobalLock(ItemsBlock));
  if (!records) return 0;
  ButtonRecord& record = records[index];
  if (!IconMade[std::size_t(index)]) {
    IconMade[std::size_t(index)] = true;
    record.hicon = IconOfRecord(TApplication::Current()->hInstance, record);
    SendDlgItemMessage(HWindow, IDC_ITEMLIST, LB_SETITEMDATA, WPARAM(index), LPARAM(record.hicon));
  }
  const HICON icon = record.hicon;
  GlobalUnlock(ItemsBlock);
  return icon;
}

// Destroys the icons of the listed items that the table does not hold, and their records.
void TCopyItemDialog::FreeItems() {
  if (!ItemsBlock) return;
  if (const auto* records = static_cast<const ButtonRecord*>(GlobalLock(ItemsBlock))) {
    for (int i = 0; i < ItemCount(); ++i) {
      const HICON icon = records[i].hicon;
      if (icon && !IconInTable(icon)) DestroyIcon(icon);
    }
    GlobalUnlock(ItemsBlock);
  }
  GlobalFree(ItemsBlock);
  ItemsBlock = 0;
  IconMade.clear();
}

int TCopyItemDialog::ItemCount() const {
  return ItemsBlock ? int(GlobalSize(ItemsBlock) / sizeof(ButtonRecord)) : 0;
}

// A new selection of a group lists its items.
void TCopyItemDialog::GroupListNotify(TMessage& msg) {
  if (msg.LP.Hi != LBN_SELCHANGE) return;
  const LRESULT selected = SendDlgItemMessage(HWindow, IDC_GROUPLIST, LB_GETCURSEL, 0, 0);
  if (selected != LB_ERR) PostMessage(HWindow, WM_REQUESTGROUP, 0, MAKELPARAM(selected, 0));
}

// A double click adds the item, as "Add" does, once this message is done.
void TCopyItemDialog::ItemListNotify(TMessage& msg) {
  if (msg.LP.Hi != LBN_DBLCLK) return;
  const HWND add = GetDlgItem(HWindow, IDC_ADDITEM);
  PostMessage(HWindow, WM_COMMAND, IDC_ADDITEM, MAKELPARAM(add, BN_CLICKED));
}

// Appends the selected item to the table and to the configure dialog's list. The new
// record takes the listed icon itself.
void TCopyItemDialog::Add(TMessage&) {
  if (ButtonTable.count >= kMaxButtons) return;
  const LRESULT selected = SendDlgItemMessage(HWindow, IDC_ITEMLIST, LB_GETCURSEL, 0, 0);
  if (selected != LB_ERR && selected < ItemCount()) {
    ButtonsChanged = 1;
    ListedIcon(int(selected));
    ButtonRecord& record = ButtonTable.records[ButtonTable.count];
    const auto* records = static_cast<const ButtonRecord*>(GlobalLock(ItemsBlock));
    record = records[selected];
    GlobalUnlock(ItemsBlock);
    const HWND parent = Parent->HWindow;
    const LRESULT entry =
        SendDlgItemMessage(parent, IDC_BUTTONLIST, LB_ADDSTRING, 0, LPARAM(record.caption));
    if (entry != LB_ERR) {
      SendDlgItemMessage(parent, IDC_BUTTONLIST, LB_SETITEMDATA, WPARAM(entry),
                         LPARAM(record.hicon));
    }
    // Saved before the box tells of it, as every change the user is told of.
    ++ButtonTable.count;
    if (auto* owner = dynamic_cast<SettingsOwner*>(GetApplication()->MainWindow))
      owner->SettingsChanged();
    char text[64];
    std::snprintf(text, sizeof text, "Button added for \"%s\".", record.caption);
    MessageBox(HWindow, text, "Pelmora", MB_ICONINFORMATION | MB_OK);
  }
  if (ButtonTable.count == kMaxButtons) EnableWindow(GetDlgItem(HWindow, IDC_ADDITEM), FALSE);
}

void TCopyItemDialog::Help(TMessage&) {
  WinHelp(HWindow, "PELMORA.HLP", HELP_CONTEXT, 2);
}

void TCopyItemDialog::RequestRefused() {
  ReportFailedRequest();
}

// Asks the server for an item; a failed request is reported and ends the dialog.
BOOL TCopyItemDialog::Request(LPCSTR item) {
  if (ServerWindow && Pending == 0) {
    const ATOM atom = GlobalAddAtom(item);
    if (atom) {
      if (PostMessage(ServerWindow, WM_DDE_REQUEST, WPARAM(HWindow), MAKELPARAM(CF_TEXT, atom))) {
        return TRUE;
      }
      GlobalDeleteAtom(atom);
    }
  }
  ReportFailedRequest();
  return FALSE;
}

void TCopyItemDialog::ReportFailedRequest() {
  MessageBox(HWindow, "Program Manager DDE request failed.", "Error", MB_ICONEXCLAMATION | MB_OK);
  PostMessage(HWindow, WM_CLOSE, 0, 0);
}
