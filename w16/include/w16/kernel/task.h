// Programs: starting them and asking whether one of a given name runs.
#pragma once

#include <w16/types.h>

// Starts the program of the command line (see GetCommandLineProgram), with the rest of the line
// as its arguments, and returns at once. Above 31 when the program started; otherwise why
// not: 0 empty command line or no system resources, 2 file not found, 3 path not found,
// 5 access denied (not executable), 8 not enough memory to start it, 11 not a program.
// The show command (SW_SHOW, SW_SHOWMINIMIZED, ...) is how its first window should appear.
UINT WinExec(LPCSTR cmdLine, UINT cmdShow);

// Non-zero while a program of this name runs: a bare name (with or without .EXE, .COM or
// .BAT, any case) or a DOS or Unix path of the program file.
HMODULE GetModuleHandle(LPCSTR moduleName);

// TRUE when the file (a DOS or Unix path) is a program: an ELF executable, a script starting
// with #!, a desktop entry, or a file with a DOS program extension; anything else is a
// document, opened through its association. w16's own call; Windows had none.
BOOL IsProgramFile(LPCSTR path);

// The program of a command line as WinExec finds it: a leading double-quoted path, else the
// first blank-separated word, else (when that names no program) the shortest run of words
// that names an existing program file. Copies it, without quotes, cut to the buffer and
// null-terminated, and returns its whole length. w16's own call; Windows had none.
UINT GetCommandLineProgram(LPCSTR cmdLine, LPSTR program, UINT size);
