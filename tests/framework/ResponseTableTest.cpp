// Dispatch through response tables: messages, child ids and command ids, derived entries
// hiding the base's, and default processing when nothing answers.
#include "ProbeLog.h"

#include "framework/TWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The recording class is registered under this name and the probe windows return it from
// GetClassName. Both uses have to agree, or what falls through to default processing would not
// appear in the log as "class ..." lines.
constexpr LPCSTR kProbeClass = "ResponseProbe";
// Only has to be non-zero. In the low word of a WM_COMMAND's lParam it marks a notification from a
// control, whereas menu and accelerator commands carry 0 there.
constexpr HWND kSomeControl = 0x1234;

// Its class procedure records what reaches the default processing.
class TBaseProbe : public TWindow {
 public:
  TBaseProbe() : TWindow(nullptr, "probe") {}
  LPCSTR GetClassName() override { return kProbeClass; }

 protected:
  void WMTimer(TMessage&) { probe::Record("base WMTimer"); }
  // No derived class answers WM_SIZE, so this entry is found by inheritance. It does not pass the
  // message on, so no "class WM_SIZE" line may follow it.
  void WMSize(TMessage&) { probe::Record("base WMSize"); }
  // The high word of lParam is the notification code: BN_DOUBLECLICKED is logged as 5, BN_CLICKED
  // as 0.
  void ChildTen(TMessage& msg) {
    probe::Record("base child 10, code " + std::to_string(msg.LP.Hi));
  }
  // Has the same id as ChildTen but its own kind of entry, so the log shows which of the two
  // routes a WM_COMMAND with id 10 took.
  void CommandTen(TMessage&) { probe::Record("base command 10"); }
  void CommandTwenty(TMessage&) { probe::Record("base command 20"); }

  DECLARE_RESPONSES(TBaseProbe);
};

// clang-format off
DEFINE_RESPONSES(TBaseProbe, TWindow,
                 ON_MESSAGE(WM_TIMER, WMTimer),
                 ON_MESSAGE(WM_SIZE, WMSize),
                 ON_CHILD_ID(10, ChildTen),
                 ON_COMMAND_ID(10, CommandTen),
                 ON_COMMAND_ID(20, CommandTwenty));
// clang-format on

class TDerivedProbe : public TBaseProbe {
 protected:
  // Replaces the base's handler through the derived table entry, not through a virtual call. The
  // value left in msg.Result is what SendMessage returns to the sender.
  void WMTimer(TMessage& msg) {
    probe::Record("derived WMTimer");
    msg.Result = 42;
  }
  void CommandTwenty(TMessage&) { probe::Record("derived command 20"); }
  // Answers, then passes the message on.
  void WMMove(TMessage& msg) {
    probe::Record("derived WMMove");
    // Goes to default processing, which ends in the recording class procedure. "class WM_MOVE"
    // therefore follows the handler's own line.
    DefWndProc(msg);
  }

  DECLARE_RESPONSES(TDerivedProbe);
};

// clang-format off
DEFINE_RESPONSES(TDerivedProbe, TBaseProbe,
                 ON_MESSAGE(WM_TIMER, WMTimer),
                 ON_MESSAGE(WM_MOVE, WMMove),
                 ON_COMMAND_ID(20, CommandTwenty));
// clang-format on

// Overrides WM_COMMAND and keeps the routing by calling the base handler first.
class TCommandOverride : public TDerivedProbe {
 protected:
  void WMCommand(TMessage& msg) {
    // The qualified name is needed, since a plain WMCommand would call this method again. The
    // routing is complete when the call returns, so whatever it reached is logged before the line
    // below.
    TDerivedProbe::WMCommand(msg);
    probe::Record("override after routing");
  }

  DECLARE_RESPONSES(TCommandOverride);
};

// clang-format off
DEFINE_RESPONSES(TCommandOverride, TDerivedProbe,
                 ON_MESSAGE(WM_COMMAND, WMCommand));
// clang-format on

class ResponseTableTest : public testing::Test {
 protected:
  // The class must exist before Create makes a window of it. The log is cleared last, so that
  // messages sent during creation do not show up in a test's expectations.
  void SetUp() override {
    probe::RegisterRecordingClass(kProbeClass);
    ASSERT_TRUE(window_->Create());
    probe::Events().clear();
  }

  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(window_->HWindow, message, wParam, lParam);
  }

  // Held by its base type, so a handler can be reached only through the response tables that
  // belong to the object's real class.
  std::unique_ptr<TWindow> window_ = std::make_unique<TDerivedProbe>();
};

// One message and the complete log it must leave: handler lines and class procedure lines, in
// order.
struct DispatchCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::vector<std::string> expected;
};

// For WM_COMMAND, the low word of lParam picks the kind of entry: with kSomeControl, id 10 reaches
// ChildTen, and with 0 it reaches CommandTen, also when the accelerator's 1 is in the high word.
// Id 20 has only a command entry, so a control with that id gets default processing. "0x0432" is
// kClassAnswerMessage, WM_USER (0x0400) plus 50 (0x32).
const DispatchCase kDispatchCases[] = {
    {"DerivedEntryHidesBase", WM_TIMER, 1, 0, {"derived WMTimer"}},
    {"BaseEntryInherited", WM_SIZE, 0, MAKELPARAM(10, 10), {"base WMSize"}},
    {"HandlerPassesOn", WM_MOVE, 0, 0, {"derived WMMove", "class WM_MOVE"}},
    {"NoEntryIsDefault", probe::kClassAnswerMessage, 0, 0, {"class 0x0432"}},
    {"ControlNotificationToChildId",
     WM_COMMAND,
     10,
     MAKELPARAM(kSomeControl, BN_DOUBLECLICKED),
     {"base child 10, code 5"}},
    {"MenuToCommandId", WM_COMMAND, 10, 0, {"base command 10"}},
    {"AcceleratorToCommandId", WM_COMMAND, 10, MAKELPARAM(0, 1), {"base command 10"}},
    {"DerivedCommandHidesBase", WM_COMMAND, 20, 0, {"derived command 20"}},
    {"ChildIdWithoutEntryIsDefault",
     WM_COMMAND,
     20,
     MAKELPARAM(kSomeControl, BN_CLICKED),
     {"class WM_COMMAND"}},
    {"CommandIdWithoutEntryIsDefault", WM_COMMAND, 30, 0, {"class WM_COMMAND"}},
    {"SystemCommandIdIsDefault", WM_COMMAND, SC_CLOSE, 0, {"class WM_COMMAND"}},
};

// Found by GoogleTest through argument-dependent lookup, so a failure shows the case's name
// instead of its raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* os) {
  *os << c.name;
}

class DispatchTest : public ResponseTableTest, public testing::WithParamInterface<DispatchCase> {};

// The whole log is compared, so a case also fails if a hidden base handler or the class procedure
// runs in addition to the expected code.
TEST_P(DispatchTest, ReachesTheRightCode) {
  const DispatchCase& c = GetParam();
  Send(c.message, c.wParam, c.lParam);
  EXPECT_EQ(probe::Log({c.message}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Responses, DispatchTest, testing::ValuesIn(kDispatchCases),
                         [](const testing::TestParamInfo<DispatchCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ResponseTableTest, HandlerResultIsWhatTheWindowAnswers) {
  EXPECT_EQ(Send(WM_TIMER, 1, 0), 42);
}

// No table has an entry for this message, so the 77 from RecordingClassProc must come back through
// the framework unchanged.
TEST_F(ResponseTableTest, DefaultProcessingResultIsWhatTheWindowAnswers) {
  EXPECT_EQ(Send(probe::kClassAnswerMessage, 0, 0), probe::kClassAnswer);
}

TEST_F(ResponseTableTest, PostedMessagesAreDispatchedLikeSentOnes) {
  PostMessage(window_->HWindow, WM_COMMAND, 20, 0);
  PostMessage(window_->HWindow, WM_TIMER, 1, 0);
  MSG msg;
  // The filter runs from WM_COMMAND (0x0111) to WM_TIMER (0x0113) and leaves other queued messages
  // alone. PeekMessage returns at once when nothing matches, which ends the loop where GetMessage
  // would wait.
  while (PeekMessage(&msg, window_->HWindow, WM_COMMAND, WM_TIMER, PM_REMOVE)) {
    DispatchMessage(&msg);
  }
  EXPECT_EQ(probe::Log({WM_COMMAND, WM_TIMER}),
            (std::vector<std::string>{"derived command 20", "derived WMTimer"}));
}

TEST(ResponseTableOverride, CommandOverrideKeepsRoutingByCallingTheBase) {
  probe::RegisterRecordingClass(kProbeClass);
  TCommandOverride window;
  ASSERT_TRUE(window.Create());
  probe::Events().clear();

  SendMessage(window.HWindow, WM_COMMAND, 10, MAKELPARAM(kSomeControl, BN_CLICKED));
  // No entry exists for id 99, so the base handler falls back to the class procedure, and the
  // override still continues after it.
  SendMessage(window.HWindow, WM_COMMAND, 99, 0);

  EXPECT_EQ(probe::Log({WM_COMMAND}),
            (std::vector<std::string>{"base child 10, code 0", "override after routing",
                                      "class WM_COMMAND", "override after routing"}));
}

}  // namespace
