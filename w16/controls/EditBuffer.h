// The text of a single-line edit field with its selection: what the keys and messages do to
// it, without any drawing. The caret and the selection's ends stand on character boundaries
// of the UTF-8 text, so that nothing moves, selects, deletes or cuts half a character.
#pragma once

#include <cstddef>
#include <string>

namespace w16 {

class EditBuffer {
 public:
  static constexpr std::size_t kDefaultLimit = 30000;

  const std::string& Text() const { return text_; }
  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  std::size_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  std::size_t SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelectedText() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }
  std::size_t Limit() const { return limit_; }

  // The whole text, caret at its start (a set text is not cut to the limit).
  void SetText(const std::string& text);
  void SetLimit(std::size_t limit) { limit_ = limit; }
  // Selects from anchor to caret, each clamped to the text and to the start of the character
  // it falls in.
  void Select(std::size_t anchor, std::size_t caret);
  // Moves the caret; with extend the anchor stays, so the selection grows or shrinks.
  void MoveCaret(std::size_t to, bool extend);
  // Where Left and Right go: the start of the character before or after the caret.
  std::size_t CharLeft(std::size_t from) const;
  std::size_t CharRight(std::size_t from) const;
  // Replaces the selection; whole characters that would pass the limit are left out. False
  // when something was left out.
  bool ReplaceSelection(const std::string& text);
  // Backspace and Delete: the selection, else the character before or after the caret.
  // False when there was nothing to delete.
  bool DeleteBackward();
  bool DeleteForward();

  // Where Ctrl+Left and Ctrl+Right go: the start of the word before, or of the next word.
  std::size_t WordLeft(std::size_t from) const;
  std::size_t WordRight(std::size_t from) const;

 private:
  // The start of the character that at falls in.
  std::size_t Boundary(std::size_t at) const;

  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::size_t limit_ = kDefaultLimit;
};

}  // namespace w16
