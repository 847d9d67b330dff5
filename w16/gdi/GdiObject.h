// The GDI objects behind the handles: pens, brushes, fonts, bitmaps and device contexts.
#pragma once

#include <w16/gdi.h>

#include <w16/surface.h>

namespace w16 {

class FontFace;

enum class GdiKind { kPen, kBrush, kFont, kBitmap, kDC };

class GdiObject {
 public:
  explicit GdiObject(GdiKind kind) : kind_(kind) {}
  virtual ~GdiObject() = default;

  GdiKind Kind() const { return kind_; }

  // Stock objects live for the whole process and can be neither deleted nor changed.
  bool IsStock() const { return stock_; }
  void MarkStock() { stock_ = true; }

  // How many DCs have the object selected; such an object is not deleted.
  int Selections() const { return selections_; }
  void AddSelection() { ++selections_; }
  void RemoveSelection() { --selections_; }

 private:
  GdiKind kind_;
  bool stock_ = false;
  int selections_ = 0;
};

struct Pen : GdiObject {
  Pen(int style, int width, COLORREF color)
      : GdiObject(GdiKind::kPen), style(style), width(width), color(color) {}
  int style;
  int width;
  COLORREF color;
};

struct Brush : GdiObject {
  Brush(bool hollow, COLORREF color) : GdiObject(GdiKind::kBrush), hollow(hollow), color(color) {}
  bool hollow;
  COLORREF color;
};

// A font finds its face when text is first measured or drawn with it, so that creating the
// stock fonts at start-up opens no font file.
struct Font : GdiObject {
  explicit Font(const LOGFONT& logFont) : GdiObject(GdiKind::kFont), logFont(logFont) {}
  // Shared, owned by the font cache; nullptr when no font file was found.
  FontFace* Face() const;
  // The face that draws the font on a surface of the given scale: the same font at scale
  // times its pixel size, so that text at scale 2 is rendered, not magnified. Measurements
  // always come from Face().
  FontFace* DeviceFace(int scale) const;
  LOGFONT logFont;

 private:
  mutable FontFace* face_ = nullptr;
  mutable bool matched_ = false;
  mutable FontFace* deviceFace_ = nullptr;
  mutable int deviceScale_ = 0;
};

struct Bitmap : GdiObject {
  Bitmap(int width, int height, bool monochrome)
      : GdiObject(GdiKind::kBitmap),
        surface(width, height, monochrome ? 0xFFFFFFFFu : 0xFF000000u),
        monochrome(monochrome) {}
  Surface surface;
  bool monochrome;  // pixels are only ever black or white
};

}  // namespace w16
