// Program Manager's DDE server, service and topic "PROGMAN", inside the process.
//
// Nothing exists until a program broadcasts its first WM_DDE_INITIATE: then a hidden
// top-level window starts listening, and each initiate it serves opens a conversation in
// a hidden window of its own, which takes the application menu of that moment and answers
// the requests of the item "PROGMAN" (the group list) and of a group's name (the group).
// Other items and formats are refused with a negative WM_DDE_ACK. A WM_DDE_TERMINATE is
// answered and ends the conversation with its window.
//
// A menu of a few hundred entries is read when it is first asked for and answered at once.
// A larger one is read on a few hundred entries at a time while the loop is idle, so that
// the asking window is drawn and takes input meanwhile; its requests are answered, in their
// order, once it is read.
#pragma once

namespace w16 {

// Makes the server start with the first initiate broadcast; cheap, reads nothing.
void ServeProgramManager();

}  // namespace w16
