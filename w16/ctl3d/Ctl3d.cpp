// The CTL3D entry points: the program's registration with the 3-D look.
#include <w16/ctl3d.h>

#include "controls/Ctl3dRegistry.h"

using w16::Ctl3dRegistry;

BOOL WINAPI Ctl3dRegister(HINSTANCE instance) {
  return Ctl3dRegistry::Instance().Register(instance);
}

BOOL WINAPI Ctl3dAutoSubclass(HINSTANCE instance) {
  return Ctl3dRegistry::Instance().AutoSubclass(instance);
}

BOOL WINAPI Ctl3dUnregister(HINSTANCE instance) {
  return Ctl3dRegistry::Instance().Unregister(instance);
}
