#include "gdi/Gunzip.h"

#include <zlib.h>

#include <algorithm>

#include "kernel/LazyLibrary.h"

namespace w16 {

namespace {

struct ZLib {
  decltype(&::inflateInit2_) init;
  decltype(&::inflate) step;
  decltype(&::inflateEnd) end;

  static const ZLib* Get() {
    return LoadLibraryOnce<ZLib>("libz.so.1", [](void* handle, ZLib& z) {
      return FindLibrarySymbol(handle, "inflateInit2_", z.init) &&
             FindLibrarySymbol(handle, "inflate", z.step) &&
             FindLibrarySymbol(handle, "inflateEnd", z.end);
    });
  }
};

constexpr int kGzipWindow = 16 + MAX_WBITS;  // a gzip header and trailer around the stream

// The size the gzip trailer records: the last four bytes, least significant first.
std::size_t UncompressedSizeHint(std::span<const uint8_t> bytes) {
  if (bytes.size() < 18) return 0;
  const uint8_t* end = bytes.data() + bytes.size();
  return std::size_t(end[-4]) | std::size_t(end[-3]) << 8 | std::size_t(end[-2]) << 16 |
         std::size_t(end[-1]) << 24;
}

}  // namespace

bool IsGzip(std::span<const uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

std::optional<std::vector<uint8_t>> Gunzip(std::span<const uint8_t> bytes, std::size_t maxBytes) {
  const ZLib* z = ZLib::Get();
  if (z == nullptr) return std::nullopt;
  z_stream stream{};
  if (z->init(&stream, kGzipWindow, ZLIB_VERSION, int(sizeof stream)) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = uInt(bytes.size());
  // The trailer tells the size (modulo 4 GB), so that one buffer of the right size will do.
  std::vector<uint8_t> out(std::min(maxBytes, UncompressedSizeHint(bytes)));
  std::size_t done = 0;
  int status = Z_OK;
  while (status == Z_OK) {
    if (done == out.size()) {
      if (done >= maxBytes) break;
      out.resize(std::min(maxBytes, std::max<std::size_t>(done * 2, 4096)));
    }
    stream.next_out = out.data() + done;
    stream.avail_out = uInt(out.size() - done);
    status = z->step(&stream, Z_NO_FLUSH);
    done = out.size() - stream.avail_out;
  }
  out.resize(done);
  z->end(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace w16
