// Profile files come from anywhere: hand edits, other programs, broken disks. The reader
// must keep every byte it does not change and find what it writes.
#include "kernel/ProfileFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool HasOuterBlanks(const std::string& text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// What the reader would take off a value: blanks around it, one pair of outer quotes.
bool ReadsBackUnchanged(const std::string& value) {
  if (HasOuterBlanks(value)) return false;
  return value.size() < 2 ||
         !((value.front() == '"' || value.front() == '\'') && value.back() == value.front());
}

std::map<std::string, std::optional<std::string>> Snapshot(const w16::ProfileFile& file,
                                                           const std::string& section) {
  std::map<std::string, std::optional<std::string>> values;
  for (const std::string& key : file.Keys(section)) values[key] = file.Value(section, key);
  return values;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(16);
  const std::string key = input.ConsumeRandomLengthString(16);
  const std::string value = input.ConsumeRandomLengthString(32);
  const std::string other = input.ConsumeRandomLengthString(16);
  const int edit = input.ConsumeIntegralInRange(0, 3);
  const std::string text = input.ConsumeRemainingBytesAsString();

  w16::ProfileFile file = w16::ProfileFile::Parse(text);
  Check(file.Text() == text);
  for (const std::string& listed : file.Keys(section))
    Check(file.Value(section, listed).has_value());

  if (!w16::ProfileFile::CanStore(section, key, value) || HasOuterBlanks(section) ||
      HasOuterBlanks(key) || !ReadsBackUnchanged(value))
    return 0;
  const bool otherIsApart = !SameIgnoringCase(other, section);
  const auto otherBefore = Snapshot(file, other);

  switch (edit) {
    case 0:
      file.SetValue(section, key, value);
      Check(file.Value(section, key) == value);
      break;
    case 1:
      file.DeleteKey(section, key);
      Check(!file.Value(section, key));
      break;
    case 2:
      file.DeleteSection(section);
      Check(!file.HasSection(section));
      break;
    default:  // a save: the section erased and the key written into it anew
      file.DeleteSection(section);
      file.SetValue(section, key, value);
      Check(file.Value(section, key) == value);
      break;
  }
  const w16::ProfileFile again = w16::ProfileFile::Parse(file.Text());
  Check(again.Text() == file.Text());
  Check(again.Value(section, key) == file.Value(section, key));
  if (otherIsApart) Check(Snapshot(again, other) == otherBefore);
  return 0;
}
