// Texts too large for one request go to their requestor in pieces, as the ICCCM's INCR
// transfers do: the size is announced first, and each piece is written once the requestor
// deleted the one before, from the event loop, which never waits for it. A transfer whose
// requestor goes away, or takes no piece for a while, is forgotten.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "display/x11/X11Atoms.h"

namespace w16 {

class X11IncrSender {
 public:
  static constexpr int kStallMs = 5000;

  X11IncrSender(::Display* display, const X11Atoms& atoms);
  X11IncrSender(const X11IncrSender&) = delete;
  X11IncrSender& operator=(const X11IncrSender&) = delete;

  // The largest text written to a property in one request.
  std::size_t PieceSize() const { return pieceSize_; }

  // Announces the text on the requestor's property; the pieces follow as it takes them.
  void Start(::Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> text);

  // The requestor deleted a piece, or its window went away; false for events about
  // anything else.
  bool OnPropertyNotify(const XPropertyEvent& notify);
  bool OnDestroyNotify(const XDestroyWindowEvent& destroyed);

  // How long an event wait may last so that a stalled transfer is forgotten in time:
  // timeoutMs (negative for no limit) when none is under way.
  int CapWait(int timeoutMs) const;
  void ForgetStalled();

 private:
  using Clock = std::chrono::steady_clock;
  struct Transfer {
    ::Window requestor;
    Atom property;
    Atom type;
    std::shared_ptr<const std::string> text;
    std::size_t sent;
    Clock::time_point lastMove;
  };

  void SendPiece(Transfer& transfer);
  void Forget(std::size_t index);

  ::Display* display_;
  const X11Atoms& atoms_;
  std::size_t pieceSize_;
  std::vector<Transfer> transfers_;
};

}  // namespace w16
