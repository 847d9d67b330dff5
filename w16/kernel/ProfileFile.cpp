#include "kernel/ProfileFile.h"

#include "kernel/AsciiCase.h"
#include "kernel/TextLines.h"

namespace w16 {
namespace {

// What one line is, with the names and the value it holds.
struct LineMeaning {
  enum Kind { kBlank, kComment, kHeading, kEntry, kOther } kind = kOther;
  std::string_view name;   // the section of a heading, the key of an entry
  std::string_view value;  // the raw text after '=' of an entry
};

LineMeaning Classify(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (text.empty()) return {LineMeaning::kBlank, {}, {}};
  if (text[0] == ';') return {LineMeaning::kComment, {}, {}};
  if (text[0] == '[') {
    const size_t close = text.find(']');
    if (close != std::string_view::npos)
      return {LineMeaning::kHeading, TrimBlanks(text.substr(1, close - 1)), {}};
  }
  const size_t equals = text.find('=');
  if (equals != std::string_view::npos)
    return {LineMeaning::kEntry, TrimBlanks(text.substr(0, equals)), text.substr(equals + 1)};
  return {LineMeaning::kOther, {}, {}};
}

std::string Unquote(std::string_view raw) {
  std::string_view value = TrimBlanks(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// A value as written to the file: one that the reading would strip of a surrounding pair
// of quotes gets another pair, so that it reads back as it was stored.
std::string Stored(std::string_view value) {
  const std::string_view trimmed = TrimBlanks(value);
  const bool quoted = trimmed.size() >= 2 && (trimmed.front() == '"' || trimmed.front() == '\'') &&
                      trimmed.back() == trimmed.front();
  return quoted ? "\"" + std::string(value) + "\"" : std::string(value);
}

}  // namespace

ProfileFile ProfileFile::Parse(std::string_view text) {
  ProfileFile file;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      file.lines_.push_back({std::string(text.substr(start)), ""});
      break;
    }
    const size_t endLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    file.lines_.push_back(
        {std::string(text.substr(start, end - start)), std::string(text.substr(end, endLength))});
    start = end + endLength;
  }
  return file;
}

std::string ProfileFile::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + line.end;
  return text;
}

std::optional<ProfileFile::Range> ProfileFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const LineMeaning heading = Classify(lines_[i].text);
    if (heading.kind != LineMeaning::kHeading || !EqualIgnoringCase(heading.name, section))
      continue;
    size_t last = i + 1;
    while (last < lines_.size() && Classify(lines_[last].text).kind != LineMeaning::kHeading)
      ++last;
    return Range{i, i + 1, last};
  }
  return std::nullopt;
}

std::optional<size_t> ProfileFile::FindKey(const Range& range, std::string_view key) const {
  for (size_t i = range.first; i < range.last; ++i) {
    const LineMeaning entry = Classify(lines_[i].text);
    if (entry.kind == LineMeaning::kEntry && EqualIgnoringCase(entry.name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileFile::Value(std::string_view section,
                                              std::string_view key) const {
  const std::optional<Range> range = FindSection(section);
  if (!range) return std::nullopt;
  const std::optional<size_t> line = FindKey(*range, key);
  if (!line) return std::nullopt;
  return Unquote(Classify(lines_[*line].text).value);
}

bool ProfileFile::HasSection(std::string_view section) const {
  return FindSection(section).has_value();
}

std::vector<std::string> ProfileFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const std::optional<Range> range = FindSection(section)) {
    for (size_t i = range->first; i < range->last; ++i) {
      const LineMeaning entry = Classify(lines_[i].text);
      if (entry.kind == LineMeaning::kEntry) keys.emplace_back(entry.name);
    }
  }
  return keys;
}

bool ProfileFile::CanStore(std::string_view section, std::string_view key, std::string_view value) {
  for (std::string_view text : {section, key, value}) {
    if (text.find_first_of("\r\n") != std::string_view::npos) return false;
  }
  const std::string_view trimmedKey = TrimBlanks(key);
  return section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
         (trimmedKey.empty() || (trimmedKey[0] != '[' && trimmedKey[0] != ';'));
}

std::string ProfileFile::LineEnd() const {
  for (const Line& line : lines_) {
    if (!line.end.empty()) return line.end;
  }
  return "\n";
}

void ProfileFile::Insert(size_t index, std::string text) {
  const std::string end = LineEnd();
  if (index > 0 && lines_[index - 1].end.empty()) lines_[index - 1].end = end;
  lines_.insert(lines_.begin() + index, Line{std::move(text), end});
}

bool ProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string entry = std::string(key) + "=" + Stored(value);
  const std::optional<Range> range = FindSection(section);
  if (!range) {
    if (!lines_.empty() && Classify(lines_.back().text).kind != LineMeaning::kBlank)
      Insert(lines_.size(), "");
    Insert(lines_.size(), "[" + std::string(section) + "]");
    Insert(lines_.size(), entry);
    return true;
  }
  if (const std::optional<size_t> line = FindKey(*range, key)) {
    // A line that already reads as the value stays as the user wrote it, quotes and all.
    if (Unquote(Classify(lines_[*line].text).value) == value) return false;
    const std::string kept =
        std::string(Classify(lines_[*line].text).name) + "=" + Stored(value);
    if (lines_[*line].text == kept) return false;
    lines_[*line].text = kept;
    return true;
  }
  size_t after = range->heading;
  for (size_t i = range->first; i < range->last; ++i) {
    if (Classify(lines_[i].text).kind == LineMeaning::kEntry) after = i;
  }
  Insert(after + 1, entry);
  return true;
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
  const std::optional<Range> range = FindSection(section);
  if (!range) return false;
  bool changed = false;
  for (size_t i = range->last; i-- > range->first;) {
    const LineMeaning entry = Classify(lines_[i].text);
    if (entry.kind == LineMeaning::kEntry && EqualIgnoringCase(entry.name, key)) {
      lines_.erase(lines_.begin() + i);
      changed = true;
    }
  }
  return changed;
}

bool ProfileFile::DeleteSection(std::string_view section) {
  bool changed = false;
  while (const std::optional<Range> range = FindSection(section)) {
    for (size_t i = range->last; i-- > range->heading;) {
      const LineMeaning::Kind kind = Classify(lines_[i].text).kind;
      if (kind == LineMeaning::kHeading || kind == LineMeaning::kEntry ||
          kind == LineMeaning::kBlank) {
        lines_.erase(lines_.begin() + i);
      }
    }
    changed = true;
  }
  return changed;
}

}  // namespace w16
