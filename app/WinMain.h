// The program's entry, as Windows starts a program.
#pragma once

#include <w16/windows.h>

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPCSTR cmdLine, int cmdShow);
