// The program's entry, as Windows starts a program.
#pragma once

#include <w16/windows.h>

int PASCAL WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
