// Opens a dialog with one control of every kind on the display, to look at and try by
// keyboard and mouse. "--3d" switches the 3-D look on. On OK it prints what was entered.
//
//   dialog_demo [--3d]
#include <w16/ctl3d.h>
#include <w16/windows.h>
#include <w16/winmain.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool use3d = false;

enum : int { kName = 101, kCommand = 102, kMinimized = 103, kBrowse = 104, kIcon = 105 };

// Writes a dialog template in the 16-bit resource format.
class TemplateWriter {
 public:
  TemplateWriter(DWORD style, int x, int y, int cx, int cy, const char* caption) {
    Dword(style | DS_SETFONT);
    countAt_ = bytes_.size();
    bytes_.push_back(0);
    for (int v : {x, y, cx, cy}) Word(WORD(v));
    bytes_.push_back(0);  // no menu
    bytes_.push_back(0);  // the standard class
    String(caption);
    Word(8);
    String("Helv");
  }
  // kind: 0x80 button, 0x81 edit, 0x82 static.
  void Item(BYTE kind, int id, const char* text, DWORD style, int x, int y, int cx, int cy) {
    for (int v : {x, y, cx, cy}) Word(WORD(v));
    Word(WORD(id));
    Dword(style | WS_CHILD | WS_VISIBLE);
    bytes_.push_back(kind);
    String(text);
    bytes_.push_back(0);
    ++bytes_[countAt_];
  }
  const std::vector<BYTE>& Bytes() const { return bytes_; }

 private:
  void Word(WORD v) {
    bytes_.push_back(BYTE(v));
    bytes_.push_back(BYTE(v >> 8));
  }
  void Dword(DWORD v) {
    Word(WORD(v));
    Word(WORD(v >> 16));
  }
  void String(const char* s) { bytes_.insert(bytes_.end(), s, s + std::strlen(s) + 1); }

  std::vector<BYTE> bytes_;
  std::size_t countAt_ = 0;
};

const std::vector<BYTE>& DemoTemplate() {
  static const std::vector<BYTE> bytes = [] {
    TemplateWriter t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 20, 20, 251, 96,
                     "Dialog Demo");
    t.Item(0x82, -1, "&Description:", SS_LEFT, 5, 10, 60, 10);
    t.Item(0x81, kName, "A button", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 77, 6, 105, 12);
    t.Item(0x82, -1, "Co&mmand Line:", SS_LEFT, 5, 23, 67, 10);
    t.Item(0x81, kCommand, "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_OEMCONVERT, 77, 20,
           105, 12);
    t.Item(0x80, kMinimized, "Run &Minimized", BS_AUTOCHECKBOX | WS_TABSTOP, 77, 38, 111, 12);
    t.Item(0x80, -1, " Centred text ", BS_GROUPBOX, 5, 54, 177, 36);
    t.Item(0x82, -1, "Static text, centred, that wraps onto a second line.", SS_CENTER, 10, 66,
           120, 20);
    t.Item(0x82, kIcon, "", SS_ICON, 145, 64, 20, 20);
    t.Item(0x80, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 190, 4, 55, 14);
    t.Item(0x80, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 190, 21, 55, 14);
    t.Item(0x80, kBrowse, "&Browse...", BS_PUSHBUTTON | WS_TABSTOP, 190, 38, 55, 14);
    return t.Bytes();
  }();
  return bytes;
}

BOOL CALLBACK DemoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessage(dialog, kIcon, STM_SETICON, LoadIcon(0, IDI_APPLICATION), 0);
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(lParam) != BN_CLICKED) return FALSE;
      if (wParam == kBrowse) {
        MessageBox(dialog, "Browse is not part of this demonstration.", "Dialog Demo",
                   MB_OK | MB_ICONINFORMATION);
        return TRUE;
      }
      if (wParam == IDOK) {
        char name[64];
        char command[256];
        GetDlgItemText(dialog, kName, name, sizeof name);
        GetDlgItemText(dialog, kCommand, command, sizeof command);
        std::printf("description: %s\ncommand line: %s\nminimized: %u\n", name, command,
                    IsDlgButtonChecked(dialog, kMinimized));
      }
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, wParam);
      return TRUE;
  }
  return FALSE;
}

int PASCAL DemoMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::vector<BYTE>& bytes = DemoTemplate();
  w16::RegisterResource(w16::ResourceType::kDialog, "DEMO", bytes.data(), bytes.size());
  if (use3d) {
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);
  }
  const int result = DialogBox(instance, "DEMO", 0, DemoProc);
  if (use3d) Ctl3dUnregister(instance);
  return result == IDOK ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  use3d = argc > 1 && std::strcmp(argv[1], "--3d") == 0;
  return W16Main(DemoMain, "DLGDEMO");
}
