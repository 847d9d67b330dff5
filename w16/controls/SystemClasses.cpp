#include "controls/SystemClasses.h"

#include "controls/ButtonControl.h"
#include "controls/ComboBoxControl.h"
#include "controls/EditControl.h"
#include "controls/ListBoxControl.h"
#include "controls/ScrollBarControl.h"
#include "controls/StaticControl.h"
#include "controls/TooltipControl.h"

namespace w16 {

void RegisterSystemClasses() {
  RegisterButtonClass();
  RegisterListBoxClass();
  RegisterScrollBarClass();
  RegisterComboBoxClass();
  RegisterEditClass();
  RegisterStaticClass();
  RegisterTooltipClass();
}

}  // namespace w16
