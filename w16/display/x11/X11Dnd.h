// Files dropped from other programs (XDND, versions 3 to 5): the display's windows accept
// a drag that offers a text/uri-list, fetch the list at the drop and answer the source.
#pragma once

#include <X11/Xlib.h>

#include <w16/types.h>

#include <string>
#include <vector>

#include "display/x11/X11Atoms.h"

namespace w16 {

class X11Dnd {
 public:
  static constexpr long kVersion = 5;

  X11Dnd(::Display* display, const X11Atoms& atoms) : display_(display), atoms_(atoms) {}

  // Says that the window takes drops.
  void MakeAware(::Window window) const;

  // Takes a client message of the protocol; false for any other message.
  bool OnClientMessage(const XClientMessageEvent& message);

  // Takes the answer to the request for the dropped list; true, with the local files and the
  // drop's point on the screen, when a drop on target is complete. False for any other
  // selection, and for a drop that carried no local file.
  bool OnSelectionNotify(const XSelectionEvent& notify, ::Window* target,
                         std::vector<std::string>* files, POINT* point);

 private:
  struct Drag {
    ::Window source = None;
    ::Window target = None;
    long version = 0;
    bool offersUris = false;
    POINT point{};
  };

  bool OffersUris(const XClientMessageEvent& enter) const;
  void OnPosition(const XClientMessageEvent& message);
  void OnDrop(const XClientMessageEvent& message);
  void Finish(bool accepted);
  void Send(::Window to, Atom type, long l1, long l2, long l3, long l4) const;

  ::Display* display_;
  const X11Atoms& atoms_;
  Drag drag_;
};

}  // namespace w16
