// Global atoms: 16-bit numbers for strings, shared by every window of the session.
//
// String atoms are 0xC000 to 0xFFFF, counted by reference, matched case-insensitively.
// Integer atoms are the numbers 1 to 0xBFFF themselves, written MAKEINTATOM(n) or "#n".
#pragma once

#include <w16/types.h>

#define MAXINTATOM 0xC000
#define MAKEINTATOM(i) ((LPCSTR)(uintptr_t)(WORD)(i))

// The atom of the name, added or with its reference count raised; 0 on failure.
ATOM GlobalAddAtom(LPCSTR name);

// Lowers a string atom's reference count, removing it at zero: 0 when done, the atom
// itself when no such atom exists.
ATOM GlobalDeleteAtom(ATOM atom);

// The atom of the name, or 0 when there is none.
ATOM GlobalFindAtom(LPCSTR name);

// Copies the atom's name (integer atoms as "#n") into the buffer, cut to size - 1
// characters and terminated; the number of characters copied, 0 for an unknown atom.
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
