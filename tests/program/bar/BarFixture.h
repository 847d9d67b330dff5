// The bar on the headless display, as the program starts it, with the settings file a test
// gives; input as the user gives it; answers for the modal loops that the bar opens.
#pragma once

#include <w16/windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <w16/headless.h>
#include "app/TBarApp.h"
#include "bar/BarWindow.h"
#include "model/BarOptions.h"
#include "model/ButtonTable.h"

namespace bar_test {

// What happens while a modal loop that the bar owns (a message box, a popup menu) waits:
// given the loop's window. Each step runs once, in order.
using Step = std::function<void(HWND loopWindow)>;

// A step that first lets the modal loops of the window it gets (a dialog the bar's dialog
// opened) report to that window's owner, so that the owner's script answers them too: a
// dialog's default processing ignores WM_ENTERIDLE.
Step Forwarding(const Step& step);

// The bar's window object with a script for its modal loops.
class TScriptedBar : public TBarWindow {
 public:
  using TBarWindow::AddDroppedFile;
  using TBarWindow::TBarWindow;

  std::vector<Step> Steps;
  std::size_t NextStep = 0;
  // The menu of the last popup the bar opened, as WM_INITMENUPOPUP names it.
  HMENU OpenedMenu = 0;

 protected:
  void WMEnterIdle(TMessage& msg);
  void WMInitMenuPopup(TMessage& msg);
  DECLARE_RESPONSES(TScriptedBar);
};

// The text of the settings file in the Windows directory, written out first.
std::string SettingsText();
void WriteSettings(const std::string& text);

// A record line block for the settings file: the six keys of record i.
std::string RecordKeys(int i, const std::string& caption, const std::string& cmdline,
                       const std::string& iconfile = "", const std::string& workdir = "",
                       int runmin = 0, int iconidx = 0);

w16::HeadlessScreen& Display();
void Pump();
// Delivers what is queued, a second of the virtual clock at a time, n times: each step lets
// a running-indicator tick come.
void Tick(int seconds = 1);

void MouseMove(POINT screen);
void MouseDown(POINT screen, int button = VK_LBUTTON);
void MouseUp(POINT screen, int button = VK_LBUTTON);
void Click(POINT screen, int button = VK_LBUTTON);
// Input for a modal loop to take: queued, not delivered.
void Key(int virtualKey);
// The topic the help window titled title shows, as the pixels of its client area; empty
// when no such window is open.
std::vector<uint32_t> ShownHelpTopic(const char* title);
void ClickInLoop(POINT screen);

RECT WindowRectOf(HWND hwnd);
POINT CenterOf(HWND hwnd);  // on the screen
// The 32 x 32 picture an icon draws on white: icons that look alike are alike.
std::vector<COLORREF> PictureOf(HICON icon);

class BarTest : public testing::Test {
 protected:
  BarTest();
  void SetUp() override;
  void TearDown() override;

  // Writes the settings file (when the text is not empty) and starts the bar as the program
  // does, up to the message loop.
  void StartBar(const std::string& settings = "");
  // The same, without delivering what the start left queued.
  void StartBarBeforeLoop(const std::string& settings = "");
  TScriptedBar& Bar() { return *bar_; }
  HWND BarHwnd() const { return bar_->HWindow; }
  HWND ButtonHwnd(int i) const { return bar_->Buttons[i]->HWindow; }
  void Script(std::vector<Step> steps);
  bool ScriptDone() const { return bar_->NextStep == bar_->Steps.size(); }

 private:
  std::unique_ptr<TBarApp> app_;
  TScriptedBar* bar_ = nullptr;
};

}  // namespace bar_test
