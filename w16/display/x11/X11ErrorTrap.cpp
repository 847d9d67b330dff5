#include "display/x11/X11ErrorTrap.h"

#include <cstdio>

namespace w16 {

namespace {

bool trapped = false;

int Trap(::Display*, XErrorEvent*) {
  trapped = true;
  return 0;
}

int Log(::Display* display, XErrorEvent* error) {
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, int(sizeof text));
  std::fprintf(stderr, "w16: X request %d failed and was ignored: %s\n", int(error->request_code),
               text);
  return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(::Display* display) : display_(display) {
  XSync(display_, False);
  trapped = false;
  previous_ = XSetErrorHandler(Trap);
}

X11ErrorTrap::~X11ErrorTrap() {
  XSync(display_, False);
  XSetErrorHandler(previous_);
}

bool X11ErrorTrap::Failed() {
  XSync(display_, False);
  return trapped;
}

void LogXErrors() {
  XSetErrorHandler(Log);
}

}  // namespace w16
