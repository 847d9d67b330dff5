// Program Manager's DDE server, service and topic "PROGMAN", inside the process.
//
// Nothing exists until a program broadcasts its first WM_DDE_INITIATE: then a hidden
// top-level window starts listening, and each initiate it serves opens a conversation in
// a hidden window of its own, which reads the application menu at that moment and answers
// the requests of the item "PROGMAN" (the group list) and of a group's name (the group).
// Other items and formats are refused with a negative WM_DDE_ACK. A WM_DDE_TERMINATE is
// answered and ends the conversation with its window.
#pragma once

namespace w16 {

// Makes the server start with the first initiate broadcast; cheap, reads nothing.
void ServeProgramManager();

}  // namespace w16
