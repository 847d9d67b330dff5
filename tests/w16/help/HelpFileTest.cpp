// The help file reader: what a good file gives, why a bad one is refused, and the program's
// own help file.
#include "help/HelpFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using w16::HelpFile;
using w16::HelpParagraph;
using w16::HelpParseError;

HelpFile ParseGood(const std::string& text) {
  auto parsed = HelpFile::Parse(text);
  if (const auto* error = std::get_if<HelpParseError>(&parsed)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
    return std::get<HelpFile>(HelpFile::Parse(".topic X X"));
  }
  return std::get<HelpFile>(std::move(parsed));
}

TEST(HelpFileTest, ReadsTopicsParagraphsAndContexts) {
  const HelpFile file = ParseGood(
      "; comment\r\n"
      ".context 7 second-2.B\n"
      ".title  My Help \n"
      ".topic FIRST First topic\n"
      "One line\n"
      "\tand its continuation.\n"
      "\n"
      "\n"
      "- an item\n"
      "  going on\n"
      "- another item\n"
      "..dotted line\n"
      "   ; a comment inside a topic\n"
      ".topic Second-2.b The second one\n"
      "Text\n");
  EXPECT_EQ(file.Title(), "My Help");
  ASSERT_EQ(file.Topics().size(), 2u);
  EXPECT_EQ(file.Topics()[0].id, "FIRST");
  EXPECT_EQ(file.Topics()[0].title, "First topic");
  const std::vector<HelpParagraph> expected = {{false, "One line and its continuation."},
                                               {true, "an item going on"},
                                               {true, "another item .dotted line"}};
  EXPECT_EQ(file.Topics()[0].paragraphs, expected);
  EXPECT_EQ(file.Topics()[1].title, "The second one");
  EXPECT_EQ(file.ContentsIndex(), 0u);     // the first topic without .contents
  EXPECT_EQ(file.TopicForContext(7), 1u);  // ids compare ignoring case, before or after
  EXPECT_FALSE(file.TopicForContext(1).has_value());
  EXPECT_EQ(file.TopicById("first"), 0u);
}

TEST(HelpFileTest, ContentsAndLargestContextNumber) {
  const HelpFile file = ParseGood(".topic A a\n.topic B b\n.contents B\n.context 4294967295 A\n");
  EXPECT_EQ(file.ContentsIndex(), 1u);
  EXPECT_EQ(file.TopicForContext(4294967295u), 0u);
  EXPECT_EQ(file.Title(), "Help");
}

// UTF-8 text, with or without a byte-order mark, is read as it is.
TEST(HelpFileTest, ReadsUtf8Text) {
  const std::string body =
      ".title \xD0\xA1\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0\n"
      ".topic A \xE5\xB8\xAE\xE5\x8A\xA9\nCaf\xC3\xA9 \xF0\x9F\x98\x80\n";
  for (const std::string& text : {body, "\xEF\xBB\xBF" + body}) {
    const HelpFile file = ParseGood(text);
    EXPECT_EQ(file.Title(), "\xD0\xA1\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0");
    ASSERT_EQ(file.Topics().size(), 1u);
    EXPECT_EQ(file.Topics()[0].title, "\xE5\xB8\xAE\xE5\x8A\xA9");
    EXPECT_EQ(file.Topics()[0].paragraphs,
              (std::vector<HelpParagraph>{{false, "Caf\xC3\xA9 \xF0\x9F\x98\x80"}}));
  }
}

TEST(HelpFileTest, RefusesBadFilesNamingTheLine) {
  struct Case {
    std::string name;
    std::string text;
    int line;
  };
  const std::vector<Case> cases = {
      {"empty file", "", 0},
      {"only comments", "; nothing\n\n", 2},
      {"text before the first topic", "hello\n.topic A a\n", 1},
      {"unknown directive", ".topic A a\n.bold x\n", 2},
      {"topic without title", ".topic A\n", 1},
      {"topic without id", ".topic\n", 1},
      {"bad id character", ".topic A/B title\n", 1},
      {"same id twice, any case", ".topic A a\n.topic a b\n", 2},
      {"context without number", ".topic A a\n.context A\n", 2},
      {"negative context", ".topic A a\n.context -1 A\n", 2},
      {"context too large", ".topic A a\n.context 4294967296 A\n", 2},
      {"context number with junk", ".topic A a\n.context 12x A\n", 2},
      {"context used twice", ".topic A a\n.context 1 A\n.context 1 A\n", 3},
      {"context to a missing topic", ".context 1 NOPE\n.topic A a\n", 1},
      {"context with extra words", ".topic A a\n.context 1 A B\n", 2},
      {"contents of a missing topic", ".topic A a\n.contents B\n", 2},
      {"empty title directive", ".title\n.topic A a\n", 1},
      {"control character", ".topic A a\nbad\x01text\n", 2},
      {"NUL byte", std::string(".topic A a\nx\0y\n", 15), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parsed = HelpFile::Parse(c.text);
    ASSERT_TRUE(std::holds_alternative<HelpParseError>(parsed));
    EXPECT_EQ(std::get<HelpParseError>(parsed).line, c.line);
  }
}

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/../" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HelpFileTest, ProgramHelpFileCoversEveryCommandAndDialog) {
  const std::string text = ReadSource("program/res/PELMORA.HLP");
  ASSERT_FALSE(text.empty());
  const HelpFile file = ParseGood(text);
  auto titleOf = [&](uint32_t context) {
    const std::optional<size_t> topic = file.TopicForContext(context);
    return topic ? file.Topics()[*topic].title : std::string("(none)");
  };
  EXPECT_EQ(titleOf(1), "Configure Pelmora Buttons dialog box");
  EXPECT_EQ(titleOf(2), "Copy item from Program Manager dialog box");
  EXPECT_EQ(titleOf(3), "Pelmora Options dialog box");
  EXPECT_EQ(file.Topics()[file.ContentsIndex()].title, "Pelmora Help Contents");

  // Every command of the menus and every dialog has a topic of its own.
  const std::vector<std::string> subjects = {"button bar",        "Starting a program",
                                             "running programs",  "Moving and deleting buttons",
                                             "dropping files",    "system menu",
                                             "Help command",      "Options dialog",
                                             "Buttons dialog",    "Always on top",
                                             "About Pelmora",     "Move command",
                                             "Close command",     "Switch To",
                                             "context menu",      "description line",
                                             "Properties dialog", "Run dialog",
                                             "Exit Windows",      "Copy item from Program Manager",
                                             "Change Icon"};
  for (const std::string& subject : subjects) {
    bool found = false;
    for (const auto& topic : file.Topics())
      found = found || topic.title.find(subject) != std::string::npos;
    EXPECT_TRUE(found) << subject;
  }
  // Plain ASCII, so that it shows the same under any code page.
  for (char c : text) EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << int(c);
}

}  // namespace
