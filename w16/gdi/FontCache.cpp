#include "gdi/FontCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace w16 {
namespace {

// Where Linux distributions put the X11 bitmap fonts and DejaVu.
constexpr const char* kBitmapDirs[] = {
    "/usr/share/fonts/X11/100dpi",     "/usr/share/fonts/X11/75dpi",
    "/usr/share/X11/fonts/100dpi",     "/usr/share/X11/fonts/75dpi",
    "/usr/X11R6/lib/X11/fonts/100dpi", "/usr/X11R6/lib/X11/fonts/75dpi"};
constexpr const char* kScalableDirs[] = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts"};
constexpr const char* kPointSizes[] = {"08", "10", "12", "14", "18", "24"};

// The default size when a LOGFONT gives none: an 8-point font on a 96-dpi screen.
constexpr int kDefaultPixelSize = 11;

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

enum Style { kRegular, kBold, kItalic, kBoldItalic, kStyleCount };

const char* BitmapPrefix(Style style) {
  static constexpr const char* kPrefixes[] = {"helvR", "helvB", "helvO", "helvBO"};
  return kPrefixes[style];
}

const char* ScalableName(Style style) {
  static constexpr const char* kNames[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                           "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
  return kNames[style];
}

class FontCatalog {
 public:
  FontFace* Match(const LOGFONT& font) {
    const Style style = StyleOf(font);
    FontFace* best = BestBitmap(style, font.lfHeight);
    if (best && Distance(*best, font.lfHeight) <= 1) return best;
    if (FontFace* scalable = Scalable(style, font.lfHeight)) return scalable;
    if (best) return best;
    if (style == kRegular) return nullptr;
    LOGFONT regular{};
    regular.lfHeight = font.lfHeight;
    return Match(regular);
  }

 private:
  static Style StyleOf(const LOGFONT& font) {
    std::string name(font.lfFaceName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const bool bold = font.lfWeight >= FW_SEMIBOLD || name == "system";
    if (font.lfItalic) return bold ? kBoldItalic : kItalic;
    return bold ? kBold : kRegular;
  }

  // How far a face is from the requested height: the em for a negative height, the cell
  // for a positive one.
  static int Distance(const FontFace& face, int height) {
    const FontMetrics& m = face.Metrics();
    if (height < 0) return std::abs(m.pixelSize + height);
    if (height > 0) return std::abs(m.ascent + m.descent - height);
    return std::abs(m.pixelSize - kDefaultPixelSize);
  }

  FontFace* BestBitmap(Style style, int height) {
    FontFace* best = nullptr;
    int bestDistance = INT_MAX;
    for (FontFace* face : Bitmaps(style)) {
      const int distance = Distance(*face, height);
      // On a tie the smaller face wins, so text never outgrows the space measured for it.
      if (distance < bestDistance ||
          (distance == bestDistance && face->Metrics().pixelSize < best->Metrics().pixelSize)) {
        best = face;
        bestDistance = distance;
      }
    }
    return best;
  }

  const std::vector<FontFace*>& Bitmaps(Style style) {
    if (!scanned_[style]) {
      scanned_[style] = true;
      for (const char* dir : kBitmapDirs)
        for (const char* size : kPointSizes)
          Add(style, std::string(dir) + "/" + BitmapPrefix(style) + size);
    }
    return bitmaps_[style];
  }

  // Prefers the Unicode edition of a font (it has the Windows-1252 punctuation) over the
  // Latin-1 one.
  void Add(Style style, const std::string& stem) {
    for (const char* suffix : {".pcf.gz", "-ISO8859-1.pcf.gz", ".pcf"}) {
      const std::string path = stem + suffix;
      if (!FileExists(path)) continue;
      if (auto face = FontFace::Open(path, 0)) {
        bitmaps_[style].push_back(face.get());
        faces_.push_back(std::move(face));
        return;
      }
    }
  }

  FontFace* Scalable(Style style, int height) {
    const int pixelSize = height < 0   ? -height
                          : height > 0 ? std::max(1, height * 86 / 100)
                                       : kDefaultPixelSize;
    const auto key = std::make_pair(int(style), pixelSize);
    if (auto it = scalable_.find(key); it != scalable_.end()) return it->second;
    FontFace* found = nullptr;
    for (const char* dir : kScalableDirs) {
      const std::string path = std::string(dir) + "/" + ScalableName(style);
      if (!FileExists(path)) continue;
      if (auto face = FontFace::Open(path, std::min(pixelSize, 200))) {
        found = face.get();
        faces_.push_back(std::move(face));
        break;
      }
    }
    scalable_[key] = found;
    return found;
  }

  bool scanned_[kStyleCount] = {};
  std::vector<FontFace*> bitmaps_[kStyleCount];
  std::map<std::pair<int, int>, FontFace*> scalable_;
  std::vector<std::unique_ptr<FontFace>> faces_;
};

}  // namespace

FontFace* MatchFont(const LOGFONT& font) {
  static auto* catalog = new FontCatalog;  // faces stay valid until the process ends
  return catalog->Match(font);
}

}  // namespace w16
