#include "Preprocessor.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Lexer.h"
#include "ScriptError.h"

namespace rc {

namespace {

constexpr int kMaxIncludeDepth = 16;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Readable(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The tokens of the directive line that starts at tokens[at] (the '#'), without the '#'.
std::vector<Token> DirectiveLine(const std::vector<Token>& tokens, std::size_t& at) {
  std::vector<Token> out;
  for (++at; tokens[at].kind != Token::Kind::kEnd && !tokens[at].startsLine; ++at) {
    out.push_back(tokens[at]);
  }
  return out;
}

}  // namespace

Preprocessor::Preprocessor(std::vector<std::string> includeDirs)
    : includeDirs_(std::move(includeDirs)) {}

std::vector<Token> Preprocessor::Run(const std::string& path) {
  if (!Readable(path)) throw ScriptError(path, 0, "cannot open the script");
  return RunText(ReadText(path), path);
}

std::vector<Token> Preprocessor::RunText(const std::string& text, const std::string& fileName) {
  out_.clear();
  conditions_.clear();
  ProcessText(text, fileName, 0);
  Token end;
  end.file = fileName;
  end.line = out_.empty() ? 1 : out_.back().line;
  out_.push_back(end);
  return std::move(out_);
}

bool Preprocessor::Skipping() const {
  for (const Condition& condition : conditions_) {
    if (!condition.kept) return true;
  }
  return false;
}

void Preprocessor::ProcessText(const std::string& text, const std::string& fileName, int depth) {
  const std::vector<Token> tokens = Lexer(text, fileName).Tokens();
  const std::size_t openConditions = conditions_.size();
  for (std::size_t at = 0; tokens[at].kind != Token::Kind::kEnd;) {
    if (tokens[at].startsLine && tokens[at].IsPunct("#")) {
      Directive(tokens, at, depth);
    } else {
      if (!Skipping()) {
        std::set<std::string> active;
        Expand(tokens[at], active);
      }
      ++at;
    }
  }
  if (conditions_.size() != openConditions) {
    throw ScriptError(fileName, conditions_.back().line, "#if without #endif");
  }
}

void Preprocessor::Directive(const std::vector<Token>& tokens, std::size_t& at, int depth) {
  const Token& hash = tokens[at];
  const std::vector<Token> line = DirectiveLine(tokens, at);
  if (line.empty() || line[0].kind != Token::Kind::kName) {
    throw ScriptError(hash.file, hash.line, "directive name expected after '#'");
  }
  const std::string& name = line[0].text;
  if (name == "ifdef" || name == "ifndef") {
    if (line.size() != 2 || line[1].kind != Token::Kind::kName) {
      throw ScriptError(hash.file, hash.line, "#" + name + " needs one name");
    }
    const bool defined = defines_.count(line[1].text) != 0;
    conditions_.push_back({name == "ifdef" ? defined : !defined, hash.line});
  } else if (name == "else") {
    if (conditions_.empty()) throw ScriptError(hash.file, hash.line, "#else without #if");
    conditions_.back().kept = !conditions_.back().kept;
  } else if (name == "endif") {
    if (conditions_.empty()) throw ScriptError(hash.file, hash.line, "#endif without #if");
    conditions_.pop_back();
  } else if (Skipping()) {
    return;
  } else if (name == "include") {
    Include(line, depth);
  } else if (name == "define") {
    Define(line);
  } else if (name == "undef") {
    if (line.size() != 2 || line[1].kind != Token::Kind::kName) {
      throw ScriptError(hash.file, hash.line, "#undef needs one name");
    }
    defines_.erase(line[1].text);
  } else if (name == "error") {
    std::string message = "#error";
    for (std::size_t i = 1; i < line.size(); ++i) message += " " + line[i].text;
    throw ScriptError(hash.file, hash.line, message);
  } else if (name != "pragma") {
    throw ScriptError(hash.file, hash.line, "unknown directive #" + name);
  }
}

void Preprocessor::Include(const std::vector<Token>& line, int depth) {
  const Token& directive = line[0];
  std::string name;
  bool quoted = false;
  if (line.size() == 2 && line[1].kind == Token::Kind::kString) {
    name = line[1].text;
    quoted = true;
  } else if (line.size() >= 3 && line[1].IsPunct("<") && line.back().IsPunct(">")) {
    for (std::size_t i = 2; i + 1 < line.size(); ++i) name += line[i].text;
  }
  if (name.empty()) {
    throw ScriptError(directive.file, directive.line, "#include needs \"file\" or <file>");
  }
  if (!quoted && (name == "windows.h" || name == "w16/windows.h")) return;
  if (depth + 1 > kMaxIncludeDepth) {
    throw ScriptError(directive.file, directive.line, "#include nested too deeply");
  }
  const std::string path = FindInclude(name, directive.file, quoted);
  if (path.empty()) {
    throw ScriptError(directive.file, directive.line, "cannot open include file '" + name + "'");
  }
  ProcessText(ReadText(path), path, depth + 1);
}

void Preprocessor::Define(const std::vector<Token>& line) {
  const Token& directive = line[0];
  if (line.size() < 2 || line[1].kind != Token::Kind::kName) {
    throw ScriptError(directive.file, directive.line, "#define needs a name");
  }
  if (line.size() > 2 && line[2].IsPunct("(") && !line[2].afterBlank) {
    throw ScriptError(directive.file, directive.line, "#define with parameters is not supported");
  }
  defines_[line[1].text] = std::vector<Token>(line.begin() + 2, line.end());
}

void Preprocessor::Expand(const Token& token, std::set<std::string>& active) {
  const auto it = token.kind == Token::Kind::kName ? defines_.find(token.text) : defines_.end();
  if (it == defines_.end() || active.count(token.text) != 0) {
    out_.push_back(token);
    out_.back().startsLine = false;
    return;
  }
  active.insert(token.text);
  for (Token replacement : it->second) {
    // An expanded value is reported where it is used.
    replacement.file = token.file;
    replacement.line = token.line;
    Expand(replacement, active);
  }
  active.erase(token.text);
}

std::string Preprocessor::FindInclude(const std::string& name, const std::string& fromFile,
                                      bool quoted) const {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (quoted) candidates.push_back(fs::path(fromFile).parent_path() / name);
  for (const std::string& dir : includeDirs_) candidates.push_back(fs::path(dir) / name);
  for (const fs::path& candidate : candidates) {
    if (Readable(candidate.string())) return candidate.string();
  }
  return {};
}

}  // namespace rc
