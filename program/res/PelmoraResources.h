// The program's resources (pelmora.rc), registered before anything loads one: WinMain does
// it, and so do the tests and tools that start parts of the program without WinMain.
#pragma once

void RegisterPelmoraResources();
