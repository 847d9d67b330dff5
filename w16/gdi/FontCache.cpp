#include "gdi/FontCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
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

// Outline fonts drawn to the widths of the Helvetica bitmap fonts: a face at twice the size
// of a bitmap one then fills the same cells.
constexpr const char* kMetricDirs[] = {"/usr/share/fonts/opentype/urw-base35",
                                       "/usr/share/fonts/urw-base35"};

const char* MetricName(Style style) {
  static constexpr const char* kNames[] = {"NimbusSans-Regular.otf", "NimbusSans-Bold.otf",
                                           "NimbusSans-Italic.otf", "NimbusSans-BoldItalic.otf"};
  return kNames[style];
}

const char* ScalableName(Style style) {
  static constexpr const char* kNames[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                           "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
  return kNames[style];
}

// The pixel sizes of the fonts in a directory, from the fonts.dir index that X11 font
// directories carry: "helvR08.pcf.gz -adobe-helvetica-medium-r-normal--11-80-...".
std::map<std::string, int> PixelSizesIn(const std::string& dir) {
  std::map<std::string, int> sizes;
  std::ifstream index(dir + "/fonts.dir");
  std::string file, name;
  while (index >> file && std::getline(index >> std::ws, name)) {
    // The pixel size follows the seventh dash of the name.
    std::size_t at = 0;
    for (int dash = 0; dash < 6 && at != std::string::npos; ++dash) at = name.find('-', at + 1);
    if (at == std::string::npos) continue;
    const int size = std::atoi(name.c_str() + at + 1);
    if (size > 0) sizes[file] = size;
  }
  return sizes;
}

class FontCatalog {
 public:
  FontFace* Match(const LOGFONT& font, bool scaled = false) {
    const Style style = StyleOf(font);
    if (FontFace* near = BestBitmap(style, font.lfHeight, /*nearOnly=*/true)) return near;
    if (scaled)
      if (FontFace* metric = Outline(style, font.lfHeight, kMetricDirs, MetricName(style)))
        return metric;
    if (FontFace* scalable = Outline(style, font.lfHeight, kScalableDirs, ScalableName(style)))
      return scalable;
    if (FontFace* any = BestBitmap(style, font.lfHeight, /*nearOnly=*/false)) return any;
    if (style == kRegular) return nullptr;
    LOGFONT regular{};
    regular.lfHeight = font.lfHeight;
    return Match(regular);
  }

 private:
  // A bitmap font file, opened only once it may be chosen: opening every size of a
  // family costs tens of milliseconds at start-up.
  struct Candidate {
    std::string path;
    int pixelSize = 0;
    std::unique_ptr<FontFace> face;
    bool unreadable = false;
  };

  static Style StyleOf(const LOGFONT& font) {
    std::string name(font.lfFaceName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const bool bold = font.lfWeight >= FW_SEMIBOLD || name == "system";
    if (font.lfItalic) return bold ? kBoldItalic : kItalic;
    return bold ? kBold : kRegular;
  }

  static FontFace* Load(Candidate& candidate) {
    if (!candidate.face && !candidate.unreadable) {
      candidate.face = FontFace::Open(candidate.path, 0);
      candidate.unreadable = !candidate.face;
    }
    return candidate.face.get();
  }

  // How far a candidate is from the requested height: the em for a negative height, the
  // cell for a positive one. nullopt when it cannot be near and nearOnly is set, without
  // opening the file: a cell is at least the em and at most half as tall again.
  static std::optional<int> Distance(Candidate& candidate, int height, bool nearOnly) {
    if (height <= 0) {
      const int em = height < 0 ? -height : kDefaultPixelSize;
      const int distance = std::abs(candidate.pixelSize - em);
      if (nearOnly && distance > 1) return std::nullopt;
      return Load(candidate) ? std::optional<int>(distance) : std::nullopt;
    }
    const int em = candidate.pixelSize;
    if (nearOnly && (em > height + 1 || em * 3 / 2 + 1 < height - 1)) return std::nullopt;
    FontFace* face = Load(candidate);
    if (!face) return std::nullopt;
    const int distance = std::abs(face->Metrics().ascent + face->Metrics().descent - height);
    if (nearOnly && distance > 1) return std::nullopt;
    return distance;
  }

  // Tries the likeliest sizes first and stops at an exact fit, so usually one file opens.
  FontFace* BestBitmap(Style style, int height, bool nearOnly) {
    std::vector<Candidate*> order;
    for (Candidate& candidate : Candidates(style)) order.push_back(&candidate);
    const int likelyEm = height < 0 ? -height : height > 0 ? height * 7 / 8 : kDefaultPixelSize;
    std::stable_sort(order.begin(), order.end(), [&](const Candidate* a, const Candidate* b) {
      const int da = std::abs(a->pixelSize - likelyEm), db = std::abs(b->pixelSize - likelyEm);
      return da != db ? da < db : a->pixelSize < b->pixelSize;
    });
    Candidate* best = nullptr;
    int bestDistance = INT_MAX;
    for (Candidate* candidate : order) {
      const std::optional<int> distance = Distance(*candidate, height, nearOnly);
      if (!distance) continue;
      // On a tie the smaller face wins, so text never outgrows the space measured for it.
      if (*distance < bestDistance ||
          (*distance == bestDistance && candidate->pixelSize < best->pixelSize)) {
        best = candidate;
        bestDistance = *distance;
      }
      if (bestDistance == 0) break;
    }
    return best ? best->face.get() : nullptr;
  }

  std::vector<Candidate>& Candidates(Style style) {
    if (!scanned_[style]) {
      scanned_[style] = true;
      for (const char* dir : kBitmapDirs) {
        const std::map<std::string, int> sizes = PixelSizesIn(dir);
        for (const char* size : kPointSizes)
          Add(style, dir, BitmapPrefix(style) + std::string(size), sizes);
      }
    }
    return candidates_[style];
  }

  // Prefers the Unicode edition of a font (it has the Windows-1252 punctuation) over the
  // Latin-1 one. A font missing from the index is opened to learn its size.
  void Add(Style style, const std::string& dir, const std::string& stem,
           const std::map<std::string, int>& sizes) {
    for (const char* suffix : {".pcf.gz", "-ISO8859-1.pcf.gz", ".pcf"}) {
      const std::string file = stem + suffix;
      Candidate candidate;
      candidate.path = dir + "/" + file;
      if (!FileExists(candidate.path)) continue;
      if (auto known = sizes.find(file); known != sizes.end()) {
        candidate.pixelSize = known->second;
      } else if (FontFace* face = Load(candidate)) {
        candidate.pixelSize = face->Metrics().pixelSize;
      } else {
        continue;
      }
      candidates_[style].push_back(std::move(candidate));
      return;
    }
  }

  template <std::size_t N>
  FontFace* Outline(Style style, int height, const char* const (&dirs)[N], const char* name) {
    const int pixelSize = height < 0   ? -height
                          : height > 0 ? std::max(1, height * 86 / 100)
                                       : kDefaultPixelSize;
    const auto key = std::make_tuple(std::string(name), int(style), pixelSize);
    if (auto it = scalable_.find(key); it != scalable_.end()) return it->second;
    FontFace* found = nullptr;
    for (const char* dir : dirs) {
      const std::string path = std::string(dir) + "/" + name;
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
  std::vector<Candidate> candidates_[kStyleCount];
  std::map<std::tuple<std::string, int, int>, FontFace*> scalable_;
  std::vector<std::unique_ptr<FontFace>> faces_;
};

FontCatalog& Catalog() {
  static auto* catalog = new FontCatalog;  // faces stay valid until the process ends
  return *catalog;
}

}  // namespace

FontFace* MatchFont(const LOGFONT& font) {
  return Catalog().Match(font);
}

FontFace* MatchScaledFont(const LOGFONT& font) {
  return Catalog().Match(font, /*scaled=*/true);
}

}  // namespace w16
