#include "display/x11/X11Monitors.h"

// The standard headers come first: Xlibint.h defines min and max as macros.
#include <algorithm>
#include <cstring>
#include <utility>

#include <X11/Xlibint.h>
#include <X11/extensions/randrproto.h>

namespace w16 {

namespace {

static_assert(sizeof(xRRMonitorInfo) == sz_xRRMonitorInfo);

// More words than any real monitor list takes: 4,096 monitors of 1,000 outputs.
constexpr CARD32 kMaxReplyWords = 1u << 22;

// The version the server speaks, given the newest this code knows; {0, 0} without an answer.
// The display is locked.
std::pair<CARD32, CARD32> AskVersion(::Display* dpy, int opcode) {
  xRRQueryVersionReq* request = nullptr;
  GetReq(RRQueryVersion, request);
  request->reqType = CARD8(opcode);
  request->randrReqType = X_RRQueryVersion;
  request->majorVersion = 1;
  request->minorVersion = 5;
  xRRQueryVersionReply reply{};
  if (!_XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, xTrue)) return {0, 0};
  return {reply.majorVersion, reply.minorVersion};
}

// The display is locked.
std::vector<X11Monitor> AskMonitors(::Display* dpy, int opcode) {
  xRRGetMonitorsReq* request = nullptr;
  GetReq(RRGetMonitors, request);
  request->reqType = CARD8(opcode);
  request->randrReqType = X_RRGetMonitors;
  request->window = DefaultRootWindow(dpy);
  request->get_active = xTrue;
  xRRGetMonitorsReply reply{};
  if (!_XReply(dpy, reinterpret_cast<xReply*>(&reply), 0, xFalse)) return {};
  if (reply.length > kMaxReplyWords) {
    _XEatDataWords(dpy, reply.length);
    return {};
  }
  // Each monitor's record is followed by the ids of its outputs.
  std::vector<CARD32> words(reply.length);
  _XRead(dpy, reinterpret_cast<char*>(words.data()), long(reply.length) * 4);
  constexpr std::size_t kRecordWords = sz_xRRMonitorInfo / 4;
  std::vector<X11Monitor> monitors;
  std::size_t at = 0;
  for (CARD32 i = 0; i < reply.nmonitors && words.size() - at >= kRecordWords; ++i) {
    xRRMonitorInfo record;
    std::memcpy(&record, words.data() + at, sizeof record);
    at += kRecordWords + std::min<std::size_t>(record.noutput, words.size() - at - kRecordWords);
    monitors.push_back(X11Monitor{record.x, record.y, record.width, record.height});
  }
  return monitors;
}

}  // namespace

std::vector<X11Monitor> X11Monitors(::Display* dpy) {
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (!XQueryExtension(dpy, RANDR_NAME, &opcode, &firstEvent, &firstError)) return {};
  std::vector<X11Monitor> monitors;
  LockDisplay(dpy);
  const auto [major, minor] = AskVersion(dpy, opcode);
  if (major > 1 || (major == 1 && minor >= 5)) monitors = AskMonitors(dpy, opcode);
  UnlockDisplay(dpy);
  SyncHandle();
  return monitors;
}

}  // namespace w16
