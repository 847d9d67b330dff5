// SHELL: declarations the program uses.
#pragma once

#include <w16/types.h>

// Icons of a file: index -1 answers how many the file holds (0 for a file without icons or
// no file at all); an index from 0 makes a new 32 x 32 icon that the caller owns and
// destroys with DestroyIcon, or gives 0 when there is no such icon. The file is a DOS or
// Unix path; "PROGMAN.EXE" (bare, or in the Windows directory) is the platform's own
// library of program icons, whose icon 6 is the generic program icon.
HICON WINAPI ExtractIcon(HINSTANCE instance, LPCSTR file, UINT index);

// The program associated with a document, as a DOS path in result. The caller provides a
// buffer of at least 128 characters; the path written is at most 127 characters and its
// terminating null (a longer one counts as no association). directory is the default
// directory for a relative file name (empty or NULL: the current one). Returns a value
// above 32 on success; otherwise result is empty and the value is one of the codes below.
HINSTANCE WINAPI FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result);

#define SE_ERR_FNF 2       // the file does not exist
#define SE_ERR_PNF 3       // its directory does not exist
#define SE_ERR_NOASSOC 31  // no program is associated with it (or it is a program itself)

// Files dropped onto a window: WM_DROPFILES carries an HDROP. DragQueryFile answers the
// count for index 0xFFFF, a name's length for a NULL buffer, and otherwise copies the
// name in DOS form and answers its length; a name that does not fit the buffer with its
// null is not cut but refused: 0 is answered and the buffer left empty. DragQueryPoint
// gives the drop point in the window's client coordinates and whether it lay in the
// client area. DragFinish releases the handle.
void WINAPI DragAcceptFiles(HWND window, BOOL accept);
UINT WINAPI DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
BOOL WINAPI DragQueryPoint(HDROP drop, LPPOINT point);
void WINAPI DragFinish(HDROP drop);

// The name a desktop entry (a DOS or Unix path) gives its program for people: its Name in
// the language of messages where it has one, else its Name; cut to the buffer on a
// character boundary and null-terminated, and its whole length answered; 0 and an empty
// buffer for a file that is no desktop entry or names none. w16's own call; Windows had none.
UINT WINAPI GetDesktopEntryName(LPCSTR file, LPSTR name, UINT size);
