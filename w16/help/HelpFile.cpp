#include "help/HelpFile.h"

#include <charconv>

#include "kernel/AsciiCase.h"
#include "kernel/TextLines.h"

namespace w16 {

namespace {

// The first blank-separated word of text; text keeps the rest, trimmed.
std::string_view TakeWord(std::string_view& text) {
  text = TrimBlanks(text);
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  text = TrimBlanks(text.substr(end));
  return word;
}

bool IsIdCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

bool IsTopicId(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id) {
    if (!IsIdCharacter(c)) return false;
  }
  return true;
}

std::optional<uint32_t> ParseContextNumber(std::string_view text) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A reference to a topic by id, checked when the whole file has been read.
struct TopicReference {
  int line;
  std::string id;
  std::optional<uint32_t> context;  // none: the .contents directive
};

}  // namespace

std::optional<size_t> HelpFile::TopicForContext(uint32_t context) const {
  const auto found = contexts_.find(context);
  if (found == contexts_.end()) return std::nullopt;
  return found->second;
}

std::optional<size_t> HelpFile::TopicById(std::string_view id) const {
  for (size_t i = 0; i < topics_.size(); ++i) {
    if (EqualIgnoringCase(topics_[i].id, id)) return i;
  }
  return std::nullopt;
}

std::variant<HelpFile, HelpParseError> HelpFile::Parse(std::string_view text) {
  HelpFile file;
  std::vector<TopicReference> references;
  bool inParagraph = false;  // the last text line continues the current paragraph
  int lineNumber = 0;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());

  while (!text.empty()) {
    ++lineNumber;
    std::string line(TakeLine(text));
    for (char& c : line) {
      if (c == '\t') c = ' ';
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        return HelpParseError{lineNumber, "control character"};
    }
    const std::string_view trimmed = TrimBlanks(line);
    if (!trimmed.empty() && trimmed.front() == ';') continue;

    if (line.size() >= 1 && line[0] == '.' && !(line.size() >= 2 && line[1] == '.')) {
      std::string_view rest = std::string_view(line).substr(1);
      const std::string_view directive = TakeWord(rest);
      inParagraph = false;
      if (directive == "title") {
        if (rest.empty()) return HelpParseError{lineNumber, "empty title"};
        file.title_ = std::string(rest);
      } else if (directive == "contents") {
        const std::string_view id = TakeWord(rest);
        if (!IsTopicId(id) || !rest.empty())
          return HelpParseError{lineNumber, "expected a topic id"};
        references.push_back({lineNumber, std::string(id), std::nullopt});
      } else if (directive == "context") {
        const std::optional<uint32_t> number = ParseContextNumber(TakeWord(rest));
        if (!number) return HelpParseError{lineNumber, "expected a context number"};
        const std::string_view id = TakeWord(rest);
        if (!IsTopicId(id) || !rest.empty())
          return HelpParseError{lineNumber, "expected a topic id"};
        if (file.contexts_.count(*number))
          return HelpParseError{lineNumber, "context number used twice"};
        file.contexts_[*number] = 0;  // the topic is filled in at the end
        references.push_back({lineNumber, std::string(id), number});
      } else if (directive == "topic") {
        const std::string_view id = TakeWord(rest);
        if (!IsTopicId(id)) return HelpParseError{lineNumber, "expected a topic id"};
        if (rest.empty()) return HelpParseError{lineNumber, "topic without a title"};
        if (file.TopicById(id)) return HelpParseError{lineNumber, "topic id used twice"};
        file.topics_.push_back(HelpTopic{std::string(id), std::string(rest), {}});
      } else {
        return HelpParseError{lineNumber, "unknown directive"};
      }
      continue;
    }

    std::string_view content = trimmed;
    if (line.size() >= 2 && line[0] == '.' && line[1] == '.')
      content = TrimBlanks(std::string_view(line).substr(1));
    if (content.empty()) {
      inParagraph = false;
      continue;
    }
    if (file.topics_.empty()) return HelpParseError{lineNumber, "text before the first topic"};
    std::vector<HelpParagraph>& paragraphs = file.topics_.back().paragraphs;
    const bool listItem = content.size() >= 2 && content[0] == '-' && content[1] == ' ';
    if (listItem) content = TrimBlanks(content.substr(2));
    if (inParagraph && !listItem) {
      paragraphs.back().text += ' ';
      paragraphs.back().text += content;
    } else {
      paragraphs.push_back(HelpParagraph{listItem, std::string(content)});
    }
    inParagraph = true;
  }

  if (file.topics_.empty()) return HelpParseError{lineNumber, "no topics"};
  for (const TopicReference& reference : references) {
    const std::optional<size_t> topic = file.TopicById(reference.id);
    if (!topic) return HelpParseError{reference.line, "no topic " + reference.id};
    if (reference.context)
      file.contexts_[*reference.context] = *topic;
    else
      file.contents_ = *topic;
  }
  return file;
}

}  // namespace w16
