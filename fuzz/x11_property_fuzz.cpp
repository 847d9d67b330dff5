// Other programs' window properties as the display reads them, as functions of the answers'
// bytes: a property in pieces (a selection's text, a drop's uri-list, a drag's type list, the
// window manager's client list and pids), joined up to a most or refused, never read past.
#include <X11/Xatom.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTree.h"
#include "display/x11/UriList.h"
#include "display/x11/X11Property.h"
#include "display/x11/X11Selections.h"

namespace {

// Reads the input as a run of answers: a header byte (format, type, whether more follows)
// and a count byte, then that many items as Xlib hands them out (a long for format 32).
void ReadAnswers(const uint8_t* data, size_t size, w16::X11Property* property) {
  size_t at = 0;
  while (at + 2 <= size && !property->Complete()) {
    const uint8_t header = data[at], count = data[at + 1];
    at += 2;
    static const int kFormats[] = {8, 16, 32, 0};
    const int format = kFormats[header & 3];
    const Atom type = header & 4 ? XA_ATOM : header & 8 ? None : XA_STRING;
    const unsigned long after = header & 16 ? 4 : 0;
    const std::size_t itemSize = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
    const std::size_t wanted = std::size_t(count) * itemSize;
    std::vector<unsigned char> items(wanted);
    const std::size_t given = std::min(wanted, size - at);
    if (given > 0) std::memcpy(items.data(), data + at, given);
    at += given;
    if (!property->Take(type, format, items.empty() ? nullptr : items.data(), count, after)) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  w16::X11Property property(4096);
  ReadAnswers(data, size, &property);
  fuzz::Check(property.Bytes().size() <= 4096);
  for (unsigned long value : property.Longs(XA_ATOM)) (void)value;
  fuzz::Check(property.Longs(XA_ATOM).size() * sizeof(long) <= property.Bytes().size());
  if (property.Complete() && property.Format() == 8) {
    for (const std::string& path : w16::LocalPathsOfUriList(property.Bytes()))
      fuzz::Check(!path.empty() && path[0] == '/' && path.find('\0') == std::string::npos);
  }
  // A selection's text both ways between UTF-8 and the STRING target's Latin-1.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string latin1 = w16::Latin1OfUtf8(text);
  fuzz::Check(latin1.size() <= text.size());
  fuzz::Check(w16::Latin1OfUtf8(w16::Utf8OfLatin1(latin1)) == latin1);
  return 0;
}
