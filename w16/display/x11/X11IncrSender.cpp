#include "display/x11/X11IncrSender.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "display/x11/X11ErrorTrap.h"

namespace w16 {

namespace {

// A property change request's own fields, in bytes, before its data.
constexpr std::size_t kChangePropertyHeader = 24;

}  // namespace

// The core protocol's request size, not the larger one of big requests: every requestor
// takes a piece of that size in one read, and a large text does not hold the server in one
// request.
X11IncrSender::X11IncrSender(::Display* display, const X11Atoms& atoms)
    : display_(display),
      atoms_(atoms),
      pieceSize_(std::size_t(XMaxRequestSize(display)) * 4 - kChangePropertyHeader) {}

void X11IncrSender::Start(::Window requestor, Atom property, Atom type,
                          std::shared_ptr<const std::string> text) {
  X11ErrorTrap trap(display_);  // the requestor may be gone already
  XSelectInput(display_, requestor, PropertyChangeMask | StructureNotifyMask);
  const long size = long(text->size());
  XChangeProperty(display_, requestor, property, atoms_.incr, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&size), 1);
  if (trap.Failed()) return;
  transfers_.push_back(Transfer{requestor, property, type, std::move(text), 0, Clock::now()});
}

// The last piece is followed by an empty one, which ends the transfer.
void X11IncrSender::SendPiece(Transfer& transfer) {
  const std::size_t length = std::min(pieceSize_, transfer.text->size() - transfer.sent);
  XChangeProperty(
      display_, transfer.requestor, transfer.property, transfer.type, 8, PropModeReplace,
      reinterpret_cast<const unsigned char*>(transfer.text->data() + transfer.sent), int(length));
  XFlush(display_);
  transfer.lastMove = Clock::now();
  if (length == 0)
    transfer.sent = transfer.text->size() + 1;  // done
  else
    transfer.sent += length;
}

bool X11IncrSender::OnPropertyNotify(const XPropertyEvent& notify) {
  if (notify.state != PropertyDelete) return false;
  for (std::size_t i = 0; i < transfers_.size(); ++i) {
    Transfer& transfer = transfers_[i];
    if (transfer.requestor != notify.window || transfer.property != notify.atom) continue;
    SendPiece(transfer);
    if (transfer.sent > transfer.text->size()) Forget(i);
    return true;
  }
  return false;
}

bool X11IncrSender::OnDestroyNotify(const XDestroyWindowEvent& destroyed) {
  bool known = false;
  for (std::size_t i = transfers_.size(); i-- > 0;) {
    if (transfers_[i].requestor != destroyed.window) continue;
    transfers_[i].requestor = None;  // nothing to deselect on a window that is gone
    Forget(i);
    known = true;
  }
  return known;
}

int X11IncrSender::CapWait(int timeoutMs) const {
  if (transfers_.empty()) return timeoutMs;
  const auto now = Clock::now();
  Clock::time_point first = Clock::time_point::max();
  for (const Transfer& transfer : transfers_) first = std::min(first, transfer.lastMove);
  const auto due = first + std::chrono::milliseconds(kStallMs);
  const int left =
      due <= now ? 0 : int(std::chrono::ceil<std::chrono::milliseconds>(due - now).count());
  return timeoutMs < 0 ? left : std::min(timeoutMs, left);
}

void X11IncrSender::ForgetStalled() {
  const auto stalledBefore = Clock::now() - std::chrono::milliseconds(kStallMs);
  for (std::size_t i = transfers_.size(); i-- > 0;)
    if (transfers_[i].lastMove <= stalledBefore) Forget(i);
}

// The requestor's window stops sending us its property changes once no transfer to it is
// left.
void X11IncrSender::Forget(std::size_t index) {
  const ::Window requestor = transfers_[index].requestor;
  transfers_.erase(transfers_.begin() + std::ptrdiff_t(index));
  if (requestor == None) return;
  for (const Transfer& other : transfers_)
    if (other.requestor == requestor) return;
  X11ErrorTrap trap(display_);
  XSelectInput(display_, requestor, NoEventMask);
}

}  // namespace w16
