#include "shell/SvgRenderer.h"

#include "kernel/LazyLibrary.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace w16 {

// The few librsvg, cairo and GObject entry points used, by their documented C signatures;
// librsvg brings cairo and GObject with it, so one handle finds them all.
struct SvgRenderer::Library {
  struct Rectangle {
    double x, y, width, height;
  };
  using NewFromData = void* (*)(const uint8_t* data, std::size_t length, void** error);
  using RenderDocument = int (*)(void* handle, void* cairo, const Rectangle* viewport,
                                 void** error);
  using ObjectUnref = void (*)(void* object);
  using ErrorFree = void (*)(void* error);
  using SurfaceForData = void* (*)(unsigned char* data, int format, int width, int height,
                                   int stride);
  using Create = void* (*)(void* surface);
  using Destroy = void (*)(void* object);

  NewFromData newFromData;
  RenderDocument renderDocument;
  ObjectUnref objectUnref;
  ErrorFree errorFree;
  SurfaceForData surfaceForData;
  Create cairoCreate;
  Destroy cairoDestroy;
  Destroy surfaceFlush;
  Destroy surfaceDestroy;
};

namespace {

constexpr int kCairoFormatArgb32 = 0;

bool& LoadedFlag() {
  static bool loaded = false;
  return loaded;
}

// Cairo's pixels carry premultiplied alpha; an icon's carry it straight.
uint32_t Unpremultiplied(uint32_t pixel) {
  const uint32_t alpha = pixel >> 24;
  if (alpha == 0) return 0;
  if (alpha == 255) return pixel;
  auto channel = [&](int shift) {
    return std::min<uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha) << shift;
  };
  return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

const SvgRenderer::Library* SvgRenderer::Load() {
  return LoadLibraryOnce<Library>("librsvg-2.so.2", [](void* handle, Library& library) {
    LoadedFlag() = true;
    return FindLibrarySymbol(handle, "rsvg_handle_new_from_data", library.newFromData) &&
           FindLibrarySymbol(handle, "rsvg_handle_render_document", library.renderDocument) &&
           FindLibrarySymbol(handle, "g_object_unref", library.objectUnref) &&
           FindLibrarySymbol(handle, "g_error_free", library.errorFree) &&
           FindLibrarySymbol(handle, "cairo_image_surface_create_for_data",
                             library.surfaceForData) &&
           FindLibrarySymbol(handle, "cairo_create", library.cairoCreate) &&
           FindLibrarySymbol(handle, "cairo_destroy", library.cairoDestroy) &&
           FindLibrarySymbol(handle, "cairo_surface_flush", library.surfaceFlush) &&
           FindLibrarySymbol(handle, "cairo_surface_destroy", library.surfaceDestroy);
  });
}

bool SvgRenderer::Loaded() {
  return LoadedFlag();
}

namespace {

std::size_t& DrawnCount() {
  static std::size_t drawn = 0;
  return drawn;
}

}  // namespace

std::size_t SvgRenderer::DocumentsDrawn() {
  return DrawnCount();
}

std::optional<ArgbImage> SvgRenderer::Render(const std::vector<uint8_t>& svg, int width,
                                             int height) {
  const Library* library = Load();
  if (library == nullptr || svg.empty() || width <= 0 || height <= 0) return std::nullopt;
  void* error = nullptr;
  ++DrawnCount();
  void* handle = library->newFromData(svg.data(), svg.size(), &error);
  if (handle == nullptr) {
    if (error != nullptr) library->errorFree(error);
    return std::nullopt;
  }
  ArgbImage image{width, height, std::vector<uint32_t>(std::size_t(width) * height, 0)};
  void* surface = library->surfaceForData(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                          kCairoFormatArgb32, width, height, width * 4);
  void* cairo = library->cairoCreate(surface);
  const Library::Rectangle viewport{0, 0, double(width), double(height)};
  const bool drawn = library->renderDocument(handle, cairo, &viewport, &error) != 0;
  if (error != nullptr) library->errorFree(error);
  library->cairoDestroy(cairo);
  library->surfaceFlush(surface);
  library->surfaceDestroy(surface);
  library->objectUnref(handle);
  if (!drawn) return std::nullopt;
  for (uint32_t& pixel : image.pixels) pixel = Unpremultiplied(pixel);
  return image;
}

bool LooksLikeSvg(const std::vector<uint8_t>& bytes) {
  const std::size_t head = std::min<std::size_t>(bytes.size(), 1024);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), head);
  return text.find("<svg") != std::string_view::npos;
}

}  // namespace w16
