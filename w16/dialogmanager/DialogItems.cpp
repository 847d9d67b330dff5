// Reaching a dialog's controls by id: their texts, numbers and check marks.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogmanager/DialogState.h"

using namespace w16;

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  if (const HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int bufferSize) {
  const HWND control = GetDlgItem(dialog, id);
  if (!control) {
    if (buffer && bufferSize > 0) buffer[0] = 0;
    return 0;
  }
  return GetWindowText(control, buffer, bufferSize);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[8];
  if (isSigned) {
    std::snprintf(text, sizeof text, "%d", int(short(value)));
  } else {
    std::snprintf(text, sizeof text, "%u", unsigned(value));
  }
  SetDlgItemText(dialog, id, text);
}

// The text, blanks around it allowed, must be a whole number that fits 16 bits (signed or
// not); otherwise the answer is 0 and *translated FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  char text[32] = {};
  const HWND control = GetDlgItem(dialog, id);
  if (!control || GetWindowTextLength(control) >= int(sizeof text)) return 0;
  GetWindowText(control, text, sizeof text);
  const char* start = text;
  while (*start == ' ') ++start;
  if (!*start || (!isSigned && *start == '-')) return 0;
  char* end = nullptr;
  const long value = std::strtol(start, &end, 10);
  while (*end == ' ') ++end;
  if (*end || end == start) return 0;
  if (isSigned ? (value < -32768 || value > 32767) : (value < 0 || value > 65535)) return 0;
  if (translated) *translated = TRUE;
  return UINT(value);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) CheckDlgButton(dialog, id, id == checkId);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND control = GetDlgItem(dialog, id);
  return control ? SendMessage(control, message, wParam, lParam) : 0;
}
