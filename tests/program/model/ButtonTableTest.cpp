// The table's own operations: deleting with its question, and moving.
#include <cstring>

#include "program/bar/BarFixture.h"

namespace bar_test {
namespace {

void Fill(int count) {
  ButtonTable.count = short(count);
  for (int i = 0; i < count; ++i) {
    ButtonRecord& record = ButtonTable.records[i];
    wsprintf(record.caption, "%i", i);
    wsprintf(record.cmdline, "PROGRAM%i.EXE", i);
    record.iconidx = short(i);
    record.hicon = HICON(100 + i);
  }
}

std::string Order() {
  std::string order;
  for (int i = 0; i < ButtonTable.count; ++i) order += ButtonTable.records[i].caption;
  return order;
}

bool IsZero(const ButtonRecord& record) {
  static const ButtonRecord zero{};
  return std::memcmp(&record, &zero, sizeof record) == 0;
}

using ButtonTableTest = BarTest;

TEST_F(ButtonTableTest, MoveButtonShiftsTheRecordsBetween) {
  const struct {
    int from;
    int to;
    std::string order;
  } cases[] = {{0, 3, "12304"}, {3, 0, "30124"}, {4, 0, "40123"}, {1, 2, "02134"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Fill(5);
    MoveButton(c.from, c.to);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(ButtonTable.records[c.to].hicon, HICON(100 + c.from));
    EXPECT_EQ(ButtonTable.records[c.to].iconidx, c.from);
    EXPECT_EQ(ButtonTable.count, 5);
    EXPECT_EQ(ButtonsChanged, 0);
  }
}

TEST_F(ButtonTableTest, DeleteButtonCompactsTheTableAndZeroesTheFreedRecord) {
  BarOptions.Confirm = 0;
  const struct {
    int count;
    int index;
    std::string order;
  } cases[] = {
      {1, 0, ""}, {3, 0, "12"}, {3, 2, "01"}, {24, 5, "0123467891011121314151617181920212223"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count));
    std::memset(&ButtonTable, 0, sizeof ButtonTable);
    ButtonsChanged = 0;
    Fill(c.count);
    EXPECT_TRUE(DeleteButton(0, c.index));
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(ButtonTable.count, c.count - 1);
    EXPECT_TRUE(IsZero(ButtonTable.records[c.count - 1]));
    EXPECT_EQ(ButtonsChanged, 1);
  }
}

// The table owns its icons: a deleted record's icon is destroyed, unless another record
// holds the same handle (the copy dialog may give two records one), which keeps it.
TEST_F(ButtonTableTest, DeleteButtonDestroysTheIconNoOtherRecordHolds) {
  BarOptions.Confirm = 0;
  const HICON shared = ExtractIcon(HINSTANCE(1), "PROGMAN.EXE", 6);
  const HICON own = ExtractIcon(HINSTANCE(1), "PROGMAN.EXE", 1);
  ASSERT_NE(shared, 0);
  ASSERT_NE(own, 0);
  Fill(3);
  ButtonTable.records[0].hicon = shared;
  ButtonTable.records[1].hicon = own;
  ButtonTable.records[2].hicon = shared;
  ASSERT_TRUE(DeleteButton(0, 1));
  EXPECT_FALSE(DestroyIcon(own)) << "destroyed with its record";
  ASSERT_TRUE(DeleteButton(0, 0));
  EXPECT_EQ(ButtonTable.records[0].hicon, shared);
  EXPECT_TRUE(DestroyIcon(shared)) << "still alive: the other record holds it";
}

TEST_F(ButtonTableTest, DeleteButtonAsksWhenConfirmIsOn) {
  StartBar("[Options]\nShowRun=0\n");
  const struct {
    std::string name;
    int key;
    BOOL deleted;
  } cases[] = {{"No", 'N', FALSE}, {"Yes", 'Y', TRUE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(3);
    std::strcpy(ButtonTable.records[1].caption, "Notepad");
    ButtonsChanged = 0;
    std::string title, buttons;
    Script({[&](HWND box) {
      char buffer[128] = "";
      GetWindowText(box, buffer, sizeof buffer);
      title = buffer;
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        GetWindowText(child, buffer, sizeof buffer);
        buttons += std::string(buffer) + " ";
      }
      Key(c.key);
    }});
    EXPECT_EQ(DeleteButton(BarHwnd(), 1), c.deleted);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(title, "Delete Pelmora Button");
    EXPECT_EQ(buttons, "&Yes &No ");
    EXPECT_EQ(Order(), c.deleted ? "02" : "0Notepad2");
    EXPECT_EQ(ButtonsChanged, c.deleted ? 1 : 0);
  }
}

}  // namespace
}  // namespace bar_test
