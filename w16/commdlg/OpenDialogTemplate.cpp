// The template is held in code: the resource compiler's output registers itself from a
// static initialiser, which a static library would drop, and the compiler is built after w16.
#include "commdlg/OpenDialogTemplate.h"

namespace w16 {

namespace {

DialogItemTemplate Item(const char* className, int id, const char* text, DWORD style, int x, int y,
                        int cx, int cy) {
  DialogItemTemplate item;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  item.id = WORD(id);
  item.style = style | WS_CHILD | WS_VISIBLE;
  item.className = className;
  item.text.text = text;
  return item;
}

}  // namespace

// In tab order: each label stands before its control, so its mnemonic reaches the control.
DialogTemplate OpenDialogTemplate(const std::string& title) {
  DialogTemplate dialog;
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  dialog.x = 36;
  dialog.y = 24;
  dialog.cx = 264;
  dialog.cy = 134;
  dialog.caption = title;
  dialog.pointSize = 8;
  dialog.faceName = "Helv";
  const DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOINTEGRALHEIGHT;
  dialog.items = {
      Item("STATIC", -1, "File &Name:", SS_LEFT, 6, 6, 76, 9),
      Item("EDIT", kFileNameEdit, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 6, 16, 90, 12),
      Item("LISTBOX", kFileList, "", list, 6, 32, 90, 68),
      Item("STATIC", -1, "List Files of &Type:", SS_LEFT, 6, 104, 90, 9),
      Item("COMBOBOX", kFileTypeCombo, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 6, 114, 90,
           36),
      Item("STATIC", -1, "&Directories:", SS_LEFT, 110, 6, 92, 9),
      Item("STATIC", kDirectoryText, "", SS_LEFT | SS_NOPREFIX, 110, 18, 92, 9),
      Item("LISTBOX", kDirectoryList, "", list | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 110, 32, 92,
           68),
      Item("STATIC", -1, "Dri&ves:", SS_LEFT, 110, 104, 92, 9),
      Item("COMBOBOX", kDriveCombo, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 110, 114, 92,
           68),
      Item("BUTTON", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 208, 6, 50, 14),
      Item("BUTTON", IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 208, 24, 50, 14),
  };
  return dialog;
}

}  // namespace w16
