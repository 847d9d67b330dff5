// Basic Win16 types as the program sees them.
//
// Handles are 16-bit values, WPARAM is 16 bits, and LPARAM/LRESULT are wide enough
// to carry a pointer, so a far pointer still fits where Windows 3.1 passed one.
// Coordinates in POINT and RECT are native ints; when they travel in a message they
// are packed as 16-bit signed words exactly as in Windows 3.1.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned short UINT;
typedef long LONG;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

typedef uint16_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

typedef uint16_t HANDLE;
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HBITMAP;
typedef HANDLE HBRUSH;
typedef HANDLE HPEN;
typedef HANDLE HFONT;
typedef HANDLE HRGN;
typedef HANDLE HMENU;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HDROP;
typedef HANDLE HTASK;
typedef uint16_t ATOM;
typedef DWORD COLORREF;

#define FALSE 0
#define TRUE 1
#ifndef NULL
#define NULL 0
#endif

#define WINAPI
#define CALLBACK
#define FAR
#define NEAR
#define PASCAL

#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w)&0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKELONG(lo, hi) ((LONG)(int32_t)(((DWORD)(WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)MAKELONG(lo, hi))
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | (((WORD)(BYTE)(hi)) << 8)))

#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

typedef struct tagPOINT {
  int x;
  int y;
} POINT, *LPPOINT;

typedef struct tagRECT {
  int left;
  int top;
  int right;
  int bottom;
} RECT, *LPRECT;

typedef const RECT* LPCRECT;

typedef struct tagSIZE {
  int cx;
  int cy;
} SIZE, *LPSIZE;

// A point packed into an LPARAM: x in the low word, y in the high word, both signed.
#define MAKEPOINT(l) (POINT{(int)(short)LOWORD(l), (int)(short)HIWORD(l)})
