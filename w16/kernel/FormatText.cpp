// wsprintf: the formatted output of Windows, on arguments that keep their own types.
#include <w16/kernel/crt.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/Utf8.h"

namespace w16 {
namespace {

constexpr size_t kMaxOutput = 1023;  // Windows stops wsprintf at 1024 bytes, the null included

struct Field {
  bool leftAlign = false;
  bool zeroPad = false;
  size_t width = 0;
  bool hasPrecision = false;
  size_t precision = 0;
};

size_t ReadNumber(const char*& p) {
  size_t value = 0;
  while (*p >= '0' && *p <= '9') value = std::min<size_t>(value * 10 + size_t(*p++ - '0'), 4096);
  return value;
}

// Pads `body` (which may start with a sign) to the field's width.
void Append(std::string& out, const Field& field, std::string_view sign, std::string_view body,
            bool zeroPadAllowed) {
  const size_t length = sign.size() + body.size();
  const size_t pad = field.width > length ? field.width - length : 0;
  if (field.leftAlign) {
    (out += sign) += body;
    out.append(pad, ' ');
  } else if (field.zeroPad && zeroPadAllowed) {
    out += sign;
    out.append(pad, '0');
    out += body;
  } else {
    out.append(pad, ' ');
    (out += sign) += body;
  }
}

std::string Digits(uint64_t value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  do {
    text += digits[value % base];
    value /= base;
  } while (value != 0);
  std::reverse(text.begin(), text.end());
  return text;
}

void AppendInteger(std::string& out, const Field& field, char type, const FormatArgument& arg) {
  if (arg.kind() != FormatArgument::kInteger) return;
  std::string_view sign;
  uint64_t magnitude;
  if (type == 'd' || type == 'i') {
    const int64_t value = arg.AsSigned();
    sign = value < 0 ? "-" : "";
    magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  } else {
    magnitude = arg.AsUnsigned();
  }
  std::string body = Digits(magnitude, type == 'x' || type == 'X' ? 16 : 10, type == 'X');
  if (field.hasPrecision && body.size() < field.precision)
    body.insert(0, field.precision - body.size(), '0');
  Append(out, field, sign, body, !field.hasPrecision);
}

}  // namespace

int64_t FormatArgument::AsSigned() const {
  if (bits_ >= 64) return int64_t(raw_);
  const uint64_t signBit = uint64_t(1) << (bits_ - 1);
  const uint64_t value = raw_ & ((signBit << 1) - 1);
  return int64_t(value ^ signBit) - int64_t(signBit);
}

uint64_t FormatArgument::AsUnsigned() const {
  return bits_ >= 64 ? raw_ : raw_ & ((uint64_t(1) << bits_) - 1);
}

int FormatText(LPSTR out, LPCSTR format, const FormatArgument* arguments, size_t count) {
  std::string text;
  size_t next = 0;
  const FormatArgument none;
  for (const char* p = format; *p != '\0' && text.size() < kMaxOutput; ++p) {
    if (*p != '%') {
      text += *p;
      continue;
    }
    Field field;
    for (++p; *p == '-' || *p == '0'; ++p) (*p == '-' ? field.leftAlign : field.zeroPad) = true;
    field.width = ReadNumber(p);
    if (*p == '.') {
      field.hasPrecision = true;
      field.precision = ReadNumber(++p);
    }
    if (*p == 'l') ++p;
    if (*p == '\0') break;
    const char type = *p;
    if (std::strchr("cdiuxXs", type) == nullptr) {
      text += type;
      continue;
    }
    const FormatArgument& arg = next < count ? arguments[next] : none;
    ++next;
    if (type == 's') {
      if (arg.kind() != FormatArgument::kText) continue;
      std::string_view value = arg.Text() ? arg.Text() : "(null)";
      if (field.hasPrecision) value = value.substr(0, CutLength(value, field.precision));
      Append(text, field, "", value, false);
    } else if (type == 'c') {
      if (arg.kind() == FormatArgument::kInteger)
        Append(text, field, "", std::string(1, char(arg.AsUnsigned())), false);
    } else {
      AppendInteger(text, field, type, arg);
    }
  }
  return int(CopyCut(out, kMaxOutput + 1, text));
}

}  // namespace w16
