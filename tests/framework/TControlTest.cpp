// Controls: attached to windows of their own class by subclassing, and owner-draw requests
// that the parent hands to the control object by item action.
#include "ProbeLog.h"

#include "framework/TControl.h"

#include <gtest/gtest.h>

namespace {

// Control and parent have separate classes, but both are registered with the same recording
// procedure. A "class" line in the log therefore does not say which of the two windows it came
// from.
constexpr LPCSTR kControlClass = "ProbeControl";
constexpr LPCSTR kParentClass = "ProbeParent";

// Hooks drawing and selection but not focus, so a focus request shows what happens to an action
// the control leaves unanswered.
class TDrawingControl : public TControl {
 public:
  TDrawingControl(TWindowsObject* parent, int id) : TControl(parent, id, "", 0, 0, 42, 42) {}
  LPCSTR GetClassName() override { return kControlClass; }
  void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override { Record("draw entire", drawInfo); }
  void ODASelect(DRAWITEMSTRUCT& drawInfo) override { Record("select", drawInfo); }

 private:
  // Logs the whole state value, not a single bit: a request with just ODS_SELECTED gives "state
  // 1".
  void Record(const std::string& what, DRAWITEMSTRUCT& drawInfo) {
    probe::Record("control " + what + ", state " + std::to_string(drawInfo.itemState));
  }
};

// Leaves all drawing to the parent.
class TPlainControl : public TControl {
 public:
  TPlainControl(TWindowsObject* parent, int id) : TControl(parent, id, "", 50, 0, 42, 42) {}
  LPCSTR GetClassName() override { return kControlClass; }
};

class TParent : public TWindow {
 public:
  TParent() : TWindow(nullptr, "parent") {}
  LPCSTR GetClassName() override { return kParentClass; }
  // Does not call the base, so a request that gets here ends here and leaves no "class
  // WM_DRAWITEM" line.
  void DrawItem(DRAWITEMSTRUCT& drawInfo) override {
    probe::Record("parent DrawItem for " + std::to_string(drawInfo.CtlID));
  }
};

class TControlTest : public testing::Test {
 protected:
  // The order matters: both classes are registered before any window is made, and the controls are
  // constructed before the parent's Create, which creates their windows along with its own.
  void SetUp() override {
    probe::RegisterRecordingClass(kControlClass);
    probe::RegisterRecordingClass(kParentClass);
    drawing_ = new TDrawingControl(&parent_, 101);
    plain_ = new TPlainControl(&parent_, 102);
    ASSERT_TRUE(parent_.Create());
    probe::Events().clear();
  }

  // Plays the system's part in asking the parent to draw an item. The structure may live on the
  // stack because SendMessage returns only after the request has been handled.
  LRESULT SendDrawItem(TControl* control, UINT type, UINT action, UINT state) {
    DRAWITEMSTRUCT drawInfo{};
    drawInfo.CtlType = type;
    drawInfo.CtlID = control->Attr.Id;
    drawInfo.itemAction = action;
    drawInfo.itemState = state;
    // The window handle leads the parent to the control object. CtlID only serves the log here.
    drawInfo.hwndItem = control->HWindow;
    return SendMessage(parent_.HWindow, WM_DRAWITEM, control->Attr.Id,
                       reinterpret_cast<LPARAM>(&drawInfo));
  }

  TParent parent_;
  TDrawingControl* drawing_ = nullptr;
  TPlainControl* plain_ = nullptr;
};

TEST_F(TControlTest, ControlIsAVisibleTabStopChildAttachedBySubclassing) {
  DWORD style = GetWindowLong(drawing_->HWindow, GWL_STYLE);
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP),
            WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP);
  EXPECT_EQ(GetDlgCtrlID(drawing_->HWindow), 101);
  // The way back from the handle to the object must work, as draw requests name the control by its
  // window handle.
  EXPECT_EQ(TWindowsObject::GetObjectPtr(drawing_->HWindow), drawing_);
  // Unanswered messages go on to the control class's own procedure.
  EXPECT_EQ(SendMessage(drawing_->HWindow, probe::kClassAnswerMessage, 0, 0), probe::kClassAnswer);
}

struct DrawCase {
  const char* name;
  bool plain;
  UINT action;
  std::vector<std::string> log;
};

// The requests carry ODS_SELECTED, hence "state 1". The same action goes to the control's hook or
// to the parent's DrawItem depending on whether the control overrides that hook.
const DrawCase kDrawCases[] = {
    {"DrawEntire", false, ODA_DRAWENTIRE, {"control draw entire, state 1"}},
    {"Select", false, ODA_SELECT, {"control select, state 1"}},
    {"FocusGoesToTheParentsHook", false, ODA_FOCUS, {"parent DrawItem for 101"}},
    {"PlainDrawEntireGoesToTheParent", true, ODA_DRAWENTIRE, {"parent DrawItem for 102"}},
    {"PlainSelectGoesToTheParent", true, ODA_SELECT, {"parent DrawItem for 102"}},
};

void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.name;
}

class DrawTest : public TControlTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTest, ItemActionPicksTheHook) {
  const DrawCase& c = GetParam();
  // The two pointers are of sibling classes, so one needs the cast to give the expression a common
  // type.
  TControl* control = c.plain ? static_cast<TControl*>(plain_) : drawing_;
  EXPECT_EQ(SendDrawItem(control, ODT_BUTTON, c.action, ODS_SELECTED), TRUE);
  // WM_DRAWITEM is in the filter so that a request that also reached the class procedure would
  // show up and fail the comparison.
  EXPECT_EQ(probe::Log({WM_DRAWITEM}), c.log);
}

INSTANTIATE_TEST_SUITE_P(OwnerDraw, DrawTest, testing::ValuesIn(kDrawCases),
                         [](const testing::TestParamInfo<DrawCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(TControlTest, MenuItemsAndUnknownWindowsGoToDefaultProcessing) {
  // The handle belongs to a real control with a hook for this action, so only the ODT_MENU type
  // can keep the request away from it.
  SendDrawItem(drawing_, ODT_MENU, ODA_DRAWENTIRE, 0);
  DRAWITEMSTRUCT stranger{};
  stranger.CtlType = ODT_BUTTON;
  stranger.itemAction = ODA_DRAWENTIRE;
  stranger.hwndItem = parent_.HWindow;  // a window, but no control object
  SendMessage(parent_.HWindow, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&stranger));

  // Two class lines and nothing else: neither the control's hooks nor the parent's DrawItem may
  // have been called.
  EXPECT_EQ(probe::Log({WM_DRAWITEM}),
            (std::vector<std::string>{"class WM_DRAWITEM", "class WM_DRAWITEM"}));
}

}  // namespace
