// The private profile functions of KERNEL on top of the profile cache.
#include <w16/kernel/profile.h>

#include "kernel/DosPath.h"
#include "kernel/ProfileCache.h"
#include "kernel/Utf8.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kWinIni = "WIN.INI";

// The Unix path of a profile file name: a bare name in the Windows directory, anything
// else through the DOS namespace. Empty when there is no such place.
std::string FindProfilePath(const std::string& fileName) {
  if (fileName.find_first_of("\\/:") == std::string::npos)
    return w16::MatchPathIgnoringCase(w16::WindowsDirectory(), {fileName});
  return w16::UnixPathFromDos(fileName.c_str());
}

std::string ProfilePath(LPCSTR fileName) {
  if (fileName == nullptr || fileName[0] == '\0') return {};
  return w16::ProfileCache::Instance().PathOf(fileName, FindProfilePath);
}

// Copies text cut to the buffer on a character boundary and answers the bytes copied.
int CopyValue(std::string_view text, LPSTR buffer, int nSize) {
  return int(w16::CopyCut(buffer, size_t(nSize), text));
}

// Copies the keys as a list of null-terminated strings ending in a second null. A list
// that does not fit ends with its last string cut and the two nulls, and the answer is
// nSize - 2.
int CopyKeyList(const std::vector<std::string>& keys, LPSTR buffer, int nSize) {
  if (nSize < 2) {
    buffer[0] = '\0';
    return 0;
  }
  const size_t room = size_t(nSize) - 2;  // characters before the final two nulls
  size_t used = 0;
  for (const std::string& key : keys) {
    if (used + key.size() > room) {
      if (used < room) std::memcpy(buffer + used, key.data(), room - used);
      buffer[room] = '\0';
      buffer[room + 1] = '\0';
      return int(room);
    }
    std::memcpy(buffer + used, key.data(), key.size());
    used += key.size();
    buffer[used++] = '\0';
  }
  buffer[used] = '\0';
  return int(used);
}

std::string_view WithoutTrailingBlanks(LPCSTR text) {
  std::string_view view = text ? text : "";
  while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
  return view;
}

// The leading decimal number of a value after blanks and an optional sign, kept in 16
// bits as the UINT it is returned in.
UINT LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  UINT value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = UINT(value * 10 + UINT(text[i] - '0'));
  return negative ? UINT(-value) : value;
}

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int nSize, LPCSTR fileName) {
  if (buffer == nullptr || nSize <= 0) return 0;
  const std::string path = ProfilePath(fileName);
  const w16::ProfileFile* file =
      path.empty() || section == nullptr ? nullptr : w16::ProfileCache::Instance().Read(path);
  if (file != nullptr && key == nullptr && file->HasSection(section))
    return CopyKeyList(file->Keys(section), buffer, nSize);
  if (file != nullptr && key != nullptr) {
    if (const std::optional<std::string> value = file->Value(section, key))
      return CopyValue(*value, buffer, nSize);
  }
  return CopyValue(WithoutTrailingBlanks(defaultValue), buffer, nSize);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  const std::string path = ProfilePath(fileName);
  if (path.empty() || section == nullptr || key == nullptr) return UINT(defaultValue);
  const w16::ProfileFile* file = w16::ProfileCache::Instance().Read(path);
  const std::optional<std::string> value = file ? file->Value(section, key) : std::nullopt;
  return value ? LeadingNumber(*value) : UINT(defaultValue);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  w16::ProfileCache& cache = w16::ProfileCache::Instance();
  const std::string path = ProfilePath(fileName);
  if (path.empty()) return cache.Fail(fileName ? fileName : "", "no such place for a file");
  if (section == nullptr) return key == nullptr && value == nullptr && cache.Flush(path);
  if (!w16::ProfileFile::CanStore(section, key ? key : "", value ? value : ""))
    return cache.Fail(path, "the entry holds a line break or a character its place cannot");
  const std::string sectionName = section;
  if (key == nullptr) {
    return cache.Write(path,
                       [=](w16::ProfileFile& file) { return file.DeleteSection(sectionName); });
  }
  const std::string keyName = key;
  if (value == nullptr) {
    return cache.Write(
        path, [=](w16::ProfileFile& file) { return file.DeleteKey(sectionName, keyName); });
  }
  return cache.Write(path, [=, text = std::string(value)](w16::ProfileFile& file) {
    return file.SetValue(sectionName, keyName, text);
  });
}

int GetProfileError(LPSTR buffer, int nSize) {
  if (buffer == nullptr || nSize <= 0) return 0;
  return CopyValue(w16::ProfileCache::Instance().Problem(), buffer, nSize);
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int nSize) {
  return GetPrivateProfileString(section, key, defaultValue, buffer, nSize, kWinIni);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
  return GetPrivateProfileInt(section, key, defaultValue, kWinIni);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}
