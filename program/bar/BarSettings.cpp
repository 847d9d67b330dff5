// The settings file: options, the bar's position and the button table, read once when the
// bar is created and written after every change and whenever it is asked whether it may
// close.
#include "bar/BarWindow.h"
#include "model/BarOptions.h"
#include "model/ButtonTable.h"
#include "model/FixedText.h"

#include <cstring>

namespace {

constexpr char kFile[] = "PELMORA.INI";
constexpr char kOptions[] = "Options";
constexpr char kItems[] = "Items";

// The decimal value of four characters of text, as a 16-bit number.
short FourDigitValue(const char* text) {
  char piece[5];
  std::memcpy(piece, text, 4);
  piece[4] = '\0';
  return short(atoi(piece));
}

short ReadNumber(LPCSTR section, LPCSTR key, int defaultValue) {
  return short(GetPrivateProfileInt(section, key, defaultValue, kFile));
}

template <std::size_t N>
void ReadText(LPCSTR key, char (&buffer)[N]) {
  GetPrivateProfileString(kItems, key, "", buffer, N, kFile);
}

BOOL WriteNumber(LPCSTR section, LPCSTR key, int value) {
  char text[16];
  wsprintf(text, "%i", value);
  return WritePrivateProfileString(section, key, text, kFile);
}

// The key of record i for a stem such as "caption%1i".
struct RecordKey {
  RecordKey(LPCSTR format, int index) { wsprintf(text, format, index); }
  char text[24];
};

}  // namespace

void TBarWindow::LoadSettings() {
  const HCURSOR kept = SetCursor(LoadCursor(0, IDC_WAIT));

  char pos[129];
  GetPrivateProfileString(kOptions, "pos", "0000,0000", pos, sizeof pos, kFile);
  if (std::strlen(pos) < 9) std::strcpy(pos, "0000,0000");
  BarRect.left = FourDigitValue(pos);
  BarRect.top = FourDigitValue(pos + 5);

  BarOptions.Columns = ReadNumber(kOptions, "Columns", 1);
  if (BarOptions.Columns < 1 || BarOptions.Columns > kMaxButtons) BarOptions.Columns = 1;
  BarOptions.OnTop = ReadNumber(kOptions, "OnTop", 0);
  BarOptions.ConfirmExit = ReadNumber(kOptions, "ConfirmExit", 1);
  BarOptions.Confirm = ReadNumber(kOptions, "Confirm", 1);
  BarOptions.ShowRun = ReadNumber(kOptions, "ShowRun", 1);

  // A hand-edited count outside the table's room loads what fits.
  const short count = ReadNumber(kItems, "NumItems", 0);
  ButtonTable.count = count < 0 ? 0 : count > kMaxButtons ? short(kMaxButtons) : count;
  for (int i = 0; i < ButtonTable.count; ++i) {
    ButtonRecord& record = ButtonTable.records[i];
    ReadText(RecordKey("caption%1i", i).text, record.caption);
    ReadText(RecordKey("cmdline%1i", i).text, record.cmdline);
    ReadText(RecordKey("iconfile%1i", i).text, record.iconfile);
    if (!record.iconfile[0]) CopyText(record.iconfile, record.cmdline);
    ReadText(RecordKey("workdir%1i", i).text, record.workdir);
    record.runmin = ReadNumber(kItems, RecordKey("runmin%1i", i).text, 0);
    record.iconidx = ReadNumber(kItems, RecordKey("iconidx%1i", i).text, 0);
  }

  SetWindowPos(HWindow, 0, BarRect.left, BarRect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetCursor(kept);
}

BOOL TBarWindow::SaveSettings() {
  BOOL saved = WritePrivateProfileString(kOptions, nullptr, nullptr, kFile);
  GetWindowRect(HWindow, &BarRect);
  char pos[32];
  wsprintf(pos, "%04i,%04i", short(BarRect.left), short(BarRect.top));
  saved &= WritePrivateProfileString(kOptions, "pos", pos, kFile);
  saved &= WriteNumber(kOptions, "OnTop", BarOptions.OnTop);
  saved &= WriteNumber(kOptions, "ConfirmExit", BarOptions.ConfirmExit);
  saved &= WriteNumber(kOptions, "Confirm", BarOptions.Confirm);
  saved &= WriteNumber(kOptions, "ShowRun", BarOptions.ShowRun);
  saved &= WriteNumber(kOptions, "Columns", BarOptions.Columns);

  saved &= WritePrivateProfileString(kItems, nullptr, nullptr, kFile);
  saved &= WriteNumber(kItems, "NumItems", ButtonTable.count);
  for (int i = 0; i < ButtonTable.count; ++i) {
    ButtonRecord& record = ButtonTable.records[i];
    saved &=
        WritePrivateProfileString(kItems, RecordKey("caption%1i", i).text, record.caption, kFile);
    saved &=
        WritePrivateProfileString(kItems, RecordKey("cmdline%1i", i).text, record.cmdline, kFile);
    saved &=
        WritePrivateProfileString(kItems, RecordKey("iconfile%1i", i).text, record.iconfile, kFile);
    if (!record.iconfile[0]) CopyText(record.iconfile, record.cmdline);
    saved &=
        WritePrivateProfileString(kItems, RecordKey("workdir%1i", i).text, record.workdir, kFile);
    saved &= WriteNumber(kItems, RecordKey("runmin%1i", i).text, record.runmin);
    saved &= WriteNumber(kItems, RecordKey("iconidx%1i", i).text, record.iconidx);
  }
  // A refused write queued nothing, so the flush may well succeed: both must.
  const BOOL flushed = WritePrivateProfileString(nullptr, nullptr, nullptr, kFile);
  return saved && flushed;
}

void TBarWindow::SettingsChanged() {
  if (SaveSettings()) {
    SaveFailureShown = FALSE;
  } else if (!SaveFailureShown) {
    SaveFailureShown = TRUE;
    ShowSaveFailure();
  }
}

void TBarWindow::ShowSaveFailure() {
  char reason[300];
  GetProfileError(reason, sizeof reason);
  char text[400];
  wsprintf(text, "The settings could not be saved.\n\n%s", reason);
  MessageBox(HWindow, text, "Pelmora", MB_OK | MB_ICONEXCLAMATION);
}
