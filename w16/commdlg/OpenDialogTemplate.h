// The Open dialog's template and the ids of its controls.
#pragma once

#include <string>

#include "dialogmanager/DialogTemplate.h"

namespace w16 {

enum OpenDialogId : WORD {
  kFileNameEdit = 1152,
  kFileList = 1120,
  kDirectoryList = 1121,
  kDirectoryText = 1088,
  kFileTypeCombo = 1136,
  kDriveCombo = 1137,
};

DialogTemplate OpenDialogTemplate(const std::string& title);

}  // namespace w16
