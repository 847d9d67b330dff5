// The bar: the program's main window, a thin caption strip over a grid of up to 24 launcher
// buttons, one per record of the button table.
#pragma once

#include "button/BarButton.h"
#include "framework/TWindow.h"
#include "model/ButtonTable.h"
#include "model/SettingsOwner.h"

// System menu commands of the bar.
#define IDM_ABOUT 0xFF01
#define IDM_BUTTONS 0xFF02
#define IDM_OPTIONS 0xFF03
#define IDM_HELP 0xFF04
#define IDM_ONTOP 0xFF06
// Context menu commands; "&Properties..." of record i is IDM_PROPERTIES + i.
#define IDM_PROPERTIES 200
#define IDM_EXITWINDOWS 300
#define IDM_CAPTIONLINE 301
#define IDM_CONFIGURE 302
#define IDM_RUN 303

// Posted by SetupWindow: the buttons' icons are loaded once the bar is on the screen.
#define WM_LOADBUTTONICONS (WM_USER + 203)

// The control id of the first button; button i has kFirstButtonId + i.
constexpr int kFirstButtonId = 101;

// The control id of a button whose next click must not launch its program; 0 for none.
extern short SuppressedClickId;

class TBarWindow : public TWindow, public SettingsOwner {
 public:
  TBarWindow(TWindowsObject* parent, LPCSTR title);
  ~TBarWindow() override;

  BOOL CanClose() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  LPCSTR GetClassName() override;
  void SetupWindow() override;

  // The icon of an icon file (IconOfFile with the program's instance).
  virtual HICON LoadButtonIcon(LPCSTR iconFile, int iconIndex);
  // The icon that loading the record from the settings file gives it, where a record
  // without an icon file takes the icons of its command line: a record made by a dialog
  // shows the same face as after the next start.
  HICON LoadRecordIcon(const ButtonRecord& record);
  virtual void Layout();
  // Reads the options and the records; the records' icons come with LoadButtonIcons.
  virtual void LoadSettings();
  // Gives each record that has no icon yet the icon of its icon file.
  void LoadButtonIcons();
  // Writes the settings and flushes the file to disk; FALSE when any of it failed, and then
  // GetProfileError says why.
  virtual BOOL SaveSettings();
  // Saves the settings after a change to the buttons or the options, so that a session
  // that ends in any way loses nothing. A save that fails is shown to the user once, not
  // at every change, until one succeeds again.
  void SettingsChanged() override;
  virtual void AddButton(LPCSTR caption, LPCSTR cmdline, LPCSTR iconfile, int iconidx,
                         LPCSTR workdir, int runmin);

  TBarButton* Buttons[kMaxButtons];
  HBITMAP BtnUpBitmap;
  HBITMAP BtnDnBitmap;
  HBITMAP BtnUpRunBitmap;
  HCURSOR DragMoveCursor;
  HCURSOR DragDelCursor;
  HMENU SysMenu = 0;
  RECT BarRect{};

 protected:
  void WMCommand(TMessage& msg);
  void WMSysCommand(TMessage& msg);
  void WMRButtonDown(TMessage& msg);
  void WMShowBarMenu(TMessage& msg);
  void WMContextMenu(TMessage& msg);
  void WMKeyUp(TMessage& msg);
  void WMLoadButtonIcons(TMessage& msg);
  void WMTimer(TMessage& msg);
  void WMButtonDragged(TMessage& msg);
  void WMDropFiles(TMessage& msg);
  void WMQueryEndSession(TMessage& msg);
  void WMEndSession(TMessage& msg);

  // Makes a button of one dropped file (a DOS path); files that make none are skipped.
  void AddDroppedFile(LPCSTR path);

  DECLARE_RESPONSES(TBarWindow);

 private:
  void Launch(int index);
  void EditProperties(int index);
  void KeepOnScreen();
  int ButtonAt(POINT screenPoint) const;
  void SetOnTop(BOOL onTop);
  void ShowSaveFailure();

  BOOL SaveFailureShown = FALSE;
  // While the session ends nobody may be at the bar: a failed save is told on standard
  // error and in the exit status instead of in a message box.
  BOOL EndingSession = FALSE;
  BOOL SaveFailedAtEnd = FALSE;

  // Finds each button's module name, the program of its command line.
  void FindModuleNames();

  // The module names, found at the first tick after a layout, so that the other ticks look
  // at no file and a start without the running indicator looks at none.
  char ModuleNames[kMaxButtons][sizeof ButtonRecord::cmdline]{};
  BOOL ModuleNamesFound = FALSE;
};
