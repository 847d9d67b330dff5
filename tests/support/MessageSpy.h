// Records every message USER delivers while it lives: sent ones before the window
// procedure runs (with their nesting depth) and posted ones as they are dispatched.
#pragma once

#include <w16/windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <w16/hooks.h>

class MessageSpy {
 public:
  MessageSpy();
  ~MessageSpy();
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;

  const std::vector<w16::HookedMessage>& All() const { return messages_; }
  void Clear() { messages_.clear(); }

  // The message numbers a window received, in order (all windows for 0).
  std::vector<UINT> Of(HWND hwnd) const;
  // The same, keeping only the listed messages.
  std::vector<UINT> Of(HWND hwnd, std::initializer_list<UINT> only) const;
  // (window, message) pairs of the listed messages, across all windows.
  std::vector<std::pair<HWND, UINT>> Sequence(std::initializer_list<UINT> only) const;
  int Count(HWND hwnd, UINT message) const;
  // The first recorded message of that window and number; nullptr when there is none.
  const w16::HookedMessage* First(HWND hwnd, UINT message) const;

 private:
  std::vector<w16::HookedMessage> messages_;
};
