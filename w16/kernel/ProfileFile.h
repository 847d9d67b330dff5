// The text of one profile (INI) file, line by line, with the lookups and edits of the
// private profile functions.
//
// Every line is kept exactly as read, with its own line end (LF, CR LF or a lone CR), so
// an edit changes only the lines it is about and the file keeps its comments, unknown
// lines and line ends. A section runs from its "[name]" line to the next one; in it,
// "key=value" lines hold the entries, lines starting with ';' are comments. Names match
// case-insensitively and the first of duplicates wins.
//
// Files can be large (tens of megabytes of short lines), so the text is held once, in
// one buffer, and a line is only its place in that buffer; sections are indexed by name,
// so a lookup reads only the lines of its own section.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace w16 {

class ProfileFile {
 public:
  // The largest text a file may have: a line's place in the buffer takes 32 bits.
  static constexpr size_t kMaxSize = size_t(1) << 30;

  ProfileFile() = default;
  // The text must be at most kMaxSize bytes.
  static ProfileFile Parse(std::string text);

  // The whole file as it goes to disk.
  std::string Text() const;
  // Whether Text() would be this text, without making it.
  bool HasText(std::string_view text) const;
  // The bytes held for the file; edits add to it until the file is parsed again.
  size_t HeldSize() const { return buffer_.size(); }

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
  // comments and unknown lines stay where they are. A key written into the section again
  // with a value that its removed line reads as gets that line back, so that a section
  // saved by erasing and writing it anew keeps the entries as the user wrote them.
  bool DeleteSection(std::string_view section);

 private:
  // A line's text and line end, as a place in the buffer.
  struct Line {
    uint32_t start = 0;
    uint32_t size = 0;
  };
  // A heading with the lines up to the next heading. The first block holds the lines
  // before any heading; the block of an erased section has lost its heading, and what is
  // left of it belongs to the section before it.
  struct Block {
    std::optional<Line> heading;
    std::vector<Line> body;
  };

  std::string_view TextOf(Line line) const;
  // The line without its line end.
  std::string_view Content(Line line) const;
  Line Append(std::string_view text);
  // The text of a new entry, without its line end.
  std::string EntryText(std::string_view section, std::string_view key,
                        std::string_view value) const;
  std::optional<size_t> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(const Block& block, std::string_view key) const;
  std::string_view LineEnd() const;
  // The last line of the file, when it has one.
  Line* LastLine();
  // Gives the file's last line a line end when it has none, since a line follows it now.
  void EndLastLine();

  std::string buffer_;
  std::vector<Block> blocks_{Block{}};
  // Lower-cased section names and the blocks that carry them, in file order.
  std::unordered_map<std::string, std::vector<size_t>> sections_;
  // The entries that the last deletion of each section removed, by lower-cased name.
  std::unordered_map<std::string, std::vector<Line>> deleted_;
};

}  // namespace w16
