#include "gdi/FallbackFonts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gdi/Fontconfig.h"

namespace w16 {
namespace {

// The face file fontconfig matches for the character: the first font that has it, DejaVu
// Sans when that one does. Empty when fontconfig is missing.
std::pair<std::string, int> MatchFile(char32_t code, bool bold) {
  const Fontconfig* fc = Fontconfig::Get();
  if (!fc) return {};
  FcPattern* pattern = fc->patternCreate();
  FcCharSet* characters = fc->charSetCreate();
  fc->charSetAddChar(characters, FcChar32(code));
  fc->patternAddCharSet(pattern, FC_CHARSET, characters);
  fc->patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  fc->patternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc->patternAddBool(pattern, FC_SCALABLE, FcTrue);
  fc->configSubstitute(fc->config, pattern, FcMatchPattern);
  fc->defaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc->fontMatch(fc->config, pattern, &result);
  std::pair<std::string, int> file;
  FcChar8* path = nullptr;
  if (match && fc->patternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file.first = reinterpret_cast<const char*>(path);
    if (fc->patternGetInteger(match, FC_INDEX, 0, &file.second) != FcResultMatch) file.second = 0;
  }
  if (match) fc->patternDestroy(match);
  fc->patternDestroy(pattern);
  fc->charSetDestroy(characters);
  return file;
}

class FallbackCatalog {
 public:
  FontFace* Find(char32_t code, int pixelSize, bool bold) {
    std::vector<FontFace*>& opened = opened_[{pixelSize, bold}];
    for (FontFace* face : opened)
      if (face->Has(code)) return face;
    if (missing_.count({code, bold})) return nullptr;
    FontFace* face = Open(MatchFile(code, bold), pixelSize, code);
    if (!face || !face->Has(code)) {
      missing_.insert({code, bold});
      return nullptr;
    }
    if (std::find(opened.begin(), opened.end(), face) == opened.end()) opened.push_back(face);
    return face;
  }

 private:
  // The matched face; or, when it draws from outlines, a face of the same file drawn from a
  // bitmap strike that has the character (CJK collections carry one, crisper at dialog
  // sizes than outlines without anti-aliasing).
  FontFace* Open(const std::pair<std::string, int>& file, int pixelSize, char32_t code) {
    if (file.first.empty()) return nullptr;
    FontFace* matched = OpenFace(file.first, file.second, pixelSize);
    if (!matched || !matched->IsScalable()) return matched;
    for (int index = 0; index < matched->FaceCount(); ++index) {
      FontFace* other = index == file.second ? nullptr : OpenFace(file.first, index, pixelSize);
      if (other && !other->IsScalable() && other->Has(code)) return other;
    }
    return matched;
  }

  FontFace* OpenFace(const std::string& path, int index, int pixelSize) {
    std::unique_ptr<FontFace>& face = faces_[std::make_tuple(path, index, pixelSize)];
    if (!face) face = FontFace::Open(path, pixelSize, index);
    return face.get();
  }

  std::map<std::pair<int, bool>, std::vector<FontFace*>> opened_;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<FontFace>> faces_;
  std::set<std::pair<char32_t, bool>> missing_;  // asked about, and no font has them
};

}  // namespace

FontFace* FallbackFace(char32_t code, int pixelSize, bool bold) {
  static auto* catalog = new FallbackCatalog;  // faces stay valid until the process ends
  return catalog->Find(code, pixelSize, bold);
}

}  // namespace w16
