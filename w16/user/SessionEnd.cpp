// WM_QUERYENDSESSION and WM_ENDSESSION to the top-level windows, and what follows them.
#include "user/SessionEnd.h"

#include <w16/headless.h>
#include <w16/kernel.h>

#include <cstdio>
#include <vector>

#include "user/MessageQueue.h"
#include "user/UserState.h"

namespace w16 {

namespace {

struct Session {
  bool asking = false;          // a round of WM_QUERYENDSESSION is under way
  bool outsideWaiting = false;  // the desktop session ended meanwhile
  bool ended = false;           // the loop was told to end
  bool logout = false;          // ExitWindows ended it: log out after the loop
};

Session& TheSession() {
  static Session session;
  return session;
}

// Asks the top-level windows, the topmost first, and tells each one asked the outcome.
// The asking stops at the first refusal unless every window must be asked.
bool AskTopLevelWindows(bool askEveryone) {
  Session& session = TheSession();
  session.asking = true;
  std::vector<HWND> asked;
  bool agreed = true;
  for (HWND hwnd : std::vector<HWND>(TopLevelWindows())) {
    if (!IsWindow(hwnd)) continue;
    asked.push_back(hwnd);
    if (!SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0)) {
      agreed = false;
      if (!askEveryone) break;
    }
  }
  for (HWND hwnd : asked)
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_ENDSESSION, agreed, 0);
  session.asking = false;
  return agreed;
}

void EndLoop(int exitCode) {
  TheSession().ended = true;
  PostQuitMessage(exitCode);
}

void TakeWaitingOutsideEnd() {
  Session& session = TheSession();
  if (!session.outsideWaiting) return;
  session.outsideWaiting = false;
  EndSessionFromOutside();
}

}  // namespace

void EndSessionFromOutside() {
  Session& session = TheSession();
  if (session.ended) return;
  if (session.asking) {
    session.outsideWaiting = true;
    return;
  }
  AskTopLevelWindows(true);
  // A program that could not finish its work for the end (save its settings, say) says so
  // with PostQuitMessage while it is told; that code is the process's exit status.
  EndLoop(PendingQuitCode().value_or(0));
}

void BeginNewSession() {
  TheSession() = Session{};
}

void RunLogoutCommand() {
  if (!TheSession().logout) return;
  char command[1024];
  const int length =
      GetPrivateProfileString("Session", "Logout", "", command, sizeof command, "W16.INI");
  if (length == 0) return;
  if (length >= int(sizeof command) - 1) {
    std::fprintf(stderr, "the logout command in W16.INI is too long to run\n");
    return;
  }
  const UINT started = WinExec(command, SW_SHOW);
  if (started <= 31)
    std::fprintf(stderr, "the logout command \"%s\" could not be started (error %u)\n", command,
                 started);
}

}  // namespace w16

using namespace w16;

BOOL ExitWindows(DWORD, UINT returnCode) {
  Session& session = TheSession();
  if (session.ended || session.asking) return FALSE;
  if (!AskTopLevelWindows(false)) {
    TakeWaitingOutsideEnd();
    return FALSE;
  }
  for (HWND hwnd : std::vector<HWND>(TopLevelWindows()))
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  session.logout = true;
  EndLoop(returnCode);
  return TRUE;
}
