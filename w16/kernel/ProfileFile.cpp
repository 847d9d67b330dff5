#include "kernel/ProfileFile.h"

#include "kernel/AsciiCase.h"
#include "kernel/TextLines.h"

#include <algorithm>
#include <cstring>

namespace w16 {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

// What one line is, with the names and the value it holds.
struct LineMeaning {
  enum Kind { kBlank, kComment, kHeading, kEntry, kOther } kind = kOther;
  std::string_view name;   // the section of a heading, the key of an entry
  std::string_view value;  // the raw text after '=' of an entry
};

// The order of the tests decides: ";a=1" is a comment although it has an '=', and "[a=b]" is a
// heading. The views in the result point into `line` and live no longer than its text.
LineMeaning Classify(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (text.empty()) return {LineMeaning::kBlank, {}, {}};
  if (text[0] == ';') return {LineMeaning::kComment, {}, {}};
  if (text[0] == '[') {
    const size_t close = text.find(']');
    // A '[' without a ']' is no heading and falls through, so "[a=1" is an entry with the key
    // "[a".
    if (close != std::string_view::npos)
      return {LineMeaning::kHeading, TrimBlanks(text.substr(1, close - 1)), {}};
  }
  // The first '=' splits the line: "a=b=c" has the key "a" and the value "b=c".
  const size_t equals = text.find('=');
  if (equals != std::string_view::npos)
    return {LineMeaning::kEntry, TrimBlanks(text.substr(0, equals)), text.substr(equals + 1)};
  return {LineMeaning::kOther, {}, {}};
}

std::string Unquote(std::string_view raw) {
  std::string_view value = TrimBlanks(raw);
  // The size test keeps a lone quote from counting as both ends of a pair. Blanks inside the
  // quotes survive, since trimming comes first: `" a "` gives " a " with its blanks.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// The length of the line end at the end of a line's text: CR LF, LF, CR or none.
size_t EndLength(std::string_view text) {
  // The pair is tested first; otherwise a CR LF line would count one byte and leave its CR in the
  // content.
  if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") return 2;
  return !text.empty() && (text.back() == '\n' || text.back() == '\r') ? 1 : 0;
}

// Where the line starting at `start` ends, its line end included: at LF, CR LF or a lone CR.
size_t LineEndAt(std::string_view text, size_t start) {
  const char* begin = text.data() + start;
  const size_t rest = text.size() - start;
  const void* lf = std::memchr(begin, '\n', rest);
  const size_t newline = lf ? size_t(static_cast<const char*>(lf) - begin) : rest;
  // The search for a CR stops at the LF, so a CR of a later line is not taken for this one's.
  const void* cr = std::memchr(begin, '\r', newline);
  if (cr == nullptr) return start + newline + (lf ? 1 : 0);
  const size_t ret = size_t(static_cast<const char*>(cr) - begin);
  // In "a\r\nb" the CR at 1 stands right before the LF at 2, so the line ends at 3. In "a\rb\n" it
  // does not, and the line ends at 2. Without an LF, `newline` is the end of the text, and testing
  // `lf` keeps a final CR from counting as two bytes.
  return start + ret + (ret + 1 == newline && lf ? 2 : 1);
}

// A value as written to the file: one that the reading would strip of a surrounding pair
// of quotes gets another pair, so that it reads back as it was stored.
std::string Stored(std::string_view value) {
  const std::string_view trimmed = TrimBlanks(value);
  const bool quoted = trimmed.size() >= 2 && (trimmed.front() == '"' || trimmed.front() == '\'') &&
                      trimmed.back() == trimmed.front();
  // `"abc"` is written as `""abc""`, from which Unquote takes only the outer pair. The untrimmed
  // value goes inside, so blanks around its own quotes are kept too.
  return quoted ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Whether a line may be a section's heading; only those need a closer look.
bool MayBeHeading(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i < line.size() && line[i] == '[';
}

}  // namespace

ProfileFile ProfileFile::Parse(std::string text) {
  ProfileFile file;
  file.buffer_ = std::move(text);
  // This view stays valid through the loop because nothing is appended to the buffer while
  // parsing.
  const std::string_view all = file.buffer_;
  size_t start = 0;
  while (start < all.size()) {
    const size_t end = LineEndAt(all, start);
    const Line line{uint32_t(start), uint32_t(end - start)};
    // Lines that cannot be headings keep the default kind and go into the body unclassified, which
    // spares large files the work.
    const LineMeaning meaning =
        MayBeHeading(all.substr(start, end - start)) ? Classify(file.Content(line)) : LineMeaning{};
    if (meaning.kind == LineMeaning::kHeading) {
      file.sections_[Lower(meaning.name)].push_back(file.blocks_.size());
      file.blocks_.push_back(Block{line, {}});
    } else {
      // There is always a last block: a new file starts with one that has no heading, and it takes
      // the lines before the first section.
      file.blocks_.back().body.push_back(line);
    }
    start = end;
  }
  return file;
}

std::string_view ProfileFile::TextOf(Line line) const {
  return std::string_view(buffer_).substr(line.start, line.size);
}

std::string_view ProfileFile::Content(Line line) const {
  const std::string_view text = TextOf(line);
  return text.substr(0, text.size() - EndLength(text));
}

// The buffer only grows, so existing places keep their text, but it may move: views from TextOf,
// Content or LineEnd must be copied or finished with before this call.
ProfileFile::Line ProfileFile::Append(std::string_view text) {
  const Line line{uint32_t(buffer_.size()), uint32_t(text.size())};
  buffer_.append(text);
  return line;
}

// Goes through the blocks rather than the buffer, which after edits also holds replaced and
// deleted lines and has new ones at its end.
std::string ProfileFile::Text() const {
  size_t size = 0;
  for (const Block& block : blocks_) {
    if (block.heading) size += block.heading->size;
    for (const Line line : block.body) size += line.size;
  }
  std::string text;
  text.reserve(size);
  for (const Block& block : blocks_) {
    if (block.heading) text += TextOf(*block.heading);
    for (const Line line : block.body) text += TextOf(line);
  }
  return text;
}

bool ProfileFile::HasText(std::string_view text) const {
  size_t at = 0;
  auto matches = [&](Line line) {
    const std::string_view piece = TextOf(line);
    // `at` moves only past text that matched, so it never exceeds the size, which compare would
    // answer with an exception. A text that ends too early compares unequal.
    if (text.compare(at, piece.size(), piece) != 0) return false;
    at += piece.size();
    return true;
  };
  for (const Block& block : blocks_) {
    if (block.heading && !matches(*block.heading)) return false;
    for (const Line line : block.body) {
      if (!matches(line)) return false;
    }
  }
  // Catches a text that starts with the whole file but goes on after it.
  return at == text.size();
}

std::optional<size_t> ProfileFile::FindSection(std::string_view section) const {
  const auto found = sections_.find(Lower(section));
  if (found == sections_.end() || found->second.empty()) return std::nullopt;
  // Only the first block of a name is searched: with "[a] x=1" followed by a second "[a] y=2", the
  // key y is not found.
  return found->second.front();
}

std::optional<size_t> ProfileFile::FindKey(const Block& block, std::string_view key) const {
  for (size_t i = 0; i < block.body.size(); ++i) {
    const LineMeaning entry = Classify(Content(block.body[i]));
    if (entry.kind == LineMeaning::kEntry && EqualIgnoringCase(entry.name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileFile::Value(std::string_view section,
                                              std::string_view key) const {
  const std::optional<size_t> block = FindSection(section);
  if (!block) return std::nullopt;
  const std::optional<size_t> line = FindKey(blocks_[*block], key);
  if (!line) return std::nullopt;
  return Unquote(Classify(Content(blocks_[*block].body[*line])).value);
}

bool ProfileFile::HasSection(std::string_view section) const {
  return FindSection(section).has_value();
}

std::vector<std::string> ProfileFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const std::optional<size_t> block = FindSection(section)) {
    for (const Line line : blocks_[*block].body) {
      const LineMeaning entry = Classify(Content(line));
      // Duplicate keys are listed as often as they occur.
      if (entry.kind == LineMeaning::kEntry) keys.emplace_back(entry.name);
    }
  }
  return keys;
}

bool ProfileFile::CanStore(std::string_view section, std::string_view key, std::string_view value) {
  for (std::string_view text : {section, key, value}) {
    if (text.find_first_of("\r\n") != std::string_view::npos) return false;
  }
  // Classify trims the line before looking at its first character, so the key is judged the same
  // way. A key "[k" with the value "]" would otherwise be written as "[k=]" and read as a heading.
  const std::string_view trimmedKey = TrimBlanks(key);
  return section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
         (trimmedKey.empty() || (trimmedKey[0] != '[' && trimmedKey[0] != ';'));
}

// The first line end of the file, which new lines take; LF in a file without one.
std::string_view ProfileFile::LineEnd() const {
  for (const Block& block : blocks_) {
    if (block.heading && EndLength(TextOf(*block.heading)) != 0) {
      const std::string_view text = TextOf(*block.heading);
      return text.substr(text.size() - EndLength(text));
    }
    for (const Line line : block.body) {
      const std::string_view text = TextOf(line);
      if (const size_t length = EndLength(text)) return text.substr(text.size() - length);
    }
  }
  return "\n";
}

// The pointer leads into the blocks and holds until a line or block is added; Append alone does
// not disturb it.
ProfileFile::Line* ProfileFile::LastLine() {
  for (size_t i = blocks_.size(); i-- > 0;) {
    Block& block = blocks_[i];
    if (!block.body.empty()) return &block.body.back();
    if (block.heading) return &*block.heading;
  }
  return nullptr;
}

void ProfileFile::EndLastLine() {
  Line* last = LastLine();
  if (last == nullptr || EndLength(TextOf(*last)) != 0) return;
  // Builds a separate string first, since both parts are views into the buffer that Append
  // changes.
  const std::string ended = std::string(TextOf(*last)) + std::string(LineEnd());
  *last = Append(ended);
}

// A removed line of the key that reads as the value comes back as it was written; any
// other entry is written plainly.
std::string ProfileFile::EntryText(std::string_view section, std::string_view key,
                                   std::string_view value) const {
  const auto deleted = deleted_.find(Lower(section));
  if (deleted != deleted_.end()) {
    for (const Line line : deleted->second) {
      const LineMeaning entry = Classify(Content(line));
      if (!EqualIgnoringCase(entry.name, key)) continue;
      // Compares what the line reads as, not its spelling: after `Name = "x y"` was removed,
      // writing x y to name restores that line, while writing z gives "name=z".
      if (Unquote(entry.value) == value) return std::string(Content(line));
      // Later duplicates are passed over, because only the first one was visible to readers.
      break;
    }
  }
  return std::string(key) + "=" + Stored(value);
}

bool ProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string end(LineEnd());
  const std::optional<size_t> found = FindSection(section);
  if (!found) {
    const Line* last = LastLine();
    const bool blankBefore =
        last == nullptr || Classify(Content(*last)).kind == LineMeaning::kBlank;
    EndLastLine();
    Block block;
    if (!blankBefore) blocks_.back().body.push_back(Append(end));
    block.heading = Append("[" + std::string(section) + "]" + end);
    block.body.push_back(Append(EntryText(section, key, value) + end));
    sections_[Lower(section)].push_back(blocks_.size());
    blocks_.push_back(std::move(block));
    return true;
  }
  Block& block = blocks_[*found];
  if (const std::optional<size_t> line = FindKey(block, key)) {
    // A line that already reads as the value stays as the user wrote it, quotes and all.
    if (Unquote(Classify(Content(block.body[*line])).value) == value) return false;
    const std::string_view text = TextOf(block.body[*line]);
    const std::string kept =
        std::string(Classify(Content(block.body[*line])).name) + "=" + Stored(value);
    if (Content(block.body[*line]) == kept) return false;
    block.body[*line] = Append(kept + std::string(text.substr(text.size() - EndLength(text))));
    return true;
  }
  size_t after = 0;  // the new entry's place in the body
  for (size_t i = 0; i < block.body.size(); ++i) {
    if (Classify(Content(block.body[i])).kind == LineMeaning::kEntry) after = i + 1;
  }
  Line& before = after == 0 ? *block.heading : block.body[after - 1];
  if (EndLength(TextOf(before)) == 0) before = Append(std::string(TextOf(before)) + end);
  const Line entry = Append(EntryText(section, key, value) + end);
  block.body.insert(block.body.begin() + std::ptrdiff_t(after), entry);
  return true;
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
  const std::optional<size_t> found = FindSection(section);
  if (!found) return false;
  std::vector<Line>& body = blocks_[*found].body;
  // Duplicates must go as well, or the next one would become the key's value.
  const auto kept = std::remove_if(body.begin(), body.end(), [&](Line line) {
    const LineMeaning entry = Classify(Content(line));
    return entry.kind == LineMeaning::kEntry && EqualIgnoringCase(entry.name, key);
  });
  if (kept == body.end()) return false;
  body.erase(kept, body.end());
  return true;
}

bool ProfileFile::DeleteSection(std::string_view section) {
  const auto found = sections_.find(Lower(section));
  // Deleting a missing section leaves the lines remembered from its earlier deletion alone.
  if (found == sections_.end()) return false;
  std::vector<Line>& removed = deleted_[found->first];
  removed.clear();
  for (const size_t index : found->second) {
    Block& block = blocks_[index];
    block.heading.reset();
    // No entry may stay in a block without a heading: once written and parsed again, it would
    // belong to the section before.
    std::erase_if(block.body, [&](Line line) {
      const LineMeaning::Kind kind = Classify(Content(line)).kind;
      if (kind == LineMeaning::kEntry) removed.push_back(line);
      return kind == LineMeaning::kEntry || kind == LineMeaning::kBlank;
    });
  }
  // Comes last, because `found` supplies both the name and the block list used above.
  sections_.erase(found);
  return true;
}

}  // namespace w16
