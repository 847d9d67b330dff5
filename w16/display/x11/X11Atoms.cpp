#include "display/x11/X11Atoms.h"

#include <array>
#include <cstring>

namespace w16 {

X11Atoms X11Atoms::Intern(::Display* display) {
  // In the order of the members.
  static const char* const kNames[] = {"WM_PROTOCOLS",
                                       "WM_DELETE_WINDOW",
                                       "WM_STATE",
                                       "_NET_WM_PING",
                                       "_NET_WM_PID",
                                       "_NET_WM_NAME",
                                       "_NET_WM_STATE",
                                       "_NET_WM_STATE_ABOVE",
                                       "_NET_WM_WINDOW_TYPE",
                                       "_NET_WM_WINDOW_TYPE_NORMAL",
                                       "_NET_WM_WINDOW_TYPE_DIALOG",
                                       "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                                       "_NET_ACTIVE_WINDOW",
                                       "_NET_SUPPORTING_WM_CHECK",
                                       "_NET_CLIENT_LIST",
                                       "_MOTIF_WM_HINTS",
                                       "UTF8_STRING",
                                       "XdndAware",
                                       "XdndEnter",
                                       "XdndPosition",
                                       "XdndStatus",
                                       "XdndLeave",
                                       "XdndDrop",
                                       "XdndFinished",
                                       "XdndSelection",
                                       "XdndTypeList",
                                       "XdndActionCopy",
                                       "text/uri-list",
                                       "CLIPBOARD",
                                       "TARGETS",
                                       "TEXT",
                                       "text/plain;charset=utf-8",
                                       "INCR",
                                       "W16_SELECTION",
                                       "WM_TAKE_FOCUS",
                                       "_NET_WM_WINDOW_TYPE_UTILITY",
                                       "_NET_WM_STATE_SKIP_TASKBAR",
                                       "_NET_WM_STATE_SKIP_PAGER"};
  constexpr int kCount = int(sizeof kNames / sizeof kNames[0]);
  static_assert(sizeof(X11Atoms) == kCount * sizeof(Atom));
  std::array<Atom, kCount> atoms{};
  XInternAtoms(display, const_cast<char**>(kNames), kCount, False, atoms.data());
  X11Atoms result;
  std::memcpy(&result, atoms.data(), sizeof result);
  return result;
}

}  // namespace w16
