#include "dialogkit/BrowseForFile.h"

#include <w16/commdlg.h>

BOOL BrowseForFile(HWND owner, LPCSTR filter, LPSTR file, DWORD size) {
  OPENFILENAME ofn{};
  ofn.lStructSize = OPENFILENAME_SIZE_16;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = size;
  ofn.lpstrTitle = "Browse";
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  ofn.lpstrDefExt = "*";
  if (GetOpenFileName(&ofn)) return TRUE;
  if (const DWORD error = CommDlgExtendedError(); error != 0) {
    char text[64];
    wsprintf(text, "GetOpenFileName returned Error #%ld", error);
    MessageBox(owner, text, "WARNING", MB_OK | MB_ICONSTOP);
  }
  return FALSE;
}
