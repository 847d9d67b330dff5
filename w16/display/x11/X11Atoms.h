// The X atoms the display speaks, interned together in one round trip.
#pragma once

#include <X11/Xlib.h>

namespace w16 {

struct X11Atoms {
  Atom wmProtocols, wmDeleteWindow, wmState, netWmPing, netWmPid, netWmName, netWmState,
      netWmStateAbove, netWmWindowType, netWmWindowTypeNormal, netWmWindowTypeDialog,
      netWmWindowTypePopupMenu, netActiveWindow, netSupportingWmCheck, netClientList, motifWmHints,
      utf8String, xdndAware, xdndEnter, xdndPosition, xdndStatus, xdndLeave, xdndDrop, xdndFinished,
      xdndSelection, xdndTypeList, xdndActionCopy, uriList, clipboard, targets, text, textPlainUtf8,
      incr, selectionData, wmTakeFocus, netWmWindowTypeUtility, netWmStateSkipTaskbar,
      netWmStateSkipPager;

  // Interns them all; each name is created on the server if it is new.
  static X11Atoms Intern(::Display* display);
};

}  // namespace w16
