#include "commdlg/OpenDialogTemplate.h"

#include "gdi/ResourceRegistry.h"

namespace w16 {

std::optional<DialogTemplate> OpenDialogTemplate(const std::string& title) {
  static const bool registered = (RegisterOpenDialogTemplate(), true);
  (void)registered;
  const auto bytes =
      FindResourceData(ResourceType::kDialog, "W16OPENDIALOG", ResourceOwner::kSystem);
  if (!bytes) return std::nullopt;
  auto dialog = ParseDialogTemplate(*bytes);
  if (dialog) dialog->caption = title;
  return dialog;
}

}  // namespace w16
