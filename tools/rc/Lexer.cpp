/*
 * Turns script text into a token list in one forward pass. Tokens alternates between skipping
 * blanks and reading one token, chosen by its first character, while the position, line number and
 * two layout flags are shared by the helpers. Make stamps the current line and flags on each
 * token, so later stages can report places and see where a line began. Errors end the pass with a
 * ScriptError.
 */
#include "Lexer.h"

#include <cctype>
#include <cstring>

#include "ScriptError.h"

namespace rc {

namespace {

bool IsNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c));
}

constexpr const char* kPunctuation = ",|(){}+-~#<>./*&!=";

}  // namespace

Lexer::Lexer(std::string text, std::string file) : text_(std::move(text)), file_(std::move(file)) {}

// Past the end this gives a null character, so looking ahead needs no bounds check. A null may
// also occur in the text itself, which is why end tests compare the position instead.
char Lexer::Peek(std::size_t ahead) const {
  return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
}

void Lexer::SkipBlanksAndComments() {
  const std::size_t start = at_;
  for (;;) {
    const char c = Peek();
    if (c == '\n') {
      ++line_;
      ++at_;
      lineStart_ = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++at_;
    } else if (c == '\\' && (Peek(1) == '\n' || (Peek(1) == '\r' && Peek(2) == '\n'))) {
      // lineStart_ is left alone here, so the token after the break does not count as starting a
      // line.
      at_ += Peek(1) == '\n' ? 2 : 3;  // a continued line stays one logical line
      ++line_;
    } else if (c == '/' && Peek(1) == '/') {
      while (at_ < text_.size() && Peek() != '\n') ++at_;
    } else if (c == '/' && Peek(1) == '*') {
      // An unclosed comment is reported where it opens, not at the end of the text. Newlines
      // inside it advance line_ but do not set lineStart_.
      const int startLine = line_;
      at_ += 2;
      while (at_ < text_.size() && !(Peek() == '*' && Peek(1) == '/')) {
        if (Peek() == '\n') ++line_;
        ++at_;
      }
      if (at_ >= text_.size()) throw ScriptError(file_, startLine, "comment is not closed");
      at_ += 2;
    } else {
      // Comments and continued lines count as blanks here, since they also move the position.
      afterBlank_ = at_ != start;
      return;
    }
  }
}

Token Lexer::Make(Token::Kind kind, std::string text) const {
  Token token;
  token.kind = kind;
  token.text = std::move(text);
  token.file = file_;
  token.line = line_;
  token.startsLine = lineStart_;
  token.afterBlank = afterBlank_;
  return token;
}

Token Lexer::ReadName() {
  const std::size_t start = at_;
  while (IsNameChar(Peek())) ++at_;
  return Make(Token::Kind::kName, text_.substr(start, at_ - start));
}

Token Lexer::ReadNumber() {
  const std::size_t start = at_;
  // A leading zero does not mean octal: 010 is ten.
  int base = 10;
  if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
    base = 16;
    at_ += 2;
  }
  // Hex digits are scanned even for a decimal number, so 12AB is refused whole instead of
  // splitting into a number and a name. A bare 0x leaves no digits and is refused too.
  const std::size_t digits = at_;
  while (std::isxdigit(static_cast<unsigned char>(Peek()))) ++at_;
  const std::string spelled = text_.substr(start, at_ - start);
  Token token = Make(Token::Kind::kNumber, spelled);
  if (at_ == digits) throw ScriptError(file_, line_, "malformed number '" + spelled + "'");
  uint64_t value = 0;
  for (std::size_t i = digits; i < at_; ++i) {
    const char c = char(std::tolower(static_cast<unsigned char>(text_[i])));
    const int digit = IsDigit(c) ? c - '0' : c - 'a' + 10;
    if (digit >= base) throw ScriptError(file_, line_, "malformed number '" + spelled + "'");
    value = value * base + digit;
    // Checked after every digit, so the 64-bit value cannot overflow however long the number is.
    if (value > 0xFFFFFFFFu)
      throw ScriptError(file_, line_, "number '" + spelled + "' is too large");
  }
  while (Peek() == 'L' || Peek() == 'l' || Peek() == 'U' || Peek() == 'u') ++at_;
  if (IsNameChar(Peek())) throw ScriptError(file_, line_, "malformed number '" + spelled + "'");
  token.number = int64_t(value);
  return token;
}

Token Lexer::ReadString() {
  // Made before the contents are read, so the token carries the flags and line of its opening
  // quote.
  Token token = Make(Token::Kind::kString, "");
  ++at_;  // the opening quote
  for (;;) {
    const char c = Peek();
    if (at_ >= text_.size() || c == '\n')
      throw ScriptError(file_, token.line, "string is not closed");
    ++at_;
    if (c == '"') {
      // A second quote directly after the first stands for one quote in the text: "a""b" yields
      // a"b.
      if (Peek() != '"') return token;
      token.text.push_back('"');
      ++at_;
    } else if (c == '\\') {
      const char escaped = Peek();
      ++at_;
      switch (escaped) {
        case 'n':
          token.text.push_back('\n');
          break;
        case 't':
          token.text.push_back('\t');
          break;
        case '\\':
          token.text.push_back('\\');
          break;
        case '"':
          token.text.push_back('"');
          break;
        default:
          throw ScriptError(file_, line_,
                            std::string("unknown escape '\\") + escaped + "' in string");
      }
    } else {
      token.text.push_back(c);
    }
  }
}

std::vector<Token> Lexer::Tokens() {
  std::vector<Token> tokens;
  for (;;) {
    SkipBlanksAndComments();
    if (at_ >= text_.size()) break;
    const char c = Peek();
    if (IsNameStart(c)) {
      tokens.push_back(ReadName());
    } else if (IsDigit(c)) {
      tokens.push_back(ReadNumber());
    } else if (c == '"') {
      tokens.push_back(ReadString());
    } else if (c != '\0' && std::strchr(kPunctuation, c) != nullptr) {
      tokens.push_back(Make(Token::Kind::kPunct, std::string(1, c)));
      ++at_;
    } else {
      throw ScriptError(file_, line_, std::string("unexpected character '") + c + "'");
    }
    // Cleared after each token; the next newline between tokens sets it again.
    lineStart_ = false;
  }
  tokens.push_back(Make(Token::Kind::kEnd, ""));
  return tokens;
}

}  // namespace rc
