// The base of control objects: windows of the platform's standard control classes.
//
// A control's window has its class's own procedure, so the object is attached by subclassing
// once the window exists, and the messages it does not answer go to that procedure.
// An owner-drawn control's WM_DRAWITEM goes to its parent; the parent's object hands it to
// the control's object, which draws by item action.
#pragma once

#include "framework/TWindow.h"

class TControl : public TWindow {
 public:
  // A visible child in a group and a tab stop, at x, y in the parent's client area.
  TControl(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h);

  // The platform registers the control classes.
  BOOL Register() override;

  // The owner-draw request for this control, as the parent received it.
  void WMDrawItem(TMessage& msg);

  // Drawing by item action; each hands the event to the parent object's DrawItem unless
  // overridden.
  virtual void ODADrawEntire(DRAWITEMSTRUCT& drawInfo);
  virtual void ODASelect(DRAWITEMSTRUCT& drawInfo);
  virtual void ODAFocus(DRAWITEMSTRUCT& drawInfo);
};
