// A help file: topics of word-wrapped text, one of them the contents, and the context
// numbers that programs ask for.
//
// The file is plain UTF-8 text (a byte-order mark at its start is skipped), read line by
// line (LF or CR LF line ends):
//
//   ; a comment: the whole line is ignored
//   .title Pelmora Help           the help window's caption (default "Help")
//   .contents INDEX               the contents topic (default: the first topic)
//   .context 1 CONFIGURE          context number 1 (decimal, 0 to 4294967295) shows CONFIGURE
//   .topic INDEX Pelmora Help Contents
//                                 starts the topic INDEX with its title; the lines up to the
//                                 next .topic are its text
//   Any other line                text of the current topic. Consecutive lines form one
//                                 paragraph; blank lines separate paragraphs.
//   - text                        starts a list item: a paragraph drawn with a bullet
//   ..text                        a text line that starts with one dot (".text")
//
// Topic ids are letters, digits, '_', '-' and '.', unique (compared case-insensitively);
// every topic has a title; context numbers are unique and name existing topics; the
// directives may come in any order. Tabs count as blanks; other control characters, an
// unknown directive, text before the first topic or a file without topics make the file
// invalid, and the parser says on which line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace w16 {

struct HelpParagraph {
  bool listItem = false;
  std::string text;  // the lines joined with single blanks

  bool operator==(const HelpParagraph&) const = default;
};

struct HelpTopic {
  std::string id;
  std::string title;
  std::vector<HelpParagraph> paragraphs;
};

struct HelpParseError {
  int line = 0;  // 1-based
  std::string reason;
};

class HelpFile {
 public:
  static std::variant<HelpFile, HelpParseError> Parse(std::string_view text);

  const std::string& Title() const { return title_; }
  // In file order; never empty.
  const std::vector<HelpTopic>& Topics() const { return topics_; }
  size_t ContentsIndex() const { return contents_; }
  std::optional<size_t> TopicForContext(uint32_t context) const;
  std::optional<size_t> TopicById(std::string_view id) const;

 private:
  std::string title_ = "Help";
  std::vector<HelpTopic> topics_;
  size_t contents_ = 0;
  std::map<uint32_t, size_t> contexts_;
};

}  // namespace w16
