#include <w16/user.h>

// The display has no sound; a beep is silent.
void MessageBeep(UINT) {}
