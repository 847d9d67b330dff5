// A dialog that holds one client conversation of DDE with one server window: opened by a
// broadcast, kept with the first server that answers, ended when the dialog closes or the
// server ends it. What is asked of the server belongs to the derived dialog.
#pragma once

#include <w16/dde.h>

#include "dialogkit/TIconListDialog.h"

class TDdeClientDialog : public TIconListDialog {
 public:
  TDdeClientDialog(TWindowsObject* parent, LPCSTR resourceName);

  LPCSTR GetClassName() override;

  // Opens the conversation with the first server of service and topic; ServerWindow stays 0,
  // after a message box, when none answers.
  void Initiate(LPCSTR service, LPCSTR topic);
  // Ends the conversation, if there is one; the server's answer is not awaited.
  void Terminate();

  // The server's window of the open conversation; 0 for none.
  HWND ServerWindow = 0;
  // The transaction in flight: WM_DDE_INITIATE during the broadcast, a derived dialog's
  // value while its request runs, 0 for none.
  WORD Pending = 0;

 protected:
  void WMDdeAck(TMessage& msg);
  // The clean-up of a data answer: frees the block when asked, deletes the item atom and
  // ends the pending request. A derived dialog's own response calls it last.
  void WMDdeData(TMessage& msg);
  void WMDdeTerminate(TMessage& msg);
  void WMClose(TMessage& msg);
  void Cancel(TMessage& msg);

  // The server refused the pending request, or acknowledged it without data; Pending is
  // already 0.
  virtual void RequestRefused() = 0;

  DECLARE_RESPONSES(TDdeClientDialog);
};
