// What the modal loops of menus and message boxes share.
#pragma once

#include <w16/user.h>

// WM_ENTERIDLE wParam: which kind of modal loop has run out of messages.
#ifndef MSGF_DIALOGBOX
#define MSGF_DIALOGBOX 0
#endif
#ifndef MSGF_MENU
#define MSGF_MENU 2
#endif

namespace w16 {

enum class ModalWait { kMessage, kFinished, kQuit };

// Takes the next message for a modal loop. When the queue is empty it first tells owner
// (WM_ENTERIDLE with idleKind and the loop's window), as Windows does; when the loop has
// finished meanwhile (finished() says so) it returns kFinished, else it waits. kQuit when
// WM_QUIT came: it is posted again for the outer loop, and the modal loop must end.
template <typename Finished>
ModalWait NextModalMessage(HWND owner, WPARAM idleKind, HWND loopWindow, Finished finished,
                           MSG* msg) {
  if (!PeekMessage(msg, 0, 0, 0, PM_NOREMOVE) && owner) {
    SendMessage(owner, WM_ENTERIDLE, idleKind, MAKELPARAM(loopWindow, 0));
    if (finished()) return ModalWait::kFinished;
  }
  if (GetMessage(msg, 0, 0, 0)) return ModalWait::kMessage;
  PostQuitMessage(int(msg->wParam));
  return ModalWait::kQuit;
}

inline bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

inline bool IsKeyMessage(UINT message) {
  return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

}  // namespace w16
