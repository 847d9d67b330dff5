#include "controls/SystemClasses.h"

#include "controls/ButtonControl.h"
#include "controls/ComboBoxControl.h"
#include "controls/EditControl.h"
#include "controls/ListBoxControl.h"
#include "controls/StaticControl.h"

namespace w16 {

void RegisterSystemClasses() {
  RegisterButtonClass();
  RegisterListBoxClass();
  RegisterComboBoxClass();
  RegisterEditClass();
  RegisterStaticClass();
}

}  // namespace w16
