// The CLIPBOARD and PRIMARY selections: text the program offers to others, and text read
// from whichever program offers it. Texts are UTF-8.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "display/X11Atoms.h"

namespace w16 {

class X11Selections {
 public:
  // How long a read waits for the owner's answer.
  static constexpr int kAnswerTimeoutMs = 1000;

  X11Selections(::Display* display, const X11Atoms& atoms) : display_(display), atoms_(atoms) {}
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

 private:
  std::string& OwnText(Atom selection);
  ::Window Helper();
  bool WaitForAnswer(XEvent* answer);
  std::string Fetch(Atom selection, Atom target);
  bool Answer(const XSelectionRequestEvent& request, Atom target, Atom property);

  ::Display* display_;
  const X11Atoms& atoms_;
  ::Window helper_ = None;  // owns the selections and receives their answers; made at first use
  std::string primary_;
  std::string clipboard_;
};

// Text for the STRING target (ISO 8859-1): characters beyond it become '?'.
std::string Latin1OfUtf8(const std::string& text);
std::string Utf8OfLatin1(const std::string& text);

}  // namespace w16
