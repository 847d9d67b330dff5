// Private profile files (INI files) and WIN.INI.
//
// A bare file name lives in the Windows directory; any other name is a DOS path (or a
// Unix path starting with '/'). Writes are kept in memory and reach the disk atomically
// when the profile cache is flushed: by WritePrivateProfileString(NULL, NULL, NULL, file),
// when the message loop goes idle, and at normal exit.
#pragma once

#include <w16/types.h>

// Copies the entry's value (blanks around it and one pair of outer quotes removed), or the
// default without its trailing blanks when the file, section or key is missing, cut to
// nSize - 1 characters. With a NULL key: the section's keys, each ending in a null, the
// list ending in a second null. Answers the number of characters copied, the last null
// not counted.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int nSize, LPCSTR fileName);

// The value of the leading decimal digits of the entry (after blanks and an optional sign;
// a negative value comes back in two's complement, so it reads back as a signed short);
// 0 when there are no digits; the default only when the entry is missing.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);

// Sets an entry, creating the section and the file as needed. A NULL value deletes the
// key, a NULL key erases the whole section; section, key and value all NULL write the
// file's pending changes to disk. FALSE when the file cannot be written,
// or when a name or value would not read back as written (a line break, '=' in a key,
// ']' in a section name).
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// Why the last WritePrivateProfileString (or WriteProfileString) that answered FALSE
// failed, as a line for the user: the file's path and the reason, such as
// "/home/ann/.config/pelmora/PELMORA.INI: Permission denied". Copies it cut to nSize - 1
// characters and answers the number of characters copied; 0 when no write has failed.
int GetProfileError(LPSTR buffer, int nSize);

// The same on WIN.INI in the Windows directory.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int nSize);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
