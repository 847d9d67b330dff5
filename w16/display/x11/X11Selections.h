// The CLIPBOARD and PRIMARY selections: text the program offers to others, and text read
// from whichever program offers it. Texts are UTF-8. Large texts go both ways in pieces
// (INCR); a read is bounded in time and size, so that a faulty owner can neither hang nor
// exhaust the program.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "display/x11/X11Atoms.h"
#include "display/x11/X11IncrSender.h"

namespace w16 {

class X11Selections {
 public:
  // How long a read waits for the owner's answer, and for each piece of a large text.
  static constexpr int kAnswerTimeoutMs = 1000;
  // How long one paste may take in all, whatever targets it asks for, and the most it takes.
  static constexpr int kTransferTimeoutMs = 10000;
  static constexpr std::size_t kMaxTextBytes = std::size_t(16) << 20;

  X11Selections(::Display* display, const X11Atoms& atoms)
      : display_(display), atoms_(atoms), sender_(display, atoms) {}
  ~X11Selections();
  X11Selections(const X11Selections&) = delete;
  X11Selections& operator=(const X11Selections&) = delete;

  // Offers the text as the selection (XA_PRIMARY or the CLIPBOARD atom); an empty text
  // gives the selection up.
  void SetText(Atom selection, std::string text);
  // The selection's text: the program's own, or the owner's answer; empty when there is
  // none, no text, or no answer in time.
  std::string Text(Atom selection);

  // Answer other programs; false for events about anything else.
  bool OnSelectionRequest(const XSelectionRequestEvent& request);
  bool OnSelectionClear(const XSelectionClearEvent& clear);
  // The pieces of large texts sent to other programs.
  X11IncrSender& Sender() { return sender_; }

 private:
  using Deadline = std::chrono::steady_clock::time_point;

  std::shared_ptr<const std::string>& OwnText(Atom selection);
  ::Window Helper();
  bool WaitFor(int type, Deadline deadline, XEvent* event);
  static Deadline AnswerDue(Deadline end);
  bool TakeProperty(Atom* type, int* format, std::string* data);
  // The owner's text for the target; nothing when it refuses the target, empty when it
  // fails to deliver it by the end.
  std::optional<std::string> Fetch(Atom selection, Atom target, Deadline end);
  std::string FetchPieces(Deadline end);
  bool Answer(const XSelectionRequestEvent& request, Atom target, Atom property);

  ::Display* display_;
  const X11Atoms& atoms_;
  X11IncrSender sender_;
  ::Window helper_ = None;  // owns the selections and receives their answers; made at first use
  std::shared_ptr<const std::string> primary_;
  std::shared_ptr<const std::string> clipboard_;
};

// Text for the STRING target (ISO 8859-1): characters beyond it become '?'.
std::string Latin1OfUtf8(const std::string& text);
std::string Utf8OfLatin1(const std::string& text);

}  // namespace w16
