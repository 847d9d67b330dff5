// CTL3D: declarations the program uses.
#pragma once

#include <w16/types.h>

// Registers the instance for the 3-D look. Registrations are counted per instance: each
// one needs its own Ctl3dUnregister. FALSE for the instance handle 0.
BOOL WINAPI Ctl3dRegister(HINSTANCE instance);
// From now on the instance's dialogs and message boxes, with their controls, are drawn with
// the 3-D look: light grey faces, sunken edit and list frames, 3-D check and radio boxes.
// FALSE, and nothing changes, when the instance is not registered.
BOOL WINAPI Ctl3dAutoSubclass(HINSTANCE instance);
// Takes back one registration; with the last one the instance's windows made from then on
// have the plain look again. FALSE when the instance is not registered.
BOOL WINAPI Ctl3dUnregister(HINSTANCE instance);
