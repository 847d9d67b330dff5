// Posted messages, the quit flag, timers, and the GetMessage/PeekMessage loop around them.
#include "user/MessageQueue.h"

#include <algorithm>
#include <deque>
#include <vector>

#include <w16/dde.h>

#include "kernel/ProfileCache.h"
#include "user/DdeServers.h"
#include "user/FileDropSink.h"
#include "user/InputQueue.h"
#include "user/LoopCalls.h"
#include "user/Painting.h"
#include "user/UserState.h"
#include "user/WindowProcCall.h"

namespace w16 {

namespace {

struct Timer {
  HWND hwnd;
  UINT id;
  UINT interval;
  TIMERPROC proc;
  DWORD due;
};

struct Queue {
  std::deque<MSG> posted;
  bool quit = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  UINT nextTimerId = 1;
  POINT lastPoint{};
  DWORD lastTime = 0;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

// How long PeekMessage waits for the display when it finds nothing.
constexpr int kPeekWaitMs = 2;

bool TakePosted(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
  auto& posted = TheQueue().posted;
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (!MatchesFilter(it->hwnd, it->message, window, first, last)) continue;
    *msg = *it;
    if (remove) posted.erase(it);
    return true;
  }
  return false;
}

bool TakeQuit(MSG* msg, UINT first, UINT last, bool remove) {
  Queue& queue = TheQueue();
  // The quit message belongs to no window, so only the range filter applies to it.
  if (!queue.quit || !MatchesFilter(0, WM_QUIT, 0, first, last)) return false;
  *msg = MSG{0, WM_QUIT, WPARAM(queue.quitCode), 0, Screen().Now(), {}};
  msg->pt = Screen().KnownCursorPos();
  if (remove) queue.quit = false;
  return true;
}

bool TakePaint(MSG* msg, HWND window, UINT first, UINT last) {
  if (!MatchesFilter(window, WM_PAINT, window, first, last)) return false;
  Window* needing = WindowNeedingPaint(window);
  if (!needing) return false;
  *msg = MSG{needing->hwnd, WM_PAINT, 0, 0, Screen().Now(), {}};
  msg->pt = Screen().KnownCursorPos();
  return true;
}

bool TakeTimer(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
  const DWORD now = Screen().Now();
  for (Timer& timer : TheQueue().timers) {
    if (int32_t(now - timer.due) < 0) continue;
    if (!MatchesFilter(timer.hwnd, WM_TIMER, window, first, last)) continue;
    *msg = MSG{timer.hwnd, WM_TIMER, WPARAM(timer.id), LPARAM(timer.proc), now, {}};
    msg->pt = Screen().KnownCursorPos();
    if (remove) timer.due = now + timer.interval;
    return true;
  }
  return false;
}

bool TakeMessage(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
  PullDisplayEvents(0);
  bool found = TakePosted(msg, window, first, last, remove) || TakeQuit(msg, first, last, remove) ||
               TakeInputMessage(msg, window, first, last, remove) ||
               TakePaint(msg, window, first, last) || TakeTimer(msg, window, first, last, remove);
  if (found && remove) {
    SetLastMessagePosition(msg->pt, msg->time);
    ProfileCache::Instance().NextMessage();
  }
  return found;
}

// Milliseconds until the next timer that passes the filter is due; -1 without one.
int TimeToNextTimer(HWND window, UINT first, UINT last) {
  const DWORD now = Screen().Now();
  int wait = -1;
  for (const Timer& timer : TheQueue().timers) {
    if (!MatchesFilter(timer.hwnd, WM_TIMER, window, first, last)) continue;
    int left = std::max<int32_t>(0, int32_t(timer.due - now));
    if (wait < 0 || left < wait) wait = left;
  }
  return wait;
}

// Nothing to do: show what was drawn, write what was cached, do what waited for this, and
// sleep until the display has an event or the next timer is due. What the calls that waited
// posted is taken at once.
void WaitIdle(HWND window, UINT first, UINT last) {
  PresentDirtySurfaces();
  ProfileCache::Instance().NextMessage();
  FlushProfileCache();
  const std::size_t posted = TheQueue().posted.size();
  RunIdleCalls();
  PullDisplayEvents(TheQueue().posted.size() > posted ? 0 : TimeToNextTimer(window, first, last));
}

}  // namespace

bool MatchesFilter(HWND msgWindow, UINT message, HWND window, UINT first, UINT last) {
  if (window && msgWindow != window) return false;
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

void SetLastMessagePosition(POINT point, DWORD time) {
  TheQueue().lastPoint = point;
  TheQueue().lastTime = time;
}

void KillWindowTimers(HWND hwnd) {
  auto& timers = TheQueue().timers;
  std::erase_if(timers, [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
}

void ForgetPostedMessages(HWND hwnd) {
  std::erase_if(TheQueue().posted, [hwnd](const MSG& msg) {
    if (msg.hwnd != hwnd) return false;
    // No one else will ever see this drop's handle: free it here, or drops leak away.
    if (msg.message == WM_DROPFILES) ReleaseUndeliveredDrop(HDROP(msg.wParam));
    return true;
  });
}

bool HasPostedMessage(HWND hwnd, UINT message) {
  for (const MSG& msg : TheQueue().posted)
    if (msg.hwnd == hwnd && msg.message == message) return true;
  return false;
}

}  // namespace w16

using namespace w16;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    if (message == WM_DDE_INITIATE) StartDdeServers();
    std::vector<HWND> all = TopLevelWindows();
    for (HWND each : all)
      if (Window* window = WindowOf(each)) Send(window, message, wParam, lParam);
    return 0;
  }
  Window* window = WindowOf(hwnd);
  return window ? Send(window, message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND each : TopLevelWindows()) PostMessage(each, message, wParam, lParam);
    return TRUE;
  }
  if (hwnd && !WindowOf(hwnd)) return FALSE;
  MSG msg{hwnd, message, wParam, lParam, Screen().Now(), {}};
  msg.pt = Screen().KnownCursorPos();
  TheQueue().posted.push_back(msg);
  return TRUE;
}

BOOL PostAppMessage(HTASK, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessage(0, message, wParam, lParam);
}

namespace w16 {

std::optional<int> PendingQuitCode() {
  return TheQueue().quit ? std::optional<int>(TheQueue().quitCode) : std::nullopt;
}

}  // namespace w16

void PostQuitMessage(int exitCode) {
  TheQueue().quit = true;
  TheQueue().quitCode = exitCode;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterFirst, UINT filterLast) {
  User();
  while (!TakeMessage(msg, hwnd, filterFirst, filterLast, true))
    WaitIdle(hwnd, filterFirst, filterLast);
  return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterFirst, UINT filterLast, UINT remove) {
  User();
  const bool removing = (remove & PM_REMOVE) != 0;
  if (TakeMessage(msg, hwnd, filterFirst, filterLast, removing)) return TRUE;
  PresentDirtySurfaces();
  if (!PullDisplayEvents(kPeekWaitMs)) return FALSE;
  return TakeMessage(msg, hwnd, filterFirst, filterLast, removing);
}

void WaitMessage() {
  MSG msg;
  while (!TakeMessage(&msg, 0, 0, 0, false)) WaitIdle(0, 0, 0);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg->message == WM_TIMER && msg->lParam) {
    TIMERPROC proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  Window* window = WindowOf(msg->hwnd);
  if (!window) return 0;
  return CallWindow(window, msg->message, msg->wParam, msg->lParam, true);
}

DWORD GetMessagePos() {
  const POINT& point = TheQueue().lastPoint;
  return DWORD(MAKELONG(point.x, point.y));
}

LONG GetMessageTime() {
  return LONG(TheQueue().lastTime);
}

// Every message of this program comes from its own task, so no send is inter-task.
BOOL InSendMessage() {
  return FALSE;
}

DWORD GetTickCount() {
  return Screen().Now();
}

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !WindowOf(hwnd)) return 0;
  Queue& queue = TheQueue();
  const UINT interval = std::max<UINT>(elapse, 1);
  const DWORD due = Screen().Now() + interval;
  if (!hwnd) {
    id = queue.nextTimerId++;
    if (queue.nextTimerId == 0) queue.nextTimerId = 1;
  }
  for (Timer& timer : queue.timers) {
    if (timer.hwnd == hwnd && timer.id == id) {
      timer = Timer{hwnd, id, interval, proc, due};
      return hwnd ? (id ? id : 1) : id;
    }
  }
  queue.timers.push_back(Timer{hwnd, id, interval, proc, due});
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& timers = TheQueue().timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& timer) { return timer.hwnd == hwnd && timer.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}
