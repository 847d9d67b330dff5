// Reads the resources of a preprocessed script: pictures ("NAME ICON|BITMAP|CURSOR file")
// and dialog templates ("NAME DIALOG x, y, cx, cy", STYLE, CAPTION, FONT, CLASS, then the
// controls between BEGIN and END or braces), with each control statement's default styles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ResourceScript.h"
#include "Token.h"

namespace rc {

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens);

  // The script's resources. Throws ScriptError at the first fault; picture files are read
  // (relative to the script that names them) and must be XPM files.
  ResourceScript Parse();

 private:
  const Token& Peek() const { return tokens_[at_]; }
  const Token& Next();
  bool AcceptKeyword(const char* keyword);
  bool AcceptPunct(const char* punct);
  void ExpectPunct(const char* punct, const char* what);
  [[noreturn]] void Fail(const std::string& message) const;
  [[noreturn]] void FailAt(const Token& token, const std::string& message) const;

  Resource ParseResource();
  void ParsePicture(Resource& resource, const Token& typeToken);
  void ParseDialog(Dialog& dialog);
  // Which of the statements that change the dialog's style appeared.
  struct DialogStatements {
    bool style = false;
    bool caption = false;
  };
  bool ParseDialogStatement(Dialog& dialog, DialogStatements& given);
  DialogControl ParseControl();
  void SkipMemoryOptions();

  NameOrOrdinal ParseName(const char* what);
  std::string ParseString(const char* what);
  int64_t ParseExpression(const char* what);
  int64_t ParseSum(const char* what);
  int64_t ParseUnary(const char* what);
  uint32_t ParseStyle(uint32_t base, const char* what);
  int64_t ParseInRange(const char* what, int64_t low, int64_t high);
  uint16_t ParseWord(const char* what);
  int16_t ParseCoordinate(const char* what);
  void ParseRectangle(int16_t& x, int16_t& y, int16_t& cx, int16_t& cy);

  std::vector<Token> tokens_;
  std::size_t at_ = 0;
};

}  // namespace rc
