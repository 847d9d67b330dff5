// The Open dialog's template (commdlg/res/opendialog.rc) and the ids of its controls.
#pragma once

#include <optional>
#include <string>

#include "commdlg/res/opendialog.h"
#include "dialogmanager/DialogTemplate.h"

namespace w16 {

enum OpenDialogId : WORD {
  kFileNameEdit = IDC_OPENFILENAME,
  kFileList = IDC_OPENFILES,
  kDirectoryList = IDC_OPENDIRECTORIES,
  kDirectoryText = IDC_OPENDIRECTORY,
  kFileTypeCombo = IDC_OPENFILETYPES,
  kDriveCombo = IDC_OPENDRIVES,
};

// Registers the template as the platform's resource; made by the resource compiler.
void RegisterOpenDialogTemplate();

// The template with the title as its caption.
std::optional<DialogTemplate> OpenDialogTemplate(const std::string& title);

}  // namespace w16
