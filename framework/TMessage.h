// A window message as a response handler receives it.
#pragma once

#include <w16/windows.h>

struct TMessage {
  TMessage(HWND receiver, UINT message, WPARAM wParam, LPARAM lParam)
      : Receiver(receiver),
        Message(message),
        WParam(wParam),
        LParam(lParam),
        LP{LOWORD(lParam), HIWORD(lParam)},
        Result(0) {}

  HWND Receiver;
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
  // The two 16-bit words of LParam as the message arrived (a control's window and its
  // notification code in WM_COMMAND, a point's x and y in mouse messages).
  struct {
    WORD Lo;
    WORD Hi;
  } LP;
  // What the window procedure returns for the message.
  LRESULT Result;
};
