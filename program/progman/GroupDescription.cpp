#include "progman/GroupDescription.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A place in one line that moves forward only, never past the line's end.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  // Moves n characters forward.
  void Skip(std::size_t n) { at_ = std::min(line_.size(), at_ + n); }
  // Moves to the next separator, or to the end of the line without one.
  void SkipTo(char separator) {
    const std::size_t found = line_.find(separator, at_);
    at_ = found == std::string_view::npos ? line_.size() : found;
  }
  // The text from here to the next separator (or the line's end); stays at the separator.
  std::string_view FieldTo(char separator) {
    const std::size_t start = at_;
    SkipTo(separator);
    return line_.substr(start, at_ - start);
  }
  // The text from here to the line's end.
  std::string_view Rest() const { return line_.substr(at_); }

 private:
  std::string_view line_;
  std::size_t at_ = 0;
};

// Copies a field into a record's text, cut to its size (never inside a character).
template <std::size_t N>
void CopyField(char (&destination)[N], std::string_view field) {
  lstrcpyn(destination, std::string(field).c_str(), int(N));
}

short ReadShort(std::string_view text) {
  return short(std::clamp(ReadNumber(text), SHRT_MIN, SHRT_MAX));
}

// Splits off the text up to the next CR LF, or all of it when there is none.
std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find(kLineEnd);
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + kLineEnd.size());
  return line;
}

// The item count of the group line: the third field, after two commas.
int ItemCount(std::string_view groupLine) {
  LineReader reader(groupLine);
  for (int comma = 0; comma < 2; ++comma) {
    if (reader.Rest().find(',') == std::string_view::npos) return 0;
    reader.SkipTo(',');
    reader.Skip(1);
  }
  return std::max(0, ReadNumber(reader.FieldTo(',')));
}

// One item line: "title","command line",directory,icon file,x,y,icon index,hot key,minimize.
ButtonRecord ReadItem(std::string_view line) {
  ButtonRecord record{};
  LineReader reader(line);
  reader.SkipTo('"');
  reader.Skip(1);
  CopyField(record.caption, reader.FieldTo('"'));
  reader.Skip(3);  // the closing quote, the comma and the opening quote
  CopyField(record.cmdline, reader.FieldTo('"'));
  reader.Skip(2);  // the closing quote and the comma
  CopyField(record.workdir, reader.FieldTo(','));
  reader.Skip(1);
  CopyField(record.iconfile, reader.FieldTo(','));
  for (int field = 0; field < 2; ++field) {  // the item's place in its group window
    reader.Skip(1);
    reader.SkipTo(',');
  }
  reader.Skip(1);
  record.iconidx = ReadShort(reader.FieldTo(','));
  reader.Skip(1);
  reader.SkipTo(',');  // the hot key
  reader.Skip(1);
  record.runmin = ReadShort(reader.Rest());
  return record;
}

}  // namespace

std::string_view DataText(const void* block, std::size_t size) {
  constexpr std::size_t kHead = 4;
  if (!block || size <= kHead) return {};
  const char* text = static_cast<const char*>(block) + kHead;
  const void* null = std::memchr(text, '\0', size - kHead);
  return {text, null ? std::size_t(static_cast<const char*>(null) - text) : size - kHead};
}

std::vector<std::string> GroupNames(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t end; (end = text.find(kLineEnd)) != std::string_view::npos;) {
    char name[kMaxGroupName + 1];
    CopyField(name, text.substr(0, end));
    names.emplace_back(name);
    text.remove_prefix(end + kLineEnd.size());
  }
  return names;
}

int ReadNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::strchr(" \t\n\v\f\r", text[at]) && text[at] != '\0') ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = std::min<long long>(value * 10 + (text[at] - '0'), 1LL + INT_MAX);
  }
  return int(std::clamp<long long>(negative ? -value : value, INT_MIN, INT_MAX));
}

std::vector<ButtonRecord> GroupItems(std::string_view text) {
  const int count = ItemCount(NextLine(text));
  std::vector<ButtonRecord> items;
  while (int(items.size()) < count && !text.empty()) items.push_back(ReadItem(NextLine(text)));
  return items;
}
