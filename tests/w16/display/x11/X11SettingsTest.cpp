// Reading the desktop's XSETTINGS property: both byte orders, every kind of value, and
// properties cut short or malformed.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "display/x11/X11Settings.h"

namespace {

// Builds a property's bytes in either byte order.
class SettingsBytes {
 public:
  explicit SettingsBytes(bool msbFirst) : msb_(msbFirst) {
    bytes_ = {uint8_t(msbFirst ? 1 : 0), 0, 0, 0};
    Card32(7);  // serial
    Card32(0);  // the count, set as settings are added
  }
  SettingsBytes& String(const std::string& name, const std::string& value) {
    Head(1, name);
    Card32(uint32_t(value.size()));
    Padded(value);
    return Counted();
  }
  SettingsBytes& Integer(const std::string& name, int32_t value) {
    Head(0, name);
    Card32(uint32_t(value));
    return Counted();
  }
  SettingsBytes& Color(const std::string& name) {
    Head(2, name);
    Card32(0xFFFF0000u);
    Card32(0x0000FFFFu);
    return Counted();
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  void Card16(uint16_t v) {
    if (msb_)
      bytes_.insert(bytes_.end(), {uint8_t(v >> 8), uint8_t(v)});
    else
      bytes_.insert(bytes_.end(), {uint8_t(v), uint8_t(v >> 8)});
  }
  void Card32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(v >> (msb_ ? 24 - 8 * i : 8 * i)));
  }
  void Padded(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  void Head(uint8_t type, const std::string& name) {
    bytes_.insert(bytes_.end(), {type, 0});
    Card16(uint16_t(name.size()));
    Padded(name);
    Card32(3);  // last change serial
  }
  SettingsBytes& Counted() {
    ++count_;
    for (int i = 0; i < 4; ++i) bytes_[8 + i] = uint8_t(count_ >> (msb_ ? 24 - 8 * i : 8 * i));
    return *this;
  }

  bool msb_;
  uint32_t count_ = 0;
  std::vector<uint8_t> bytes_;
};

std::map<std::string, std::string> Parse(const std::vector<uint8_t>& bytes) {
  return w16::ParseXSettingsStrings(bytes.data(), bytes.size());
}

TEST(X11Settings, ReadsTheStringsAmongEveryKindOfSettingInBothByteOrders) {
  for (bool msb : {false, true}) {
    SCOPED_TRACE(msb ? "most significant byte first" : "least significant byte first");
    SettingsBytes settings(msb);
    settings.Integer("Xft/DPI", 196608)
        .String("Net/IconThemeName", "Papirus-Dark")
        .Color("Gtk/Color")
        .String("Net/ThemeName", "Adwaita");
    const auto strings = Parse(settings.Bytes());
    EXPECT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings.at("Net/IconThemeName"), "Papirus-Dark");
    EXPECT_EQ(strings.at("Net/ThemeName"), "Adwaita");
  }
}

TEST(X11Settings, APropertyCutShortOrMalformedGivesNothing) {
  SettingsBytes settings(false);
  settings.String("Net/IconThemeName", "HighContrast");
  const std::vector<uint8_t> whole = settings.Bytes();
  for (std::size_t size = 0; size < whole.size(); ++size)
    EXPECT_TRUE(Parse(std::vector<uint8_t>(whole.begin(), whole.begin() + long(size))).empty())
        << size;
  std::vector<uint8_t> badOrder = whole;
  badOrder[0] = 2;
  EXPECT_TRUE(Parse(badOrder).empty());
  std::vector<uint8_t> badType = whole;
  badType[12] = 9;
  EXPECT_TRUE(Parse(badType).empty());
  std::vector<uint8_t> hugeLength = whole;
  hugeLength[40] = 0xFF;  // the value's length, past the end
  hugeLength[43] = 0x7F;
  EXPECT_TRUE(Parse(hugeLength).empty());
}

}  // namespace
