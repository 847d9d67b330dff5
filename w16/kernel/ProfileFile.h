// The text of one profile (INI) file, line by line, with the lookups and edits of the
// private profile functions.
//
// Every line is kept exactly as read, with its own line end (LF, CR LF or a lone CR), so
// an edit changes only the lines it is about and the file keeps its comments, unknown
// lines and line ends. A section runs from its "[name]" line to the next one; in it,
// "key=value" lines hold the entries, lines starting with ';' are comments. Names match
// case-insensitively and the first of duplicates wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class ProfileFile {
 public:
  ProfileFile() = default;
  static ProfileFile Parse(std::string_view text);

  // The whole file as it goes to disk.
  std::string Text() const;

  // The entry's value without surrounding blanks and without one pair of matching outer
  // quotes; nullopt when the section or the key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;
  // The keys of the section's entries, in file order.
  std::vector<std::string> Keys(std::string_view section) const;

  // Whether an entry with these names and this value would read back as written: no line
  // breaks anywhere, no '=' in the key, no ']' in the section name, and a key that does
  // not look like a section line or a comment.
  static bool CanStore(std::string_view section, std::string_view key, std::string_view value);

  // Edits; each answers whether the text changed. The caller checks CanStore first.
  // A new key goes after the last entry of its section, a new section at the end.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes every entry of the key in the section.
  bool DeleteKey(std::string_view section, std::string_view key);
  // Removes every section of the name: its heading, its entries and its blank lines;
  // comments and unknown lines stay where they are.
  bool DeleteSection(std::string_view section);

 private:
  struct Line {
    std::string text;
    std::string end;
  };
  // Lines [first, last) of a section's body.
  struct Range {
    size_t heading;
    size_t first;
    size_t last;
  };

  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(const Range& range, std::string_view key) const;
  std::string LineEnd() const;
  void Insert(size_t index, std::string text);

  std::vector<Line> lines_;
};

}  // namespace w16
