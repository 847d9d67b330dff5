// Lets the user choose the icon of the button under edit from the icons of a file; on OK
// writes the file, the icon's index and its handle into EditRecord.
//
// The dialog makes the icons of its list and destroys them when the list is refilled and
// when the dialog ends, all but the one it handed on in EditRecord.
#pragma once

#include "dialogkit/TIconListDialog.h"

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

  DECLARE_RESPONSES(TSetIconDialog);

 private:
  void ReadFileName();
  void DestroyListIcons();

  std::vector<HICON> ListIcons;
  HICON HandedOn = 0;
};
