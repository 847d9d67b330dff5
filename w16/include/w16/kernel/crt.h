// The run-time helpers of the 16-bit C run time that the program uses: splitting a path,
// changing the current drive and directory, decimal conversion and formatted output.
#pragma once

#include <w16/types.h>

#include <stdlib.h>  // atoi: leading blanks, an optional sign, then the digits

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Buffer sizes for a path and its parts, the terminating null included: the long file
// names of later Windows run times, not DOS's 8.3.
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// Splits a path into the drive ("C:", only when the second character is a colon), the
// directory (through the last '\' or '/', with that separator), the file name and the
// extension (from the last dot of the name), each cut to its buffer size above. A part that is not
// there comes back empty; any output may be NULL.
void _splitpath(LPCSTR path, LPSTR drive, LPSTR dir, LPSTR fname, LPSTR ext);

// Makes drive number `drive` (1 = A:, 3 = C:) current; 0 on success, -1 when there is no
// such drive.
int _chdrive(int drive);

// Makes the directory current on its drive (the current drive when the path names none);
// the current drive stays. 0 on success, -1 when the directory does not exist.
int _chdir(LPCSTR path);

// The current drive's number (1 = A:, 3 = C:).
int _getdrive();

// Copies the current drive and directory ("C:\USR\BIN") into the buffer of maxlen
// characters and answers it; NULL when it does not fit.
LPSTR _getcwd(LPSTR buffer, int maxlen);

namespace w16 {

// One argument of wsprintf as it was passed: an integer, with the width and signedness of
// its own type, or a string.
class FormatArgument {
 public:
  enum Kind { kNone, kInteger, kText };

  FormatArgument() = default;
  template <std::integral T>
  FormatArgument(T value)
      : kind_(kInteger),
        bits_(sizeof(T) * 8),
        signed_(std::is_signed_v<T>),
        raw_(static_cast<uint64_t>(value)) {}
  template <typename T>
  requires std::is_enum_v<T> FormatArgument(T value)
      : FormatArgument(static_cast<std::underlying_type_t<T>>(value)) {}
  FormatArgument(LPCSTR text) : kind_(kText), text_(text) {}

  Kind kind() const { return kind_; }
  // The value as a signed or an unsigned number of the argument's own width.
  int64_t AsSigned() const;
  uint64_t AsUnsigned() const;
  bool IsSigned() const { return signed_; }
  LPCSTR Text() const { return text_; }

 private:
  Kind kind_ = kNone;
  unsigned bits_ = 0;
  bool signed_ = false;
  uint64_t raw_ = 0;
  LPCSTR text_ = nullptr;
};

// wsprintf's work on a list of arguments.
int FormatText(LPSTR out, LPCSTR format, const FormatArgument* arguments, size_t count);

}  // namespace w16

// Formats into `out` as Windows does: %[-][0][width][.precision][l]type with the types
// c, d, i, u, x, X and s; "%%" and any other character after '%' stand for that character.
// The output stops at 1023 characters and a null; answers the characters stored. An
// integer is formatted in the width of its own type (a 16-bit UINT of 65535 with %d is
// -1); an argument of the wrong kind, or a missing one, formats as nothing.
template <typename... Arguments>
int wsprintf(LPSTR out, LPCSTR format, const Arguments&... arguments) {
  const w16::FormatArgument list[] = {w16::FormatArgument(arguments)..., w16::FormatArgument()};
  return w16::FormatText(out, format, list, sizeof...(Arguments));
}
