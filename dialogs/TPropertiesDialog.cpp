#include "dialogs/TPropertiesDialog.h"

#include "dialogs/EditRecord.h"
#include "model/ButtonTable.h"
#include "res/resource.h"

#include <cstring>

// clang-format off
DEFINE_RESPONSES(TPropertiesDialog, TGrayDialog,
                 ON_CHILD_ID(IDOK, Ok));
// clang-format on

TPropertiesDialog::TPropertiesDialog(TWindowsObject* parent, LPCSTR resourceName,
                                     int recordIndex)
    : TGrayDialog(parent, resourceName), RecordIndex(recordIndex) {}

void TPropertiesDialog::SetupWindow() {
  TGrayDialog::SetupWindow();
  std::memset(&EditRecord, 0, sizeof EditRecord);
}

void TPropertiesDialog::Ok(TMessage& msg) {
  TGrayDialog::Ok(msg);
}
