// The application object: running the main window's message loop, the exit status, closing
// the main window only with its consent, and the end of the session.
#include "ProbeLog.h"

#include "framework/TApplication.h"
#include "framework/TWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <w16/headless.h>

#include <functional>

namespace {

// A main window whose SetupWindow runs a test's action (typically posting a message for the
// loop to handle) and whose consent to close is a switch.
class TMainProbe : public TWindow {
 public:
  explicit TMainProbe(std::function<void(TMainProbe&)> onSetup = nullptr)
      : TWindow(nullptr, "main"), onSetup_(std::move(onSetup)) {}
  ~TMainProbe() override { ++deleted; }

  // The base set-up comes first. The action then runs with a valid HWindow but before the
  // application has shown the window, so it should post its messages and leave them to the loop.
  void SetupWindow() override {
    TWindow::SetupWindow();
    if (onSetup_) onSetup_(*this);
  }
  // Records before it decides, so refusals are logged too. The base, which takes the children into
  // account, is asked only when this window itself agrees.
  BOOL CanClose() override {
    probe::Record("CanClose");
    return agreeToClose && TWindow::CanClose();
  }

  bool agreeToClose = true;
  static inline int deleted = 0;

 protected:
  // WM_USER: quit with the exit code in wParam.
  void WMUser(TMessage& msg) {
    // The state is read when the message is handled, not when it was posted, so it shows what the
    // application did with the window in between.
    probe::Record("quit, visible " + std::to_string(IsWindowVisible(HWindow)) + ", iconic " +
                  std::to_string(IsIconic(HWindow)));
    // The cast restores the sign from the low 16 bits: -3 travels as 0xFFFD and becomes -3 again,
    // where an unsigned reading would give 65533.
    PostQuitMessage(static_cast<short>(msg.WParam));
  }
  // An answer of -1 to WM_CREATE makes the window's creation fail. Otherwise the result is left as
  // it came.
  void WMCreate(TMessage& msg) {
    if (refuseCreation) msg.Result = -1;
  }

  DECLARE_RESPONSES(TMainProbe);

 public:
  // Has to be set before the window is created, so a test sets it where it builds the object.
  bool refuseCreation = false;

 private:
  std::function<void(TMainProbe&)> onSetup_;
};

// clang-format off
DEFINE_RESPONSES(TMainProbe, TWindow,
                 ON_MESSAGE(WM_USER, WMUser),
                 ON_MESSAGE(WM_CREATE, WMCreate));
// clang-format on

class TProbeApp : public TApplication {
 public:
  explicit TProbeApp(std::function<TWindowsObject*()> makeMainWindow, int cmdShow = SW_SHOW)
      : TApplication("Probe", 1, 0, "", cmdShow), makeMainWindow_(std::move(makeMainWindow)) {}

  // The factory runs here, not in the constructor. A null result is stored as it is and counts as
  // a failed main window.
  void InitMainWindow() override { MainWindow = makeMainWindow_(); }

 private:
  std::function<TWindowsObject*()> makeMainWindow_;
};

// The event log and the deletion count are static and outlive a test, so each test starts by
// resetting them.
class TApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    probe::Events().clear();
    TMainProbe::deleted = 0;
  }
};

struct ExitCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  int status;
};

// WM_CLOSE takes the way through CanClose and the window's destruction to status 0. WM_USER goes
// to WMUser, which quits with wParam and leaves the window standing.
const ExitCase kExitCases[] = {
    {"CloseEndsWithZero", WM_CLOSE, 0, 0},
    {"QuitCodeBecomesStatus", WM_USER, 7, 7},
    {"NegativeQuitCode", WM_USER, static_cast<WPARAM>(-3), -3},
};

void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

class ExitTest : public TApplicationTest, public testing::WithParamInterface<ExitCase> {};

// The inner block ends the application's life before the last two checks. The window object must
// survive Run and be deleted exactly once with the application, and its window must be gone by
// then even if the loop ended without closing it.
TEST_P(ExitTest, LoopEndsWithTheQuitCodeAsStatus) {
  const ExitCase& c = GetParam();
  HWND mainWindow = 0;
  bool visibleAtSetup = true;
  {
    TProbeApp app([&] {
      return new TMainProbe([&](TMainProbe& window) {
        mainWindow = window.HWindow;
        visibleAtSetup = IsWindowVisible(window.HWindow);
        // Posted, not sent: a WM_CLOSE sent here would be handled in the middle of the set-up,
        // before the loop runs.
        PostMessage(window.HWindow, c.message, c.wParam, 0);
      });
    });
    app.Run();

    EXPECT_EQ(app.Status, c.status);
    EXPECT_FALSE(visibleAtSetup);  // shown by the application after its set-up
    EXPECT_EQ(TMainProbe::deleted, 0);
  }
  EXPECT_EQ(TMainProbe::deleted, 1);
  EXPECT_FALSE(IsWindow(mainWindow));
}

INSTANTIATE_TEST_SUITE_P(Run, ExitTest, testing::ValuesIn(kExitCases),
                         [](const testing::TestParamInfo<ExitCase>& info) {
                           return std::string(info.param.name);
                         });

class ShowTest : public TApplicationTest, public testing::WithParamInterface<int> {};

TEST_P(ShowTest, MainWindowIsShownWithTheShowCommand) {
  int cmdShow = GetParam();
  TProbeApp app(
      [] {
        // Posted now, handled once the application has shown the window.
        return new TMainProbe(
            [](TMainProbe& window) { PostMessage(window.HWindow, WM_USER, 0, 0); });
      },
      cmdShow);
  app.Run();

  ASSERT_EQ(app.Status, 0);
  // A minimized window still counts as visible, so only the iconic part differs between the two
  // show commands.
  std::string expected =
      cmdShow == SW_SHOWMINIMIZED ? "quit, visible 1, iconic 1" : "quit, visible 1, iconic 0";
  EXPECT_EQ(probe::Log({}), std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(Run, ShowTest, testing::Values(SW_SHOWNORMAL, SW_SHOWMINIMIZED));

// Only InitInstance is called, so no loop takes WM_QUIT and the test can look for it in the queue
// itself.
TEST_F(TApplicationTest, CloseOfTheMainWindowAsksCanClose) {
  TProbeApp app([] { return new TMainProbe; });
  app.InitInstance();
  ASSERT_EQ(app.Status, 0);
  auto& window = static_cast<TMainProbe&>(*app.MainWindow);
  // Kept in a local because the object's HWindow becomes 0 when the window is destroyed.
  HWND hwnd = window.HWindow;
  MSG msg;

  window.agreeToClose = false;
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE));

  window.agreeToClose = true;
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(window.HWindow, 0);
  // Taken out of the queue this time, so that the quit message cannot end the message loop of a
  // later test.
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0);
  EXPECT_EQ(probe::Log({}), (std::vector<std::string>{"CanClose", "CanClose"}));
}

// The main window agrees by default, so the refusal can come only from the child, by way of the
// call to TWindow::CanClose.
TEST_F(TApplicationTest, ChildThatRefusesKeepsTheMainWindowOpen) {
  struct TStubbornChild : TWindow {
    using TWindow::TWindow;
    BOOL CanClose() override { return FALSE; }
  };
  TProbeApp app([] {
    auto* window = new TMainProbe;
    new TStubbornChild(window, "child");
    return window;
  });
  app.InitInstance();
  ASSERT_EQ(app.Status, 0);

  SendMessage(app.MainWindow->HWindow, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(app.MainWindow->HWindow));
}

TEST_F(TApplicationTest, QueryEndSessionIsAnsweredByTheMainWindowsCanClose) {
  TProbeApp app([] { return new TMainProbe; });
  app.InitInstance();
  ASSERT_EQ(app.Status, 0);
  auto& window = static_cast<TMainProbe&>(*app.MainWindow);

  window.agreeToClose = true;
  EXPECT_EQ(SendMessage(window.HWindow, WM_QUERYENDSESSION, 0, 0), TRUE);
  window.agreeToClose = false;
  EXPECT_EQ(SendMessage(window.HWindow, WM_QUERYENDSESSION, 0, 0), FALSE);
  // Also covers the first question, which was answered with TRUE and still must not have closed
  // the window.
  EXPECT_TRUE(IsWindow(window.HWindow));  // asking closes nothing
}

// The second window is of the same class as the main window, so only its not being the
// application's MainWindow can account for the missing WM_QUIT.
TEST_F(TApplicationTest, CloseOfAnotherWindowDestroysItWithoutQuitting) {
  TProbeApp app([] { return new TMainProbe; });
  app.InitInstance();
  TMainProbe other;
  ASSERT_TRUE(other.Create());

  SendMessage(other.HWindow, WM_CLOSE, 0, 0);

  EXPECT_EQ(other.HWindow, 0);
  EXPECT_TRUE(IsWindow(app.MainWindow->HWindow));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

struct FailureCase {
  const char* name;
  std::function<TWindowsObject*()> makeMainWindow;
};

// Creation fails in two ways: WMCreate answers -1 for an existing object, or there is no object at
// all. Both must give the same status and report.
const FailureCase kFailureCases[] = {
    {"WindowRefusesCreation",
     [] {
       auto* window = new TMainProbe;
       window->refuseCreation = true;
       return window;
     }},
    {"NoMainWindowObject", [] { return nullptr; }},
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class FailureTest : public TApplicationTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, FailedMainWindowSetsStatusReportsAndRunsNoLoop) {
  w16::HeadlessScreen* display = w16::Headless();
  ASSERT_NE(display, nullptr);
  // The first wait for input is the report's message box, answered here; a second one would
  // be a loop that should not run, and stops the test.
  int waits = 0;
  std::string boxCaption;
  // Called when the program waits for input. The first call reads the active box's caption and
  // presses Enter to dismiss it; any further call returns false, which ends the wait instead of
  // hanging the test.
  display->SetIdleHandler([&] {
    if (waits++ > 0) return false;
    HWND box = GetActiveWindow();
    char text[128] = {};
    GetWindowText(box, text, sizeof text);
    boxCaption = text;
    display->TypeKey(VK_RETURN);
    return true;
  });
  TProbeApp app(GetParam().makeMainWindow);
  testing::internal::CaptureStderr();
  app.Run();
  std::string report = testing::internal::GetCapturedStderr();
  // The handler refers to this test's local variables, so it must be removed before they go out of
  // scope.
  display->SetIdleHandler(nullptr);

  EXPECT_EQ(app.Status, EM_INVALIDMAINWINDOW);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(boxCaption, "Probe");
  EXPECT_THAT(report,
              testing::HasSubstr("Probe: The main window could not be created (error -5)."));
}

INSTANTIATE_TEST_SUITE_P(Run, FailureTest, testing::ValuesIn(kFailureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.name);
                         });

// The window object is older than the application and outlives it, so its answer has to follow the
// current application and cannot be a value remembered from construction.
TEST_F(TApplicationTest, EveryWindowObjectReachesTheApplication) {
  TWindow before(nullptr, "before");
  EXPECT_EQ(before.GetApplication(), nullptr);
  {
    TProbeApp app([] { return new TMainProbe; });
    EXPECT_EQ(before.GetApplication(), &app);
  }
  EXPECT_EQ(before.GetApplication(), nullptr);
}

}  // namespace
