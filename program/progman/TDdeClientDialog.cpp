#include "progman/TDdeClientDialog.h"

// clang-format off
DEFINE_RESPONSES(TDdeClientDialog, TIconListDialog,
                 ON_MESSAGE(WM_DDE_ACK, WMDdeAck),
                 ON_MESSAGE(WM_DDE_DATA, WMDdeData),
                 ON_MESSAGE(WM_DDE_TERMINATE, WMDdeTerminate),
                 ON_MESSAGE(WM_CLOSE, WMClose),
                 ON_CHILD_ID(IDCANCEL, Cancel));
// clang-format on

namespace {

// The status word of a data block: the receiver frees the block.
constexpr WORD kReleaseFlag = 0x2000;

}  // namespace

TDdeClientDialog::TDdeClientDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TIconListDialog(parent, resourceName) {}

LPCSTR TDdeClientDialog::GetClassName() {
  return "DDEClient";
}

void TDdeClientDialog::Initiate(LPCSTR service, LPCSTR topic) {
  Pending = WM_DDE_INITIATE;
  const ATOM serviceAtom = GlobalAddAtom(service);
  const ATOM topicAtom = GlobalAddAtom(topic);
  SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, WPARAM(HWindow), MAKELPARAM(serviceAtom, topicAtom));
  GlobalDeleteAtom(serviceAtom);
  GlobalDeleteAtom(topicAtom);
  Pending = 0;
  if (!ServerWindow) {
    MessageBox(HWindow, "Cannot establish DDE link to DDE Server.", "Error",
               MB_ICONEXCLAMATION | MB_OK);
  }
}

void TDdeClientDialog::Terminate() {
  const HWND server = ServerWindow;
  ServerWindow = 0;
  if (server && IsWindow(server)) PostMessage(server, WM_DDE_TERMINATE, WPARAM(HWindow), 0);
}

// Answers to the broadcast: the first server is kept, every other turned away. An answer to
// a request is its refusal: the data it asked for will not come.
void TDdeClientDialog::WMDdeAck(TMessage& msg) {
  const HWND sender = HWND(msg.WParam);
  if (Pending == WM_DDE_INITIATE) {
    if (!ServerWindow) {
      ServerWindow = sender;
    } else {
      PostMessage(sender, WM_DDE_TERMINATE, WPARAM(HWindow), 0);
    }
    GlobalDeleteAtom(ATOM(msg.LP.Lo));
    GlobalDeleteAtom(ATOM(msg.LP.Hi));
  } else if (Pending != 0 && sender == ServerWindow) {
    GlobalDeleteAtom(ATOM(msg.LP.Hi));
    Pending = 0;
    RequestRefused();
  }
}

void TDdeClientDialog::WMDdeData(TMessage& msg) {
  const HGLOBAL block = HGLOBAL(msg.LP.Lo);
  const auto* status = static_cast<const WORD*>(GlobalLock(block));
  const bool release = status && GlobalSize(block) >= sizeof(WORD) && (*status & kReleaseFlag);
  if (status) GlobalUnlock(block);
  if (release) GlobalFree(block);
  GlobalDeleteAtom(ATOM(msg.LP.Hi));
  Pending = 0;
}

void TDdeClientDialog::WMDdeTerminate(TMessage& msg) {
  if (ServerWindow && HWND(msg.WParam) == ServerWindow) Terminate();
}

void TDdeClientDialog::WMClose(TMessage&) {
  Terminate();
  CloseWindow();
}

void TDdeClientDialog::Cancel(TMessage&) {
  Terminate();
  CloseWindow();
}
