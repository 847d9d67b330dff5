/*
 * Encodes a surface through libpng one row at a time, reordering each 0xAARRGGBB pixel into PNG's
 * byte order.
 */
#include <w16/surface.h>

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace w16 {

bool WritePng(const Surface& surface, const std::string& path) {
  if (surface.Width() <= 0 || surface.Height() <= 0) return false;
  // The deleter closes the file on every early return.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Made before setjmp so that a longjmp back there skips no destructor.
  std::vector<png_byte> row(std::size_t(surface.Width()) * 4);
  // libpng reports errors by longjmp; nothing here needs unwinding past this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(surface.Width()), png_uint_32(surface.Height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < surface.Height(); ++y) {
    const uint32_t* pixels = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x) {
      const uint32_t p = pixels[x];
      png_byte* out = &row[std::size_t(x) * 4];
      // Shifts make the order independent of the machine's endianness: 0x80FF4020 is written as FF
      // 40 20 80.
      out[0] = png_byte(p >> 16);
      out[1] = png_byte(p >> 8);
      out[2] = png_byte(p);
      out[3] = png_byte(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data and can itself fail, so its result decides success. Releasing
  // first keeps the deleter from closing twice.
  return std::fclose(file.release()) == 0;
}

}  // namespace w16
