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

// Looks at the next message for a modal loop without taking it, so that the loop may leave
// it for the loop outside (a click that closes a menu, WM_QUIT). When the queue is empty it
// first tells owner (WM_ENTERIDLE with idleKind and the loop's window), as Windows does;
// when the loop has finished meanwhile (finished() says so) it returns kFinished, else it
// waits. kQuit when WM_QUIT is next: the modal loop must end and leave it where it is.
template <typename Finished>
ModalWait PeekModalMessage(HWND owner, WPARAM idleKind, HWND loopWindow, Finished finished,
                           MSG* msg) {
  bool told = false;
  while (!PeekMessage(msg, 0, 0, 0, PM_NOREMOVE)) {
    if (owner && !told) {
      told = true;
      SendMessage(owner, WM_ENTERIDLE, idleKind, MAKELPARAM(loopWindow, 0));
      if (finished()) return ModalWait::kFinished;
    } else {
      WaitMessage();
    }
  }
  return msg->message == WM_QUIT ? ModalWait::kQuit : ModalWait::kMessage;
}

// Takes the message PeekModalMessage showed; false when it went away meanwhile.
inline bool TakeModalMessage(MSG* msg) {
  return PeekMessage(msg, 0, 0, 0, PM_REMOVE);
}

inline bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

inline bool IsKeyMessage(UINT message) {
  return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

}  // namespace w16
