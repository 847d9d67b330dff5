#include "support/MessageSpy.h"

#include <algorithm>

MessageSpy::MessageSpy() {
  w16::SetMessageHook([this](const w16::HookedMessage& message) { messages_.push_back(message); });
}

MessageSpy::~MessageSpy() {
  w16::SetMessageHook({});
}

std::vector<UINT> MessageSpy::Of(HWND hwnd) const {
  std::vector<UINT> numbers;
  for (const auto& message : messages_)
    if (!hwnd || message.hwnd == hwnd) numbers.push_back(message.message);
  return numbers;
}

std::vector<UINT> MessageSpy::Of(HWND hwnd, std::initializer_list<UINT> only) const {
  std::vector<UINT> numbers;
  for (UINT number : Of(hwnd))
    if (std::find(only.begin(), only.end(), number) != only.end()) numbers.push_back(number);
  return numbers;
}

std::vector<std::pair<HWND, UINT>> MessageSpy::Sequence(std::initializer_list<UINT> only) const {
  std::vector<std::pair<HWND, UINT>> sequence;
  for (const auto& message : messages_)
    if (std::find(only.begin(), only.end(), message.message) != only.end())
      sequence.emplace_back(message.hwnd, message.message);
  return sequence;
}

int MessageSpy::Count(HWND hwnd, UINT message) const {
  return int(std::count_if(messages_.begin(), messages_.end(), [&](const w16::HookedMessage& each) {
    return each.hwnd == hwnd && each.message == message;
  }));
}

const w16::HookedMessage* MessageSpy::First(HWND hwnd, UINT message) const {
  for (const auto& each : messages_)
    if (each.hwnd == hwnd && each.message == message) return &each;
  return nullptr;
}
