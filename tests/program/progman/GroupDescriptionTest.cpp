// Reading Program Manager's answers: the group names and a group's items, from texts as the
// server gives them and from texts that lack separators, lines or digits or exceed every
// field.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "progman/GroupDescription.h"

namespace {

// The fields of a read item, all in one line for comparing.
struct Item {
  std::string caption, cmdline, workdir, iconfile;
  int iconidx, runmin;
  bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << '{' << item.caption << '|' << item.cmdline << '|' << item.workdir << '|'
             << item.iconfile << '|' << item.iconidx << '|' << item.runmin << '}';
}

std::vector<Item> Read(const std::string& text) {
  std::vector<Item> items;
  for (const ButtonRecord& r : GroupItems(text)) {
    EXPECT_EQ(r.hicon, 0);
    items.push_back({r.caption, r.cmdline, r.workdir, r.iconfile, r.iconidx, r.runmin});
  }
  return items;
}

struct DescriptionCase {
  const char* name;
  std::string text;
  std::vector<Item> items;
};

const std::string kGroupLine = "\"Games\",C:\\GAMES.GRP,";
const std::string kLong(600, 'x');

class GroupItemsTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(GroupItemsTest, ReadsTheItemsThatAreThere) {
  EXPECT_EQ(Read(GetParam().text), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GroupItemsTest,
    testing::Values(
        DescriptionCase{"TwoItems",
                        kGroupLine +
                            "2,1\r\n\"Mines\",\"mines -x\",C:\\GAMES,C:\\MINES.EXE,16,8,3,0,1\r\n"
                            "\"Pad\",\"pad\",,PAD.EXE,80,8,0,0,0\r\n",
                        {{"Mines", "mines -x", "C:\\GAMES", "C:\\MINES.EXE", 3, 1},
                         {"Pad", "pad", "", "PAD.EXE", 0, 0}}},
        DescriptionCase{"NoItems", kGroupLine + "0,1\r\n", {}},
        DescriptionCase{"NoFinalLineEnd",
                        kGroupLine + "1,1\r\n\"A\",\"a\",,A.EXE,0,0,2,0,1",
                        {{"A", "a", "", "A.EXE", 2, 1}}},
        DescriptionCase{"BlankBeforeIconIndexAndNoDigitsInMinimize",
                        kGroupLine + "1\r\n\"A\",\"a\",,A.EXE,0,0, 7,0,no\r\n",
                        {{"A", "a", "", "A.EXE", 7, 0}}},
        DescriptionCase{"SignedNumbers",
                        kGroupLine + "1\r\n\"A\",\"a\",,A.EXE,0,0,-3,0,+1\r\n",
                        {{"A", "a", "", "A.EXE", -3, 1}}},
        DescriptionCase{"CountBeyondTheLines",
                        kGroupLine + "99999999999999999999\r\n\"A\",\"a\",,A.EXE,0,0,1,0,0\r\n",
                        {{"A", "a", "", "A.EXE", 1, 0}}},
        DescriptionCase{"CountBelowTheLines",
                        kGroupLine + "1\r\n\"A\",\"a\",,,0,0,0,0,0\r\n\"B\",\"b\",,,0,0,0,0,0\r\n",
                        {{"A", "a", "", "", 0, 0}}},
        DescriptionCase{"NegativeCount", kGroupLine + "-5\r\n\"A\",\"a\",,,0,0,0,0,0\r\n", {}},
        DescriptionCase{"NoCommaBeforeTheCount", "\"Games\"\r\n\"A\",\"a\",,,0,0,0,0,0\r\n", {}},
        DescriptionCase{"NoGroupLineEnd", kGroupLine + "1", {}}, DescriptionCase{"Empty", "", {}},
        DescriptionCase{"LineWithoutQuotes",
                        kGroupLine + "2\r\nnothing here\r\n\"B\",\"b\",,,0,0,4,0,1\r\n",
                        {{"", "", "", "", 0, 0}, {"B", "b", "", "", 4, 1}}},
        DescriptionCase{"UnclosedTitle",
                        kGroupLine + "1\r\n\"Title without end\r\n",
                        {{"Title without end", "", "", "", 0, 0}}},
        DescriptionCase{"FieldsMissingAfterTheDirectory",
                        kGroupLine + "1\r\n\"A\",\"a\",C:\\DIR\r\n",
                        {{"A", "a", "C:\\DIR", "", 0, 0}}},
        DescriptionCase{"HugeNumbers",
                        kGroupLine + "1\r\n\"A\",\"a\",,,0,0,99999999999,0,-99999999999\r\n",
                        {{"A", "a", "", "", SHRT_MAX, SHRT_MIN}}},
        DescriptionCase{"FieldsPastEveryWidth",
                        kGroupLine + "1\r\n\"" + kLong + "\",\"" + kLong + "\"," + kLong + "," +
                            kLong + "," + kLong + "," + kLong + ",5,0,1\r\n",
                        {{std::string(40, 'x'), std::string(128, 'x'), std::string(128, 'x'),
                          std::string(128, 'x'), 5, 1}}}),
    [](const testing::TestParamInfo<DescriptionCase>& info) { return info.param.name; });

TEST(GroupNamesTest, ListsTheLinesEndedByCrLfCutToTheLongestName) {
  EXPECT_EQ(GroupNames("Games\r\nAccessories\r\n"),
            (std::vector<std::string>{"Games", "Accessories"}));
  EXPECT_EQ(GroupNames("Games\r\nLast"), std::vector<std::string>{"Games"});
  EXPECT_EQ(GroupNames("Games\nOther\r"), std::vector<std::string>{});
  EXPECT_EQ(GroupNames(""), std::vector<std::string>{});
  EXPECT_EQ(GroupNames(kLong + "\r\n"), std::vector<std::string>{std::string(kMaxGroupName, 'x')});
}

TEST(ReadNumberTest, ReadsAsTheRunTimeDoesWithinAnInt) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"12", 12},
               {" \t7x", 7},
               {"-4", -4},
               {"+5", 5},
               {"", 0},
               {"x1", 0},
               {"- 1", 0},
               {"0012", 12},
               {"99999999999", INT_MAX},
               {"-99999999999", INT_MIN},
               {"2147483647", INT_MAX},
               {"-2147483648", INT_MIN}};
  for (const auto& c : cases) EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

// The text of a data block ends at its first null or at the block's end, whichever is first.
TEST(DataTextTest, StopsAtTheNullOrTheBlocksEnd) {
  const char withNull[] = "\x00\x30\x01\x00Games\r\n\0rest";
  EXPECT_EQ(DataText(withNull, sizeof withNull), "Games\r\n");
  const char noNull[] = {'\0', '\0', '\1', '\0', 'A', 'B'};
  EXPECT_EQ(DataText(noNull, sizeof noNull), "AB");
  EXPECT_EQ(DataText(noNull, 3), "");
  EXPECT_EQ(DataText(nullptr, 10), "");
}

}  // namespace
