// The single-line EDIT control: keys, selection, the clipboard, limits, the width rule
// without ES_AUTOHSCROLL, notifications, the mouse and the caret.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/headless/HeadlessDisplay.h"
#include "support/ControlsTestSupport.h"
#include "support/DialogTestSupport.h"
#include "support/UserTestKit.h"

namespace {

using controls_test::Pump;
using controls_test::ScriptedOwner;
using dialog_test::Press;
using testkit::TextOf;

constexpr int kId = 300;

class EditControlTest : public testing::Test {
 protected:
  void SetUp() override {
    owner_.handler = [this](const controls_test::Received& r) -> std::optional<LRESULT> {
      if (r.message == WM_COMMAND && r.wParam == kId) notices_.push_back(HIWORD(r.lParam));
      return std::nullopt;
    };
  }

  HWND Make(const char* text, DWORD style = WS_BORDER | ES_AUTOHSCROLL, int width = 200) {
    field_ = CreateWindow("EDIT", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, 24,
                          owner_.Hwnd(), HMENU(kId), 0, nullptr);
    SendMessage(field_, WM_SETFONT, GetStockObject(ANSI_VAR_FONT), FALSE);
    SetFocus(field_);
    Pump();
    notices_.clear();
    return field_;
  }

  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) Press(key);
    Pump();
  }

  std::pair<int, int> Selection() const {
    const LRESULT sel = SendMessage(field_, EM_GETSEL, 0, 0);
    return {LOWORD(sel), HIWORD(sel)};
  }

  ScriptedOwner owner_;
  HWND field_ = 0;
  std::vector<WORD> notices_;
};

TEST_F(EditControlTest, KeysEditTheTextAndMoveTheSelection) {
  struct Case {
    const char* text;
    std::vector<std::string> keys;
    const char* result;
    std::pair<int, int> selection;
  };
  const Case cases[] = {
      {"hello", {"Home", "S-End"}, "hello", {0, 5}},
      {"hello world", {"Home", "C-Right"}, "hello world", {6, 6}},
      {"hello world", {"End", "C-Left"}, "hello world", {6, 6}},
      {"hello world", {"End", "C-Left", "C-Left"}, "hello world", {0, 0}},
      {"hello world", {"Home", "C-S-Right"}, "hello world", {0, 6}},
      {"hello", {"End", "BS"}, "hell", {4, 4}},
      {"hello", {"Home", "Del"}, "ello", {0, 0}},
      {"hello", {"Home", "BS", "End", "Del"}, "hello", {5, 5}},  // nothing to delete
      {"hello", {"Home", "S-Right", "S-Right", "S-x"}, "Xllo", {1, 1}},
      {"hello", {"Home", "S-Right", "S-Right", "Left"}, "hello", {0, 0}},
      {"hello", {"Home", "S-Right", "S-Right", "Right"}, "hello", {2, 2}},
      {"hello", {"End", "S-Left", "S-Left", "BS"}, "hel", {3, 3}},
      {"ab", {"End", "c", "1", " "}, "abc1 ", {5, 5}},
  };
  for (const Case& c : cases) {
    Make(c.text);
    Keys(c.keys);
    EXPECT_EQ(TextOf(field_), c.result) << c.text;
    EXPECT_EQ(Selection(), c.selection) << c.text;
    DestroyWindow(field_);
  }
}

// UTF-8 text: the caret, the selection and deletion move by whole characters ("=..." is
// text the input method types at once); a byte that is no UTF-8 is a character of its own.
TEST_F(EditControlTest, CharactersOfSeveralBytesAreTypedMovedOverAndDeletedWhole) {
  struct Case {
    const char* text;
    std::vector<std::string> keys;
    const char* result;
    std::pair<int, int> selection;
  };
  const Case cases[] = {
      {"", {"=\xD0\x96\xD0\xB6"}, "\xD0\x96\xD0\xB6", {4, 4}},
      {"\xD0\x96\xD0\xB6", {"End", "Left"}, "\xD0\x96\xD0\xB6", {2, 2}},
      {"\xD0\x96\xD0\xB6", {"End", "BS"}, "\xD0\x96", {2, 2}},
      {"a\xE6\xA1\x8C"
       "b",
       {"Home", "Right", "Del"},
       "ab",
       {1, 1}},
      {"a\xF0\x9F\x98\x80", {"End", "S-Left"}, "a\xF0\x9F\x98\x80", {5, 1}},
      {"\xD0\x96\xD0\xB6", {"Home", "S-Right", "=\xCE\xA9"}, "\xCE\xA9\xD0\xB6", {2, 2}},
      {"Caf\xE9", {"End", "BS"}, "Caf", {3, 3}},
      {"Caf\xE9!", {"End", "Left", "Left"}, "Caf\xE9!", {3, 3}},
  };
  for (const Case& c : cases) {
    Make(c.text);
    for (const std::string& key : c.keys) {
      if (key[0] == '=')
        testkit::Display().TypeKey(0xE5, key.substr(1));
      else
        Press(key);
    }
    Pump();
    EXPECT_EQ(TextOf(field_), c.result) << c.text;
    EXPECT_EQ(Selection(), (std::pair<int, int>{std::min(c.selection.first, c.selection.second),
                                                std::max(c.selection.first, c.selection.second)}))
        << c.text;
    DestroyWindow(field_);
  }

  // One message a byte: the field holds a character back until it is whole, and types
  // bytes that make none as they came.
  Make("");
  for (int byte : {0xD0, 0x96, 0xE9, int('x'), 0xE6, 0xA1, 0x8C})
    SendMessage(field_, WM_CHAR, byte, 1);
  EXPECT_EQ(TextOf(field_), "\xD0\x96\xE9x\xE6\xA1\x8C");
  // A selection asked for inside a character starts at the character; a limit leaves out
  // the character that would pass it whole.
  SetWindowText(field_, "\xD0\x96\xD0\xB6");
  SendMessage(field_, EM_SETSEL, 0, MAKELPARAM(1, 3));
  EXPECT_EQ(Selection(), std::make_pair(0, 2));
  SetWindowText(field_, "");
  SendMessage(field_, EM_LIMITTEXT, 3, 0);
  testkit::Display().TypeKey(0xE5, "\xD0\x96\xD0\xB6");
  Pump();
  EXPECT_EQ(TextOf(field_), "\xD0\x96");
}

TEST_F(EditControlTest, CutCopyAndPasteGoThroughTheClipboard) {
  struct Case {
    const char* text;
    std::vector<std::string> keys;
    const char* result;
    const char* clipboard;
  };
  const Case cases[] = {
      {"hello", {"Home", "S-Right", "S-Right", "C-c", "End", "C-v"}, "hellohe", "he"},
      {"hello", {"Home", "S-Right", "C-x"}, "ello", "h"},
      {"hello", {"Home", "S-Right", "S-Del"}, "ello", "h"},
      {"hello", {"End", "S-Left", "C-Ins", "Home", "S-Ins"}, "ohello", "o"},
      {"hello", {"Home", "C-c", "C-x"}, "hello", "keep"},  // nothing selected: unchanged
  };
  for (const Case& c : cases) {
    testkit::Display().SetClipboardText("keep");
    Make(c.text);
    Keys(c.keys);
    EXPECT_EQ(TextOf(field_), c.result) << c.text;
    EXPECT_EQ(testkit::Display().ClipboardText(), c.clipboard) << c.text;
    DestroyWindow(field_);
  }
  // A single line takes the clipboard's first line only.
  testkit::Display().SetClipboardText("one\ntwo");
  Make("");
  Keys({"C-v"});
  EXPECT_EQ(TextOf(field_), "one");
}

TEST_F(EditControlTest, ChangesAndFocusAreNotified) {
  Make("");
  Keys({"a"});
  EXPECT_EQ(notices_, (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  notices_.clear();
  SetWindowText(field_, "set");
  EXPECT_EQ(notices_, (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(GetWindowTextLength(field_), 3);
  notices_.clear();
  SetFocus(owner_.Hwnd());
  SetFocus(field_);
  EXPECT_EQ(notices_, (std::vector<WORD>{EN_KILLFOCUS, EN_SETFOCUS}));
  notices_.clear();
  Keys({"Home", "End", "Left"});  // moving changes nothing
  EXPECT_TRUE(notices_.empty());
}

TEST_F(EditControlTest, TheDisplaysInputMethodFollowsTheFieldWithTheFocus) {
  EXPECT_EQ(testkit::Display().TextInputNative(), HWND(0));
  Make("");
  EXPECT_EQ(testkit::Display().TextInputNative(), owner_.Hwnd());
  SetFocus(owner_.Hwnd());
  EXPECT_EQ(testkit::Display().TextInputNative(), HWND(0));
  SetFocus(field_);
  EXPECT_EQ(testkit::Display().TextInputNative(), owner_.Hwnd());
  DestroyWindow(field_);
  EXPECT_EQ(testkit::Display().TextInputNative(), HWND(0));
}

TEST_F(EditControlTest, SelectionMessagesAndTheLimit) {
  Make("abcdef");
  SendMessage(field_, EM_SETSEL, 0, MAKELPARAM(1, 3));
  EXPECT_EQ(Selection(), std::make_pair(1, 3));
  SendMessage(field_, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XYZ"));
  EXPECT_EQ(TextOf(field_), "aXYZdef");
  EXPECT_EQ(Selection(), std::make_pair(4, 4));
  SendMessage(field_, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  EXPECT_EQ(Selection(), std::make_pair(0, 7));
  SendMessage(field_, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0));
  EXPECT_EQ(Selection().first, Selection().second);

  SetWindowText(field_, "");
  SendMessage(field_, EM_LIMITTEXT, 3, 0);
  notices_.clear();
  Keys({"a", "b", "c", "d"});
  EXPECT_EQ(TextOf(field_), "abc");
  EXPECT_EQ(notices_.back(), EN_MAXTEXT);
  SetWindowText(field_, "longer than the limit");  // a set text is not cut
  EXPECT_EQ(TextOf(field_), "longer than the limit");
}

TEST_F(EditControlTest, WithoutAutoHScrollTypingStopsAtTheFieldsWidth) {
  Make("", WS_BORDER, 40);
  for (int i = 0; i < 30; ++i) Press("w");
  Pump();
  const std::string stopped = TextOf(field_);
  EXPECT_GT(stopped.size(), 1u);
  EXPECT_LT(stopped.size(), 30u);
  DestroyWindow(field_);

  Make("", WS_BORDER | ES_AUTOHSCROLL, 40);
  for (int i = 0; i < 30; ++i) Press("w");
  Pump();
  EXPECT_EQ(TextOf(field_).size(), 30u);
}

TEST_F(EditControlTest, UpperAndLowerCaseStylesConvertWhatIsTyped) {
  Make("", WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE);
  Keys({"a", "B"});
  EXPECT_EQ(TextOf(field_), "AB");
  DestroyWindow(field_);
  Make("", WS_BORDER | ES_AUTOHSCROLL | ES_LOWERCASE);
  Keys({"S-a"});
  EXPECT_EQ(TextOf(field_), "a");
}

TEST_F(EditControlTest, TheMouseSetsTheCaretAndSelects) {
  Make("hello world");
  RECT rect;
  GetWindowRect(field_, &rect);
  const int y = (rect.top + rect.bottom) / 2;
  // A click left of the text puts the caret at its start; a drag to the far right selects
  // everything.
  controls_test::MouseDown(POINT{rect.left + 1, y});
  controls_test::MouseMove(POINT{rect.right - 2, y});
  controls_test::MouseUp(POINT{rect.right - 2, y});
  Pump();
  EXPECT_EQ(Selection(), std::make_pair(0, 11));
  EXPECT_EQ(GetCapture(), 0);
  controls_test::Click(POINT{rect.right - 2, y});
  Pump();
  EXPECT_EQ(Selection(), std::make_pair(11, 11));
  // Shift and a click extend from the caret.
  controls_test::KeyDown(VK_SHIFT);
  controls_test::Click(POINT{rect.left + 1, y});
  controls_test::KeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(Selection(), std::make_pair(0, 11));
}

// Where the caret stands, the pixel flips each blink; without the focus there is none.
TEST_F(EditControlTest, TheCaretBlinksOnlyWhileTheFieldHasTheFocus) {
  testkit::Display().UseVirtualClock();
  Make("ab");
  Keys({"End"});
  POINT caret{};
  ASSERT_TRUE(GetCaretPos(&caret));
  POINT onScreen = caret;
  MapWindowPoints(field_, owner_.Hwnd(), &onScreen, 1);
  auto pixel = [&] {
    UpdateWindow(owner_.Hwnd());
    const w16::Surface shot = testkit::Shot(owner_.Hwnd());
    RECT client;
    GetClientRect(owner_.Hwnd(), &client);
    POINT origin{0, 0};
    ClientToScreen(owner_.Hwnd(), &origin);
    RECT frame;
    GetWindowRect(owner_.Hwnd(), &frame);
    return shot.Pixel(onScreen.x + origin.x - frame.left, onScreen.y + 2 + origin.y - frame.top);
  };
  const uint32_t shown = pixel();
  testkit::Display().AdvanceClock(GetCaretBlinkTime() + 1);
  Pump();
  const uint32_t hidden = pixel();
  EXPECT_NE(shown, hidden);
  testkit::Display().AdvanceClock(GetCaretBlinkTime() + 1);
  Pump();
  EXPECT_EQ(pixel(), shown);

  SetFocus(owner_.Hwnd());
  EXPECT_FALSE(GetCaretPos(&caret));
  testkit::Display().AdvanceClock(GetCaretBlinkTime() + 1);
  Pump();
  EXPECT_EQ(pixel(), hidden);  // the field's background, no caret
}

}  // namespace
