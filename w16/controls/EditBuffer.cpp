#include "controls/EditBuffer.h"

#include <algorithm>

#include "kernel/Utf8.h"

namespace w16 {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

void EditBuffer::SetText(const std::string& text) {
  text_ = text;
  caret_ = anchor_ = 0;
}

std::size_t EditBuffer::Boundary(std::size_t at) const {
  at = std::min(at, text_.size());
  while (!IsCharBoundary(text_, at)) --at;
  return at;
}

void EditBuffer::Select(std::size_t anchor, std::size_t caret) {
  anchor_ = Boundary(anchor);
  caret_ = Boundary(caret);
}

void EditBuffer::MoveCaret(std::size_t to, bool extend) {
  caret_ = Boundary(to);
  if (!extend) anchor_ = caret_;
}

std::size_t EditBuffer::CharLeft(std::size_t from) const {
  return PreviousCharBoundary(text_, from);
}

std::size_t EditBuffer::CharRight(std::size_t from) const {
  return NextCharBoundary(text_, from);
}

bool EditBuffer::ReplaceSelection(const std::string& text) {
  const std::size_t start = SelStart();
  text_.erase(start, SelEnd() - start);
  const std::size_t room = text_.size() < limit_ ? limit_ - text_.size() : 0;
  const std::size_t taken = CutLength(text, room);
  text_.insert(start, text, 0, taken);
  // Bytes that are no UTF-8 may make a character with what follows them: the caret goes
  // before it then.
  caret_ = anchor_ = Boundary(start + taken);
  return taken == text.size();
}

bool EditBuffer::DeleteBackward() {
  if (!HasSelection()) {
    if (caret_ == 0) return false;
    anchor_ = CharLeft(caret_);
  }
  ReplaceSelection({});
  return true;
}

bool EditBuffer::DeleteForward() {
  if (!HasSelection()) {
    if (caret_ >= text_.size()) return false;
    anchor_ = CharRight(caret_);
  }
  ReplaceSelection({});
  return true;
}

std::size_t EditBuffer::WordLeft(std::size_t from) const {
  from = std::min(from, text_.size());
  while (from > 0 && IsBlank(text_[from - 1])) --from;
  while (from > 0 && !IsBlank(text_[from - 1])) --from;
  return from;
}

std::size_t EditBuffer::WordRight(std::size_t from) const {
  from = std::min(from, text_.size());
  while (from < text_.size() && !IsBlank(text_[from])) ++from;
  while (from < text_.size() && IsBlank(text_[from])) ++from;
  return from;
}

}  // namespace w16
