// Lets the user choose the icon of the button under edit from the icons of a file; on OK
// writes the file, the icon's index and its handle into EditRecord.
//
// The dialog makes the icon of a list item when the item is first drawn (or chosen), so a
// library of thousands of icons shows at once; it destroys them when the list is refilled
// and when the dialog ends, all but the one it handed on in EditRecord.
#pragma once

#include "dialogkit/TIconListDialog.h"

#include <string>
#include <vector>

class TSetIconDialog : public TIconListDialog {
 public:
  TSetIconDialog(TWindowsObject* parent, LPCSTR resourceName);
  ~TSetIconDialog() override;

  void SetupWindow() override;
  // Fills the list with the icons of the file named in the field and selects one of them
  // (none for an index beyond the list). An empty name or a file without icons shows the
  // icons of the platform's icon library.
  virtual void FillIconList(int selection);

  // The file whose icons the list shows.
  char FileName[129] = {};

 protected:
  void Ok(TMessage& msg);
  void Browse(TMessage& msg);
  HICON ItemIcon(const DRAWITEMSTRUCT& item) override;

  DECLARE_RESPONSES(TSetIconDialog);

 private:
  void ReadFileName();
  void DestroyListIcons();
  HICON ListIcon(int index);

  std::string ListFile;  // the file the list was filled from
  std::vector<bool> IconMade;
  std::vector<HICON> ListIcons;
  HICON HandedOn = 0;
};
