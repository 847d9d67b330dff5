// COMMDLG: the common Open dialog and its error code.
#pragma once

#include <w16/types.h>

typedef UINT(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// What GetOpenFileName is asked and what it answers: the filter pairs (description and
// ';'-separated masks, each null-terminated, the list ended by an empty string), the file
// buffer holding the initial name and receiving the chosen path, and where in that path
// the name and its extension start.
typedef struct tagOPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1 for the first pair
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  UINT nFileOffset;
  UINT nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
} OPENFILENAME, *LPOPENFILENAME;

// The size a 16-bit program gives in lStructSize; sizeof(OPENFILENAME) is accepted too.
#define OPENFILENAME_SIZE_16 72

#define OFN_READONLY 0x00000001L
#define OFN_OVERWRITEPROMPT 0x00000002L
#define OFN_HIDEREADONLY 0x00000004L
#define OFN_NOCHANGEDIR 0x00000008L
#define OFN_SHOWHELP 0x00000010L
#define OFN_NOVALIDATE 0x00000100L
#define OFN_PATHMUSTEXIST 0x00000800L
#define OFN_FILEMUSTEXIST 0x00001000L

// CommDlgExtendedError: 0 after a cancel, else why the last common dialog failed.
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_BUFFERTOOSMALL 0x3003

BOOL GetOpenFileName(LPOPENFILENAME ofn);
DWORD CommDlgExtendedError(void);
