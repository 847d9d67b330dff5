// Text output: opaque fills, crisp glyphs, alignment, and DrawText's layout.
#include <set>
#include <string>
#include <vector>

#include "PixelCanvas.h"
#include "gdi/FallbackFonts.h"
#include "kernel/Utf8.h"

namespace {

// A canvas with the dialog font selected, black text on a red opaque background, so the
// cell of drawn text shows as red and black pixels.
class TextCanvas : public PixelCanvas {
 public:
  TextCanvas(int width, int height) : PixelCanvas(width, height) {
    // A negative height asks for characters 11 units high, not counting the internal leading a
    // positive cell height would include.
    font_ = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    old_ = SelectObject(dc(), font_);
    SetBkColor(dc(), RGB(255, 0, 0));
    // Has to follow SelectObject, because the metrics are those of the font selected at that
    // moment.
    GetTextMetrics(dc(), &tm_);
  }
  // Runs before the base destructor, while the DC still exists, so the font can be deselected and
  // then deleted.
  ~TextCanvas() {
    SelectObject(dc(), old_);
    DeleteObject(font_);
  }
  // The low word of the extent is the width. An "&" counts as an ordinary character here, unlike
  // in DrawText.
  int Width(const char* text) const { return LOWORD(GetTextExtent(dc(), text, int(strlen(text)))); }
  int LineHeight() const { return tm_.tmHeight; }
  // The rectangle of every pixel text drawing changed.
  RECT Painted() const {
    // A missing colour has bounds (0,0,0,0). Merging that in would pull left and top to 0, so each
    // such case returns the other colour's bounds alone.
    RECT r = Bounds(kRed);
    const RECT b = Bounds(kBlack);
    if (b.right == 0) return r;
    if (r.right == 0) return b;
    return RECT{std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right),
                std::max(r.bottom, b.bottom)};
  }

 private:
  HFONT font_;
  HGDIOBJ old_;
  TEXTMETRIC tm_{};
};

TEST(ExtTextOut, OpaqueWithoutAStringFillsTheRectangle) {
  PixelCanvas canvas(20, 20);
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  const RECT r{3, 4, 11, 9};
  EXPECT_TRUE(ExtTextOut(canvas.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  EXPECT_TRUE(canvas.IsExactly(kBlue, r));
  // Without ETO_OPAQUE nothing is filled.
  const RECT other{12, 12, 15, 15};
  // A new colour, so that a wrong fill would show as red and not be confused with the blue already
  // there.
  SetBkColor(canvas.dc(), RGB(255, 0, 0));
  ExtTextOut(canvas.dc(), 0, 0, 0, &other, "", 0, nullptr);
  EXPECT_EQ(canvas.Count(kRed), 0);
}

TEST(ExtTextOut, ClippedKeepsTextInsideTheRectangle) {
  TextCanvas canvas(100, 30);
  const RECT r{5, 0, 20, 30};
  // The text starts at x = 0, left of the rectangle, and ten wide letters run beyond x = 20. Both
  // sides are thus cut, and the red cell background makes the cuts exact.
  ExtTextOut(canvas.dc(), 0, 5, ETO_CLIPPED, &r, "WWWWWWWWWW", 10, nullptr);
  const RECT painted = canvas.Painted();
  EXPECT_EQ(painted.left, 5);
  EXPECT_EQ(painted.right, 20);
}

TEST(TextOut, DrawsCrispGlyphsOnAnOpaqueCell) {
  TextCanvas canvas(120, 30);
  const char* text = "Configure &Buttons";
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  ASSERT_TRUE(TextOut(canvas.dc(), 4, 6, text, int(strlen(text))));
  // Only pure colours: no anti-aliasing at dialog sizes.
  std::set<uint32_t> colors;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x) colors.insert(canvas.At(x, y));
  // Equality also demands that all three colours appear: white around the cell, red behind the
  // glyphs and black in them.
  EXPECT_EQ(colors, (std::set<uint32_t>{kWhite, kRed, kBlack}));
  // The opaque cell is exactly the text's extent.
  EXPECT_EQ(canvas.Painted(), (RECT{4, 6, 4 + canvas.Width(text), 6 + canvas.LineHeight()}));

  SetBkMode(canvas.dc(), TRANSPARENT);
  // A fresh canvas is needed, since the first one already has a red cell on it.
  TextCanvas transparent(120, 30);
  SetBkMode(transparent.dc(), TRANSPARENT);
  TextOut(transparent.dc(), 4, 6, text, int(strlen(text)));
  EXPECT_EQ(transparent.Count(kRed), 0);
  EXPECT_GT(transparent.Count(kBlack), 20);
}

TEST(TextOut, AlignmentAndCurrentPosition) {
  TextCanvas canvas(100, 40);
  const int w = canvas.Width("Abc");
  // Makes (60, 30) the bottom-right corner of the cell, not its top-left, so the text extends left
  // by w and up by one line.
  SetTextAlign(canvas.dc(), TA_RIGHT | TA_BOTTOM);
  TextOut(canvas.dc(), 60, 30, "Abc", 3);
  EXPECT_EQ(canvas.Painted(), (RECT{60 - w, 30 - canvas.LineHeight(), 60, 30}));

  TextCanvas moving(100, 40);
  // With TA_UPDATECP the coordinates passed to TextOut are ignored. Text starts at the current
  // position and moves it on by the text's width, so two calls from x = 10 end at 10 + 2 * w with
  // y still 2.
  SetTextAlign(moving.dc(), TA_UPDATECP);
  MoveTo(moving.dc(), 10, 2);
  TextOut(moving.dc(), 0, 0, "Abc", 3);
  TextOut(moving.dc(), 0, 0, "Abc", 3);
  EXPECT_EQ(moving.Painted(), (RECT{10, 2, 10 + 2 * w, 2 + moving.LineHeight()}));
  EXPECT_EQ(MoveTo(moving.dc(), 0, 0), DWORD(MAKELONG(10 + 2 * w, 2)));
}

TEST(TextOut, UnderlinedFontDrawsALineAcrossTheText) {
  PixelCanvas canvas(100, 30);
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, TRUE, 0, 0, 0, 0, 0, 0, "Helv");
  SelectObject(canvas.dc(), font);
  // Without a background fill, the only black comes from the glyphs and the underline.
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOut(canvas.dc(), 5, 0, "a b", 3);
  const int w = LOWORD(GetTextExtent(canvas.dc(), "a b", 3));
  bool fullRow = false;
  // Looks for a row that is black in all w columns. The blank in "a b" leaves a gap in every glyph
  // row, so only an underline that also runs beneath blanks can fill one.
  for (int y = 0; y < 30; ++y) {
    int run = 0;
    for (int x = 5; x < 5 + w; ++x) run += canvas.At(x, y) == kBlack;
    fullRow |= run == w;
  }
  EXPECT_TRUE(fullRow);
  // Replaces the font in the DC so that it can be deleted.
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// The expected corner is given as functions because w and h are known only once the font has been
// measured.
struct PlacementCase {
  const char* name;
  UINT format;
  // Where the text's cell should start, given the rectangle (10,10)-(110,50), the text's
  // width w and the line height h.
  int (*left)(int w);
  int (*top)(int h);
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class DrawTextPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DrawTextPlacement, PutsTheLineWhereTheFormatSays) {
  TextCanvas canvas(130, 70);
  RECT r{10, 10, 110, 50};
  // The result is the line's height in every format, also when the line is centred or placed at
  // the bottom.
  const int h = DrawText(canvas.dc(), "Run...", -1, &r, GetParam().format);
  EXPECT_EQ(h, canvas.LineHeight());
  const int w = canvas.Width("Run...");
  const int left = GetParam().left(w), top = GetParam().top(canvas.LineHeight());
  EXPECT_EQ(canvas.Painted(), (RECT{left, top, left + w, top + canvas.LineHeight()}));
}

// Centring in 10 to 110 gives 10 + (100 - w) / 2, written as (120 - w) / 2; w = 30 starts at 45.
// Vertically, 10 + (40 - h) / 2 becomes (60 - h) / 2. Without DT_SINGLELINE, DT_VCENTER has no
// effect and the text stays at y = 10, while DT_CENTER still works.
INSTANTIATE_TEST_SUITE_P(
    Formats, DrawTextPlacement,
    ::testing::Values(
        PlacementCase{"TopLeft", DT_SINGLELINE, [](int) { return 10; }, [](int) { return 10; }},
        PlacementCase{"Centre", DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                      [](int w) { return (120 - w) / 2; }, [](int h) { return (60 - h) / 2; }},
        PlacementCase{"BottomRight", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM,
                      [](int w) { return 110 - w; }, [](int h) { return 50 - h; }},
        PlacementCase{"VCentreNeedsSingleLine", DT_VCENTER | DT_CENTER,
                      [](int w) { return (120 - w) / 2; }, [](int) { return 10; }}),
    [](const auto& info) { return info.param.name; });

TEST(DrawText, WordBreakWrapsAtBlanksAndCalcRectMeasures) {
  TextCanvas canvas(200, 100);
  const char* text = "one two three four";
  const int width = canvas.Width("one two") + 2;  // room for two short words a line
  // The width is an input that limits each line. The bottom starts level with the top and is
  // filled in by DT_CALCRECT, while the right edge must stay as given.
  RECT measured{5, 5, 5 + width, 5};
  const int h = DrawText(canvas.dc(), text, -1, &measured, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(h, 3 * canvas.LineHeight());  // "one two" / "three" / "four"
  EXPECT_EQ(measured.bottom, 5 + h);
  EXPECT_EQ(measured.right, 5 + width);
  EXPECT_EQ(canvas.Count(kWhite), 200 * 100);  // measuring draws nothing

  RECT r{5, 5, 5 + width, 95};
  DrawText(canvas.dc(), text, -1, &r, DT_WORDBREAK);
  // The painted width is that of "one two", the widest line; the blank at the break adds nothing
  // to it.
  EXPECT_EQ(canvas.Painted(), (RECT{5, 5, 5 + canvas.Width("one two"), 5 + h}));

  // With DT_SINGLELINE there is no wrapping width, so even an empty rectangle receives both its
  // right and bottom edges.
  RECT single{0, 0, 0, 0};
  EXPECT_EQ(DrawText(canvas.dc(), "one two", -1, &single, DT_SINGLELINE | DT_CALCRECT),
            canvas.LineHeight());
  EXPECT_EQ(single, (RECT{0, 0, canvas.Width("one two"), canvas.LineHeight()}));
}

TEST(DrawText, LineBreaksStartNewLines) {
  TextCanvas canvas(200, 100);
  RECT r{0, 0, 200, 0};
  // "\r\n" counts as one break, and "\n" or "\r" alone as one each, which makes four lines. With
  // DT_SINGLELINE none of them starts a new line.
  EXPECT_EQ(DrawText(canvas.dc(), "a\r\nb\nc\rd", -1, &r, DT_CALCRECT), 4 * canvas.LineHeight());
  EXPECT_EQ(DrawText(canvas.dc(), "a\r\nb", -1, &r, DT_CALCRECT | DT_SINGLELINE),
            canvas.LineHeight());
}

TEST(DrawText, PrefixUnderlinesTheNextCharacterAndDoubledAmpersandIsLiteral) {
  TextCanvas plain(100, 30), prefixed(100, 30), literal(100, 30);
  // Opaque cells would add red pixels; here any difference between two canvases comes from the
  // glyphs or the underline.
  for (TextCanvas* c : {&plain, &prefixed, &literal}) SetBkMode(c->dc(), TRANSPARENT);
  RECT r{0, 0, 100, 30};
  DrawText(plain.dc(), "Exit", -1, &r, DT_SINGLELINE);
  DrawText(prefixed.dc(), "E&xit", -1, &r, DT_SINGLELINE);
  EXPECT_GT(prefixed.Count(kBlack), plain.Count(kBlack));  // the underline
  // The underline is one row under the "x" only.
  const int ex = plain.Width("E"), x = plain.Width("x");
  // Compares "E&xit" with "Exit" pixel by pixel. Every difference must lie in the columns of the
  // "x", from ex up to but not including ex + x, all in one row. As many pixels must change as the
  // "x" is wide, so the line is unbroken.
  std::set<int> rows;
  int changed = 0;
  for (int y = 0; y < 30; ++y)
    for (int col = 0; col < 100; ++col)
      if (prefixed.At(col, y) != plain.At(col, y)) {
        ++changed;
        rows.insert(y);
        EXPECT_GE(col, ex);
        EXPECT_LT(col, ex + x);
      }
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(changed, x);

  RECT measured{0, 0, 0, 0};
  DrawText(literal.dc(), "A&&B", -1, &measured, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(measured.right, literal.Width("A&B"));
  // With DT_NOPREFIX a single ampersand is kept, so this measures the same as the doubled one
  // above.
  DrawText(literal.dc(), "A&B", -1, &measured, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(measured.right, literal.Width("A&B"));
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
  TextCanvas clipped(200, 40), unclipped(200, 40);
  RECT r{10, 10, 30, 30};
  DrawText(clipped.dc(), "A long line of text", -1, &r, DT_SINGLELINE);
  DrawText(unclipped.dc(), "A long line of text", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  // The rectangle is only 20 pixels wide, so the long line must stop at x = 30 unless DT_NOCLIP
  // lets it run its full width from x = 10.
  EXPECT_EQ(clipped.Painted().right, 30);
  EXPECT_EQ(unclipped.Painted().right, 10 + unclipped.Width("A long line of text"));
}

TEST(DrawText, ExpandsTabsToEightAverageCharacters) {
  TextCanvas canvas(300, 30);
  TEXTMETRIC tm{};
  GetTextMetrics(canvas.dc(), &tm);
  RECT r{0, 0, 0, 0};
  DrawText(canvas.dc(), "a\tb", -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_EXPANDTABS);
  // The tab stop is counted from the start of the line, not from the end of "a". With an average
  // width of 5, "b" would start at 40 however wide the "a" is.
  EXPECT_EQ(r.right, 8 * tm.tmAveCharWidth + canvas.Width("b"));
}

}  // namespace

// ---- Text in every script ----

// The black pixels of text drawn alone at the top left of a fresh canvas, as rows of 0 and 1.
std::vector<std::string> Picture(const std::string& text) {
  TextCanvas canvas(200, 30);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOut(canvas.dc(), 0, 0, text.c_str(), int(text.size()));
  std::vector<std::string> rows(30, std::string(200, '0'));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x)
      if (canvas.At(x, y) == kBlack) rows[std::size_t(y)][std::size_t(x)] = '1';
  return rows;
}

// The columns [left, right) of a picture.
std::vector<std::string> Columns(const std::vector<std::string>& picture, int left, int right) {
  std::vector<std::string> part;
  for (const std::string& row : picture)
    part.push_back(row.substr(std::size_t(left), std::size_t(right - left)));
  return part;
}

int WidthOf(const std::string& text) {
  TextCanvas canvas(10, 10);
  return canvas.Width(text.c_str());
}

bool Blank(const std::vector<std::string>& picture) {
  for (const std::string& row : picture)
    if (row.find('1') != std::string::npos) return false;
  return true;
}

// A Cyrillic and a CJK word are drawn as their own letters, from a fallback face of the
// kind that has them (DejaVu Sans for Cyrillic, a CJK face for CJK) at the font's pixel
// size: every letter a picture of its own, none the font's empty box, the line as high as
// before. The characters the Helvetica face has still come from it.
TEST(TextOut, CyrillicAndCjkWordsAreDrawnAsThemselvesBesideTheBitmapFace) {
  const struct {
    std::vector<std::string> letters;
    const char* face;  // part of the fallback face's file name
  } words[] = {
      {{"\xD0\x94", "\xD0\xBE", "\xD0\xBC"}, "DejaVuSans"},  // Дом
      {{"\xE6\xA1\x8C", "\xE9\x9D\xA2"}, nullptr},           // 桌面
  };
  const std::vector<std::string> missing = Picture("\xF4\x8F\xBF\xBD");  // no font has U+10FFFD
  TextCanvas canvas(10, 10);
  const int height = HIWORD(GetTextExtent(canvas.dc(), "A", 1));
  for (const auto& word : words) {
    std::string text = "A";
    for (const std::string& letter : word.letters) text += letter;
    text += "A";
    SCOPED_TRACE(text);
    const std::vector<std::string> drawn = Picture(text);
    int x = WidthOf("A");
    EXPECT_EQ(Columns(drawn, 0, x), Columns(Picture("A"), 0, x)) << "the first A from Helv";
    std::set<std::vector<std::string>> seen;
    for (const std::string& letter : word.letters) {
      const int width = WidthOf(letter);
      ASSERT_GT(width, 0);
      const std::vector<std::string> alone = Columns(Picture(letter), 0, width);
      EXPECT_FALSE(Blank(alone));
      EXPECT_NE(alone, Columns(missing, 0, width));
      EXPECT_EQ(Columns(drawn, x, x + width), alone);
      seen.insert(alone);
      x += width;
    }
    EXPECT_EQ(seen.size(), word.letters.size()) << "each letter its own picture";
    EXPECT_EQ(WidthOf(text), x + WidthOf("A"));
    EXPECT_EQ(HIWORD(GetTextExtent(canvas.dc(), text.c_str(), int(text.size()))), height);

    const w16::Utf8Char first = w16::DecodeUtf8(word.letters[0], 0);
    const w16::FontFace* fallback = w16::FallbackFace(first.code, 11, false);
    ASSERT_TRUE(fallback);
    if (word.face) {
      EXPECT_NE(fallback->Path().find(word.face), std::string::npos) << fallback->Path();
    } else {
      EXPECT_EQ(fallback->Path().find("DejaVu"), std::string::npos) << fallback->Path();
    }
  }
}

// A byte that is no UTF-8 (a file name's) is drawn as its Windows-1252 letter and kept.
TEST(TextOut, BytesThatAreNoUtf8AreDrawnAsTheirWindows1252Letters) {
  const std::pair<std::string, std::string> cases[] = {
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\x80 5", "\xE2\x82\xAC 5"},
      {"\xD0", "\xC3\x90"},  // a lead byte cut off
  };
  for (const auto& [bytes, letters] : cases) {
    SCOPED_TRACE(letters);
    EXPECT_EQ(Picture(bytes), Picture(letters));
    EXPECT_EQ(WidthOf(bytes), WidthOf(letters));
  }
}
