#include "gdi/Xpm.h"

#include <array>
#include <bitset>
#include <cctype>
#include <charconv>
#include <string>
#include <unordered_map>

namespace w16 {
namespace {

// The string literals of C source, escapes resolved, comments skipped; nullopt when a
// literal or comment does not end.
std::optional<std::vector<std::string>> StringLiterals(std::string_view text) {
  std::vector<std::string> literals;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", i + 2);
      if (end == std::string_view::npos) return std::nullopt;
      i = end + 2;
    } else if (text.compare(i, 2, "//") == 0) {
      const std::size_t end = text.find('\n', i);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (text[i] == '"') {
      std::string literal;
      for (++i;; ++i) {
        if (i >= text.size() || text[i] == '\n') return std::nullopt;
        if (text[i] == '"') break;
        if (text[i] == '\\') {
          if (++i >= text.size()) return std::nullopt;
        }
        literal.push_back(text[i]);
      }
      ++i;
      literals.push_back(std::move(literal));
    } else {
      ++i;
    }
  }
  return literals;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<int> Number(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<uint32_t> HexColor(std::string_view hex) {
  const std::size_t digits = hex.size() / 3;
  if (hex.size() % 3 != 0 || digits < 1 || digits > 4) return std::nullopt;
  uint32_t argb = 0xFF000000u;
  for (int channel = 0; channel < 3; ++channel) {
    unsigned value = 0;
    const char* begin = hex.data() + channel * digits;
    const auto [end, error] = std::from_chars(begin, begin + digits, value, 16);
    if (error != std::errc() || end != begin + digits) return std::nullopt;
    // Scale every width to 8 bits: #F → FF, #FFFF → FF.
    const unsigned max = (1u << (4 * digits)) - 1;
    argb |= uint32_t((value * 255 + max / 2) / max) << (16 - 8 * channel);
  }
  return argb;
}

// Colour names that XPM files commonly use, with their X11 values.
std::optional<uint32_t> NamedColor(const std::string& name) {
  std::string key;
  for (char c : name)
    if (c != ' ') key.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  static const std::unordered_map<std::string, uint32_t> kNames = {
      {"none", 0x00000000u},     {"black", 0xFF000000u},     {"white", 0xFFFFFFFFu},
      {"red", 0xFFFF0000u},      {"green", 0xFF00FF00u},     {"blue", 0xFF0000FFu},
      {"yellow", 0xFFFFFF00u},   {"cyan", 0xFF00FFFFu},      {"magenta", 0xFFFF00FFu},
      {"gray", 0xFFBEBEBEu},     {"grey", 0xFFBEBEBEu},      {"darkgray", 0xFFA9A9A9u},
      {"darkgrey", 0xFFA9A9A9u}, {"lightgray", 0xFFD3D3D3u}, {"lightgrey", 0xFFD3D3D3u}};
  const auto it = kNames.find(key);
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}

std::optional<uint32_t> ColorValue(const std::string& value) {
  if (!value.empty() && value[0] == '#') return HexColor(std::string_view(value).substr(1));
  return NamedColor(value);
}

// The colour of a colour line's definitions ("c #FF0000 m black"): the colour visual
// first, then grey scale, then monochrome.
std::optional<uint32_t> ColorOfDefinitions(std::string_view definitions) {
  static constexpr std::string_view kKeys[] = {"c", "g", "g4", "m", "s"};
  auto isKey = [](std::string_view w) {
    for (std::string_view key : kKeys)
      if (w == key) return true;
    return false;
  };
  std::unordered_map<std::string, std::string> values;
  const std::vector<std::string_view> words = Words(definitions);
  for (std::size_t i = 0; i < words.size();) {
    if (!isKey(words[i])) return std::nullopt;
    const std::string key(words[i++]);
    std::string value;
    while (i < words.size() && !isKey(words[i])) {
      if (!value.empty()) value.push_back(' ');
      value.append(words[i++]);
    }
    if (value.empty()) return std::nullopt;
    values[key] = value;
  }
  for (const char* key : {"c", "g", "g4", "m"})
    if (auto it = values.find(key); it != values.end()) return ColorValue(it->second);
  return std::nullopt;
}

uint32_t KeyOf(std::string_view chars) {
  uint32_t key = 0;
  for (char c : chars) key = (key << 8) | static_cast<unsigned char>(c);
  return key;
}

}  // namespace

std::optional<XpmImage> ParseXpmStrings(const std::vector<std::string_view>& strings) {
  if (strings.empty()) return std::nullopt;
  const std::vector<std::string_view> values = Words(strings[0]);
  if (values.size() < 4) return std::nullopt;
  const auto width = Number(values[0]), height = Number(values[1]);
  const auto colors = Number(values[2]), cpp = Number(values[3]);
  if (!width || !height || !colors || !cpp) return std::nullopt;
  if (*width < 1 || *width > kXpmMaxSide || *height < 1 || *height > kXpmMaxSide)
    return std::nullopt;
  if (*colors < 1 || *colors > kXpmMaxColors) return std::nullopt;
  if (*cpp < 1 || *cpp > kXpmMaxCharsPerPixel) return std::nullopt;
  if (strings.size() < std::size_t(1) + std::size_t(*colors) + std::size_t(*height))
    return std::nullopt;

  XpmImage image;
  image.width = *width;
  image.height = *height;
  if (values.size() >= 6 && values[4] != "XPMEXT") {
    const auto x = Number(values[4]), y = Number(values[5]);
    if (!x || !y || *x < 0 || *x >= *width || *y < 0 || *y >= *height) return std::nullopt;
    image.hotSpot = POINT{*x, *y};
  }

  std::unordered_map<uint32_t, uint32_t> palette;
  for (int i = 0; i < *colors; ++i) {
    const std::string_view line = strings[1 + std::size_t(i)];
    if (line.size() < std::size_t(*cpp)) return std::nullopt;
    const auto color = ColorOfDefinitions(line.substr(std::size_t(*cpp)));
    if (!color) return std::nullopt;
    palette[KeyOf(line.substr(0, std::size_t(*cpp)))] = *color;
  }

  image.pixels.resize(std::size_t(*width) * std::size_t(*height));
  uint32_t* pixel = image.pixels.data();
  // One character a pixel, as nearly every picture has: a table by character beats the map.
  std::array<uint32_t, 256> byChar{};
  std::bitset<256> known;
  if (*cpp == 1) {
    for (const auto& [key, color] : palette) {
      byChar[key] = color;
      known.set(key);
    }
  }
  for (int y = 0; y < *height; ++y) {
    const std::string_view row = strings[1 + std::size_t(*colors) + std::size_t(y)];
    if (row.size() != std::size_t(*width) * std::size_t(*cpp)) return std::nullopt;
    if (*cpp == 1) {
      for (const char c : row) {
        const auto index = static_cast<unsigned char>(c);
        if (!known[index]) return std::nullopt;
        *pixel++ = byChar[index];
      }
      continue;
    }
    for (int x = 0; x < *width; ++x) {
      const auto it =
          palette.find(KeyOf(row.substr(std::size_t(x) * std::size_t(*cpp), std::size_t(*cpp))));
      if (it == palette.end()) return std::nullopt;
      *pixel++ = it->second;
    }
  }
  return image;
}

std::optional<XpmImage> ParseXpm(std::string_view text) {
  const auto literals = StringLiterals(text);
  if (!literals) return std::nullopt;
  const std::vector<std::string_view> strings(literals->begin(), literals->end());
  return ParseXpmStrings(strings);
}

}  // namespace w16
