// HELP: declarations the program uses.
#pragma once

#include <w16/types.h>

// WinHelp commands.
#define HELP_CONTEXT 0x0001  // show the topic mapped to the context number in data
#define HELP_QUIT 0x0002     // the owner no longer needs the help window
#define HELP_INDEX 0x0003    // show the contents topic
#define HELP_CONTENTS 0x0003

// Opens the help file in the help window (one window per file, shared by all its owners) or,
// for HELP_QUIT, tells it that the owner's application is done with it: the window closes
// when no application that opened it is left. A bare file name is looked up beside the
// program, then in the Windows directory, then as a DOS path. FALSE, after a message box on
// the owner, when the file cannot be opened; FALSE for commands it does not know.
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data);
