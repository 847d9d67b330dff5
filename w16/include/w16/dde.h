// Dynamic Data Exchange: the messages by which two windows hold a conversation, and the
// layouts of what they hand each other.
//
// A client opens a conversation by sending WM_DDE_INITIATE to HWND_BROADCAST with
// MAKELONG(application atom, topic atom), an atom of 0 matching any. Every server that
// serves them answers while that send runs, with a sent WM_DDE_ACK from the window that
// will hold the conversation and atoms of its own, which the client deletes. From then on
// the two windows post to each other, and wParam is always the sender's window. Whoever
// receives an atom or a data block in a posted message deletes or frees it, or hands it on.
#pragma once

#include <w16/types.h>

#define WM_DDE_INITIATE 0x03E0   // lParam: MAKELONG(application atom, topic atom)
#define WM_DDE_TERMINATE 0x03E1  // lParam: 0; answered by a WM_DDE_TERMINATE
#define WM_DDE_ACK \
  0x03E4                       // lParam: the two atoms of the initiate it answers, else
                               // MAKELONG(status word as DDEACK, item atom)
#define WM_DDE_DATA 0x03E5     // lParam: MAKELONG(block with a DDEDATA head, item atom)
#define WM_DDE_REQUEST 0x03E6  // lParam: MAKELONG(clipboard format, item atom)

// The clipboard format of text: characters ending with a null.
#define CF_TEXT 1

// The status word of a WM_DDE_ACK that answers a request: fAck clear is a refusal.
typedef struct tagDDEACK {
  WORD bAppReturnCode : 8;  // the server's own reason
  WORD reserved : 6;
  WORD fBusy : 1;  // 0x4000: refused for being busy
  WORD fAck : 1;   // 0x8000: done
} DDEACK;

// The head of a WM_DDE_DATA block, in GlobalAlloc'ed memory (GMEM_DDESHARE): the status
// word, the clipboard format, then the data itself.
typedef struct tagDDEDATA {
  WORD unused : 12;
  WORD fResponse : 1;  // 0x1000: the answer to a WM_DDE_REQUEST
  WORD fRelease : 1;   // 0x2000: the receiver frees the block
  WORD reserved : 1;
  WORD fAckReq : 1;  // 0x8000: the receiver answers with a WM_DDE_ACK
  short cfFormat;
  BYTE Value[1];
} DDEDATA;
