// Window objects and their windows: registration, creation through the framework's class
// procedure or by subclassing, children created in SetupWindow, and who owns what.
#include "ProbeLog.h"

#include "framework/TWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks how window objects attach to windows, create children and give both up again. TProbe logs
// its creation steps, selected messages and its deletion; giving it the class name below makes it
// subclass a window whose own procedure logs as "class", while other names lead to classes the
// framework registers itself. The order of entries in the shared log is the main evidence, and
// SetUp clears it along with the registration count. Child objects made with new belong to their
// parent, so the tests do not delete them unless that is the point.
constexpr LPCSTR kForeignClass = "ForeignProbe";

// Records its creation messages, SetupWindow and WM_TIMER; its class is the framework's unless
// it is given the name of a class registered with a procedure of its own.
class TProbe : public TWindow {
 public:
  // The base is initialized before the members, so name.c_str() is still intact when TWindow
  // receives it and only then is the string moved into name_.
  TProbe(TWindowsObject* parent, std::string name, LPCSTR className = "FrameworkProbe")
      : TWindow(parent, name.c_str()), name_(std::move(name)), className_(className) {}
  ~TProbe() override { probe::Record("delete " + name_); }

  LPCSTR GetClassName() override { return className_; }
  void GetWindowClass(WNDCLASS& wndClass) override {
    TWindow::GetWindowClass(wndClass);
    // Counts how often the framework asks for a class description, which it does only when it has
    // to register the class.
    ++registrations;
  }
  void SetupWindow() override {
    // Logs 1 only if the window handle is set and looking it up leads back to this very object.
    probe::Record(name_ + " setup, attached " +
                  std::to_string(HWindow && GetObjectPtr(HWindow) == this));
    TWindow::SetupWindow();
    probe::Record(name_ + " setup done");
  }

  // Shared by all probes, so SetUp has to reset it for each test.
  static inline int registrations = 0;
  // Answers WM_CREATE with -1, which makes the creation fail.
  bool refuseCreation = false;

 protected:
  // Must go on to DefWndProc, which Record does: a zero answer to WM_NCCREATE would abort the
  // creation.
  void WMNCCreate(TMessage& msg) { Record(msg); }
  void WMCreate(TMessage& msg) {
    if (refuseCreation) {
      // With -1 as the answer the system destroys the new window and the create call returns 0.
      msg.Result = -1;
    } else {
      Record(msg);
    }
  }
  void WMTimer(TMessage& msg) { Record(msg); }
  void WMDestroy(TMessage& msg) {
    probe::Record(name_, msg.Message);
    // The base response still has to run after the entry is made, as this override replaces it for
    // the probe.
    TWindow::WMDestroy(msg);
  }

  DECLARE_RESPONSES(TProbe);

 private:
  void Record(TMessage& msg) {
    // The suffix appears when a message comes in before HWindow is set or for another window. The
    // expected logs have none, so the handle must already be stored when WM_NCCREATE arrives.
    probe::Record(name_ + (msg.Receiver == HWindow ? "" : " (stranger)"), msg.Message);
    // For a subclassed window this leads to the original class procedure, whose "class" entry
    // therefore follows the object's own.
    DefWndProc(msg);
  }

  std::string name_;
  // Only the pointer is kept, so the name must outlive the object; the tests pass string
  // constants.
  LPCSTR className_;
};

// clang-format off
DEFINE_RESPONSES(TProbe, TWindow,
                 ON_MESSAGE(WM_NCCREATE, WMNCCreate),
                 ON_MESSAGE(WM_CREATE, WMCreate),
                 ON_MESSAGE(WM_TIMER, WMTimer),
                 ON_MESSAGE(WM_DESTROY, WMDestroy));
// clang-format on

class TWindowsObjectTest : public testing::Test {
 protected:
  void SetUp() override {
    probe::Events().clear();
    probe::RegisterRecordingClass(kForeignClass);
    TProbe::registrations = 0;
  }
};

using Log = std::vector<std::string>;

TEST_F(TWindowsObjectTest, FrameworkClassDeliversTheCreationMessagesToTheObject) {
  TProbe window(nullptr, "main");
  ASSERT_TRUE(window.Create());

  EXPECT_EQ(
      probe::Log({WM_NCCREATE, WM_CREATE}),
      (Log{"main WM_NCCREATE", "main WM_CREATE", "main setup, attached 1", "main setup done"}));
}

TEST_F(TWindowsObjectTest, ForeignClassProcedureAloneSeesTheCreation) {
  TProbe window(nullptr, "main", kForeignClass);
  ASSERT_TRUE(window.Create());

  // The object takes over the procedure only once the window exists, so both creation messages are
  // logged by the class alone. SetupWindow still runs afterwards, with the object attached.
  EXPECT_EQ(
      probe::Log({WM_NCCREATE, WM_CREATE}),
      (Log{"class WM_NCCREATE", "class WM_CREATE", "main setup, attached 1", "main setup done"}));
}

TEST_F(TWindowsObjectTest, SubclassedObjectAnswersFirstAndPassesOnToTheClassProcedure) {
  TProbe window(nullptr, "main", kForeignClass);
  ASSERT_TRUE(window.Create());
  probe::Events().clear();

  SendMessage(window.HWindow, WM_TIMER, 1, 0);
  EXPECT_EQ(probe::Log({WM_TIMER}), (Log{"main WM_TIMER", "class WM_TIMER"}));
  // The probe has no response for this message, so the value must come from the class procedure
  // and pass back unchanged.
  EXPECT_EQ(SendMessage(window.HWindow, probe::kClassAnswerMessage, 0, 0), probe::kClassAnswer);
}

TEST_F(TWindowsObjectTest, ChildrenAreCreatedInTheBaseSetupWindowInConstructionOrder) {
  TProbe parent(nullptr, "parent");
  auto* first = new TProbe(&parent, "first");
  auto* second = new TProbe(&parent, "second", kForeignClass);
  auto* third = new TProbe(&parent, "third");
  // Ids are set before Create because a child window receives its id when it is created.
  first->Attr.Id = 101;
  second->Attr.Id = 102;
  third->Attr.Id = 103;
  ASSERT_TRUE(parent.Create());

  // Each child finishes its own set-up before the next one starts, and all of them lie between the
  // parent's two entries, since the base SetupWindow creates them. A child of a foreign class
  // keeps its place in the order.
  EXPECT_EQ(probe::Log({}),
            (Log{"parent setup, attached 1", "first setup, attached 1", "first setup done",
                 "second setup, attached 1", "second setup done", "third setup, attached 1",
                 "third setup done", "parent setup done"}));
  for (TProbe* child : {first, second, third}) {
    EXPECT_EQ(GetParent(child->HWindow), parent.HWindow);
    EXPECT_EQ(GetDlgCtrlID(child->HWindow), child->Attr.Id);
    EXPECT_TRUE(GetWindowLong(child->HWindow, GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(parent.ChildWithId(child->Attr.Id), child);
  }
  EXPECT_EQ(parent.ChildWithId(104), nullptr);
}

TEST_F(TWindowsObjectTest, ClassIsRegisteredOnceWithTheFrameworkDefaults) {
  // A class stays registered after the test, so this name is used nowhere else; otherwise the
  // count below could be 0.
  TProbe one(nullptr, "one", "RegisteredOnceProbe");
  TProbe two(nullptr, "two", "RegisteredOnceProbe");
  ASSERT_TRUE(one.Create());
  ASSERT_TRUE(two.Create());
  EXPECT_EQ(TProbe::registrations, 1);

  WNDCLASS wndClass{};
  ASSERT_TRUE(GetClassInfo(0, "RegisteredOnceProbe", &wndClass));
  EXPECT_EQ(wndClass.style, CS_HREDRAW | CS_VREDRAW);
  // A class brush may be given as a system colour index plus one, which keeps index 0 distinct
  // from no brush at all.
  EXPECT_EQ(wndClass.hbrBackground, static_cast<HBRUSH>(COLOR_WINDOW + 1));
  EXPECT_EQ(wndClass.lpszMenuName, nullptr);
  EXPECT_EQ(wndClass.hCursor, LoadCursor(0, IDC_ARROW));
  EXPECT_EQ(wndClass.hIcon, LoadIcon(0, IDI_APPLICATION));
}

TEST_F(TWindowsObjectTest, ExistingClassIsNotRegisteredAgain) {
  TProbe window(nullptr, "main", kForeignClass);
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(TProbe::registrations, 0);
}

TEST_F(TWindowsObjectTest, CreationFailsWhenTheWindowOrAChildCannotBeCreated) {
  TProbe refusing(nullptr, "refusing");
  refusing.refuseCreation = true;
  EXPECT_FALSE(refusing.Create());
  // A refused creation must also leave the object without a stale handle.
  EXPECT_EQ(refusing.HWindow, 0);

  TProbe parent(nullptr, "parent");
  auto* child = new TProbe(&parent, "child");
  child->refuseCreation = true;
  EXPECT_FALSE(parent.Create());
  // The parent's own window could be made; the status tells that a child was the cause.
  EXPECT_EQ(parent.Status, EM_INVALIDCHILD);
  EXPECT_EQ(child->HWindow, 0);
}

TEST_F(TWindowsObjectTest, DestroyedWindowLeavesItsObjectsDetached) {
  TProbe parent(nullptr, "parent");
  auto* child = new TProbe(&parent, "child", kForeignClass);
  ASSERT_TRUE(parent.Create());
  // The handles are copied first because destroying the windows sets both HWindow members to 0.
  HWND parentWindow = parent.HWindow;
  HWND childWindow = child->HWindow;

  DestroyWindow(parentWindow);

  EXPECT_EQ(parent.HWindow, 0);
  EXPECT_EQ(child->HWindow, 0);
  EXPECT_EQ(TWindowsObject::GetObjectPtr(parentWindow), nullptr);
  EXPECT_EQ(TWindowsObject::GetObjectPtr(childWindow), nullptr);
  // The child was never given an id, so it is found under 0.
  EXPECT_EQ(parent.ChildWithId(0), child);  // the objects live on with their owner
}

TEST_F(TWindowsObjectTest, DeletingAnObjectDeletesItsChildrenAndDestroysTheWindows) {
  auto parent = std::make_unique<TProbe>(nullptr, "parent");
  // The first child is subclassed and the second uses the framework's class, so only the first
  // leaves a "class WM_DESTROY" entry.
  new TProbe(parent.get(), "first", kForeignClass);
  new TProbe(parent.get(), "second");
  ASSERT_TRUE(parent->Create());
  HWND parentWindow = parent->HWindow;
  probe::Events().clear();

  // The log begins with the parent's own destructor. The child windows are then destroyed in
  // creation order, and after that the child objects are deleted in reverse order, second before
  // first.
  parent.reset();

  EXPECT_FALSE(IsWindow(parentWindow));
  // The parent's derived parts are gone before its window: its own WM_DESTROY response is not
  // called, while the children, still whole, see theirs.
  EXPECT_EQ(probe::Log({WM_DESTROY}), (Log{"delete parent", "first WM_DESTROY", "class WM_DESTROY",
                                           "second WM_DESTROY", "delete second", "delete first"}));
}

TEST_F(TWindowsObjectTest, DeletingAChildObjectTakesItOutOfItsParent) {
  TProbe parent(nullptr, "parent");
  auto* child = new TProbe(&parent, "child");
  child->Attr.Id = 7;
  ASSERT_TRUE(parent.Create());
  HWND childWindow = child->HWindow;

  // The child has to remove itself from its parent's list, or the parent's destructor would delete
  // it a second time.
  delete child;

  EXPECT_EQ(parent.ChildWithId(7), nullptr);
  EXPECT_FALSE(IsWindow(childWindow));
  EXPECT_TRUE(IsWindow(parent.HWindow));
}

TEST_F(TWindowsObjectTest, SetCaptionChangesTitleAndWindowText) {
  TProbe window(nullptr, "before");
  // There is no window yet, so the text is only stored, and Create uses it as the title.
  window.SetCaption("early");
  ASSERT_TRUE(window.Create());
  char text[32] = {};
  GetWindowText(window.HWindow, text, sizeof text);
  EXPECT_STREQ(text, "early");

  window.SetCaption("later");
  GetWindowText(window.HWindow, text, sizeof text);
  EXPECT_STREQ(text, "later");
  EXPECT_EQ(window.Title, "later");
}

TEST_F(TWindowsObjectTest, WindowWithoutParentIsOverlappedAtTheDefaultPlace) {
  TWindow top(nullptr, "top");
  // Declared after its parent, so it is destroyed first and leaves the parent's list; in the other
  // order the parent would delete an object on the stack.
  TWindow child(&top, "child");
  // Neither window is created: the constructors alone choose these attributes, depending on
  // whether there is a parent.
  EXPECT_EQ(top.Attr.Style, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(top.Attr.X, CW_USEDEFAULT);
  EXPECT_EQ(child.Attr.Style, WS_CHILD | WS_VISIBLE);
}

}  // namespace
