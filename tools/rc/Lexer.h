// Splits the text of a resource script or header into tokens: names, numbers (decimal or
// 0x hex, with an optional L or U suffix), double-quoted strings ("" or \" for a quote,
// \n \t \\ escapes) and punctuation; comments and blanks are dropped.
#pragma once

#include <string>
#include <vector>

#include "Token.h"

namespace rc {

class Lexer {
 public:
  Lexer(std::string text, std::string file);

  // Every token of the text, the last one of kind kEnd. Throws ScriptError on a character
  // that belongs to no token or on a string or comment left open.
  std::vector<Token> Tokens();

 private:
  char Peek(std::size_t ahead = 0) const;
  void SkipBlanksAndComments();
  Token Make(Token::Kind kind, std::string text) const;
  Token ReadName();
  Token ReadNumber();
  Token ReadString();

  std::string text_;
  std::string file_;
  std::size_t at_ = 0;
  int line_ = 1;
  bool lineStart_ = true;
  bool afterBlank_ = false;
};

}  // namespace rc
