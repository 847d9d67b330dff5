// The display's scale from the resource database's Xft.dpi, GDK_SCALE and W16.INI.
#include <gtest/gtest.h>

#include <optional>

#include "display/DisplayScale.h"

namespace {

TEST(DisplayScale, ComesFromW16IniThenGdkScaleThenXftDpi) {
  struct Case {
    std::optional<double> dpi;
    const char* gdkScale;
    int configured;
    int expected;
  };
  const Case cases[] = {
      {std::nullopt, nullptr, 0, 1},  // nothing said: one device pixel per logical one
      {96, nullptr, 0, 1},
      {143.9, nullptr, 0, 1},
      {144, nullptr, 0, 2},
      {192, nullptr, 0, 2},
      {239, nullptr, 0, 2},
      {240, nullptr, 0, 3},
      {384, nullptr, 0, 3},  // no more than 3
      {96, "2", 0, 2},       // the desktop's own choice wins over the dpi
      {192, "1", 0, 1},
      {192, "", 0, 2},     // empty is unset
      {192, "1.5", 0, 2},  // not a whole number: the dpi decides
      {96, "x", 0, 1},
      {96, "7", 0, 3},
      {192, "2", 1, 1},  // W16.INI overrides both
      {96, nullptr, 3, 3},
      {96, nullptr, 9, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "dpi " << c.dpi.value_or(0) << ", GDK_SCALE "
                 << (c.gdkScale ? c.gdkScale : "unset") << ", Scale=" << c.configured);
    EXPECT_EQ(w16::ChooseScale(c.dpi, c.gdkScale, c.configured), c.expected);
  }
}

TEST(DisplayScale, ReadsXftDpiFromTheResourceDatabase) {
  EXPECT_EQ(w16::XftDpiOf("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192.0);
  EXPECT_EQ(w16::XftDpiOf("Xft.dpi: 144.5"), 144.5);
  EXPECT_EQ(w16::XftDpiOf("Xcursor.size:\t48\n"), std::nullopt);
  EXPECT_EQ(w16::XftDpiOf("Xft.dpi:\tlarge\n"), std::nullopt);
  EXPECT_EQ(w16::XftDpiOf("MyXft.dpi:\t192\n"), std::nullopt);
  EXPECT_EQ(w16::XftDpiOf(nullptr), std::nullopt);
}

}  // namespace
