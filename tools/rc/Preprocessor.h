// The preprocessor of resource scripts: #include of a header that the program shares,
// object-like #define and #undef, #ifdef/#ifndef/#else/#endif, #error, and #pragma (ignored).
// Defined names are replaced in the tokens it hands on. An #include <windows.h> is taken
// as read: the window style names are built into the compiler.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Token.h"

namespace rc {

class Preprocessor {
 public:
  explicit Preprocessor(std::vector<std::string> includeDirs);

  // The tokens of the script at path after preprocessing, ending with a kEnd token.
  // Throws ScriptError on a malformed directive or a file that cannot be read.
  std::vector<Token> Run(const std::string& path);

  // The same for script text already in memory; includes are found beside fileName.
  std::vector<Token> RunText(const std::string& text, const std::string& fileName);

 private:
  void ProcessText(const std::string& text, const std::string& fileName, int depth);
  void Directive(const std::vector<Token>& tokens, std::size_t& at, int depth);
  void Include(const std::vector<Token>& line, int depth);
  void Define(const std::vector<Token>& line);
  void Expand(const Token& token, std::set<std::string>& active);
  std::string FindInclude(const std::string& name, const std::string& fromFile, bool quoted) const;
  bool Skipping() const;

  std::vector<std::string> includeDirs_;
  std::map<std::string, std::vector<Token>> defines_;
  struct Condition {
    bool kept;  // whether the lines up to its #else or #endif are kept
    int line;   // where it opened
  };
  std::vector<Condition> conditions_;
  std::vector<Token> out_;
};

}  // namespace rc
