#include "kernel/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace w16 {
namespace {

// Names in several scripts, each with the bytes of its characters.
struct Name {
  const char* text;
  std::vector<std::size_t> lengths;  // of each character, in order
  std::u32string codes;
};

const Name kNames[] = {
    {"Caf\xC3\xA9", {1, 1, 1, 2}, U"Caf\u00E9"},
    {"\xD0\x94\xD0\xBE\xD0\xBA", {2, 2, 2}, U"\u0414\u043E\u043A"},   // Cyrillic
    {"\xCE\xA9\xCE\xBC", {2, 2}, U"\u03A9\u03BC"},                    // Greek
    {"\xE6\xA1\x8C\xE9\x9D\xA2", {3, 3}, U"\u684C\u9762"},            // CJK
    {"a\xF0\x9F\x98\x80", {1, 4}, U"a\U0001F600"},                    // emoji
    {"\xE9t\xE9", {1, 1, 1}, U"\u00E9t\u00E9"},                       // Windows-1252 bytes
    {"\x80\x9D", {1, 1}, U"\u20AC\u009D"},                            // a lone continuation
    {"\xC0\xAF", {1, 1}, U"\u00C0\u00AF"},                            // overlong '/'
    {"\xED\xA0\x80", {1, 1, 1}, U"\u00ED\u00A0\u20AC"},               // a surrogate
    {"\xF4\x90\x80\x80", {1, 1, 1, 1}, U"\u00F4\u0090\u20AC\u20AC"},  // past U+10FFFF
    {"\xE6\xA1", {1, 1}, U"\u00E6\u00A1"},                            // cut off
    {"\xE6\xA1x", {1, 1, 1}, U"\u00E6\u00A1x"},                       // interrupted
};

TEST(Utf8, DecodesEachScriptAndKeepsInvalidBytesAsWindows1252Letters) {
  for (const Name& name : kNames) {
    SCOPED_TRACE(name.text);
    const std::string_view text = name.text;
    std::u32string codes;
    std::vector<std::size_t> lengths;
    bool valid = true;
    for (std::size_t at = 0; at < text.size();) {
      const Utf8Char c = DecodeUtf8(text, at);
      codes += c.code;
      lengths.push_back(c.length);
      valid = valid && c.valid;
      at += c.length;
    }
    EXPECT_EQ(codes, name.codes);
    EXPECT_EQ(lengths, name.lengths);
    EXPECT_EQ(IsValidUtf8(text), valid);
  }
}

TEST(Utf8, BoundariesStepByWholeCharacters) {
  for (const Name& name : kNames) {
    SCOPED_TRACE(name.text);
    const std::string_view text = name.text;
    std::vector<std::size_t> forward{0}, backward{text.size()};
    for (std::size_t at = 0; at < text.size();) forward.push_back(at = NextCharBoundary(text, at));
    for (std::size_t at = text.size(); at > 0;)
      backward.insert(backward.begin(), at = PreviousCharBoundary(text, at));
    EXPECT_EQ(forward, backward);
    for (std::size_t at = 0; at <= text.size(); ++at) {
      const bool listed = std::find(forward.begin(), forward.end(), at) != forward.end();
      EXPECT_EQ(IsCharBoundary(text, at), listed) << at;
    }
  }
}

TEST(Utf8, CutsFallOnCharacterBoundariesAtEveryFieldSize) {
  // A 40-byte field over Cyrillic (two bytes each) after one ASCII letter, and CJK (three).
  std::string cyrillic = "x", cjk;
  for (int i = 0; i < 30; ++i) cyrillic += "\xD0\x96";
  for (int i = 0; i < 50; ++i) cjk += "\xE6\xA1\x8C";
  EXPECT_EQ(CutLength(cyrillic, 40), 39u);
  EXPECT_EQ(CutLength(cjk, 40), 39u);
  EXPECT_EQ(CutLength(cjk, 128), 126u);
  EXPECT_EQ(CutLength("\xF0\x9F\x98\x80", 3), 0u);
  EXPECT_EQ(CutLength("ab", 5), 2u);
  // Invalid bytes are characters of one byte each: a cut may fall between any two.
  EXPECT_EQ(CutLength("\xE9\xE9\xE9", 2), 2u);

  char field[41];
  EXPECT_EQ(CopyCut(field, sizeof field, cyrillic), 39u);
  EXPECT_EQ(std::string(field), cyrillic.substr(0, 39));
  EXPECT_EQ(CopyCut(field, 1, cjk), 0u);
  EXPECT_EQ(field[0], '\0');
}

TEST(Utf8, ACharacterArrivingByteByByteIsIncompleteUntilWhole) {
  EXPECT_TRUE(IsIncompleteUtf8("\xE6"));
  EXPECT_TRUE(IsIncompleteUtf8("\xE6\xA1"));
  EXPECT_FALSE(IsIncompleteUtf8("\xE6\xA1\x8C"));  // whole
  EXPECT_TRUE(IsIncompleteUtf8("\xF0\x9F\x98"));
  EXPECT_FALSE(IsIncompleteUtf8("\xE0\x80"));  // can only become an overlong form
  EXPECT_FALSE(IsIncompleteUtf8("\xE6x"));
  EXPECT_FALSE(IsIncompleteUtf8("\xA1"));
  EXPECT_FALSE(IsIncompleteUtf8("a"));
  EXPECT_FALSE(IsIncompleteUtf8(""));
}

TEST(Utf8, Windows1252TextBecomesUtf8AndUtf8StaysAsItIs) {
  EXPECT_EQ(Utf8OfWindows1252("Men\xFC \x80 5"), "Men\xC3\xBC \xE2\x82\xAC 5");
  EXPECT_EQ(Utf8OfWindows1252("\xD0\x94\xD0\xBE"), "\xD0\x94\xD0\xBE");
  EXPECT_EQ(Utf8OfWindows1252("plain"), "plain");
  std::string encoded;
  for (char32_t code : {U'A', U'\u00E9', U'\u0416', U'\u684C', U'\U0001F600'})
    AppendUtf8(encoded, code);
  EXPECT_EQ(encoded, "A\xC3\xA9\xD0\x96\xE6\xA1\x8C\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace w16
