// The XPM reader: well-formed images in their variants, and malformed ones refused.
#include "gdi/Xpm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using w16::ParseXpm;

// Only the quoted strings hold data; the declaration and the comments between them are skipped.
// The values line ends with the optional hot spot (2,1). "c" is used even when "g4" comes before
// it, and a colour name may have two words in mixed case. None becomes 0, fully transparent, while
// the other colours get alpha 0xFF.
TEST(Xpm, ReadsTheCFormWithCommentsColoursAndHotSpot) {
  const auto image = ParseXpm(R"(/* XPM */
static const char* cursor[] = {
/* width height colours chars-per-pixel x_hot y_hot */
"3 2 4 1 2 1",
"  c None",
". c #FFF m white",
"X g4 black c #102030",
"o s shadow c light Grey",
// rows follow
"X. ",
" oX"};)");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  ASSERT_TRUE(image->hotSpot);
  EXPECT_EQ(image->hotSpot->x, 2);
  EXPECT_EQ(image->hotSpot->y, 1);
  EXPECT_EQ(image->pixels,
            (std::vector<uint32_t>{0xFF102030u, 0xFFFFFFFFu, 0u, 0u, 0xFFD3D3D3u, 0xFF102030u}));
}

TEST(Xpm, ReadsSeveralCharactersPerPixelAndEveryHexWidth) {
  // Strings without the C declaration are accepted too. At two characters per pixel the row
  // "aaab..b " splits into "aa", "ab", ".." and "b ", where the blank is part of the key. Colours
  // may have one, two or four digits per channel, so #00000000FFFF is blue, and ".." falls back on
  // its "m" value as it has no "c".
  const auto image = ParseXpm(R"("4 1 4 2", "aa c #F00", "ab c #00FF00", "b  c #00000000FFFF",
                                 ".. m black", "aaab..b ")");
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->hotSpot);
  EXPECT_EQ(image->pixels,
            (std::vector<uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF000000u, 0xFF0000FFu}));
}

struct MalformedCase {
  const char* name;
  const char* text;
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
  *out << c.name;
}

class XpmMalformed : public ::testing::TestWithParam<MalformedCase> {};

// A refusal is an empty result, so malformed text must not yield a partly read image.
TEST_P(XpmMalformed, IsRefused) {
  EXPECT_FALSE(ParseXpm(GetParam().text));
}

// Many cases are the one-pixel image "1 1 1 1", ". c #000", "." with a single fault, so the
// refusal can be traced to it. BadHex has five digits, which do not divide into three channels.
// HotSpotOutside puts x = 1 in an image one pixel wide, where only 0 fits. HugeCharsPerPixel is
// consistent in itself, with nine-character keys, and so is refused for its size. OnlySymbolic
// names a pixel but gives it no colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, XpmMalformed,
    ::testing::Values(MalformedCase{"Empty", ""},
                      MalformedCase{"NoStrings", "static char* x[] = {};"},
                      MalformedCase{"ShortValues", R"("1 1 1")"},
                      MalformedCase{"NonNumeric", R"("a 1 1 1", ". c #000", ".")"},
                      MalformedCase{"ZeroWidth", R"("0 1 1 1", ". c #000", "")"},
                      MalformedCase{"HugeSide", R"("100000 1 1 1", ". c #000", ".")"},
                      MalformedCase{"HugeCharsPerPixel",
                                    R"("1 1 1 9", ".........  c #000", ".........")"},
                      MalformedCase{"TooManyColours", R"("1 1 100000 1", ". c #000", ".")"},
                      MalformedCase{"MissingRows", R"("1 2 1 1", ". c #000", ".")"},
                      MalformedCase{"MissingColours", R"("1 1 2 1", ". c #000", ".")"},
                      MalformedCase{"ShortRow", R"("2 1 1 1", ". c #000", ".")"},
                      MalformedCase{"LongRow", R"("1 1 1 1", ". c #000", "..")"},
                      MalformedCase{"UnknownPixel", R"("1 1 1 1", ". c #000", "x")"},
                      MalformedCase{"BadHex", R"("1 1 1 1", ". c #12345", ".")"},
                      MalformedCase{"BadHexDigit", R"("1 1 1 1", ". c #GG0000", ".")"},
                      MalformedCase{"UnknownColourName", R"("1 1 1 1", ". c chartreuse", ".")"},
                      MalformedCase{"NoColourValue", R"("1 1 1 1", ". c", ".")"},
                      MalformedCase{"UnknownKey", R"("1 1 1 1", ". q #000", ".")"},
                      MalformedCase{"OnlySymbolic", R"("1 1 1 1", ". s name", ".")"},
                      MalformedCase{"HotSpotOutside", R"("1 1 1 1 1 0", ". c #000", ".")"},
                      MalformedCase{"NegativeHotSpot", R"("1 1 1 1 0 -1", ". c #000", ".")"},
                      MalformedCase{"UnterminatedString", "\"1 1 1 1\", \". c #000\", \"."},
                      MalformedCase{"UnterminatedComment", R"("1 1 1 1", /* ". c #000", ".")"},
                      MalformedCase{"TrailingBackslash", "\"1 1 1 1\\"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
