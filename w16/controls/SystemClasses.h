// The window classes every program finds already there: the standard controls.
#pragma once

namespace w16 {

// Registers BUTTON, LISTBOX, SCROLLBAR, COMBOBOX, EDIT, STATIC and the tooltip class (each
// once).
void RegisterSystemClasses();

}  // namespace w16
