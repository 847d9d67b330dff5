// A program started through W16Main, for the tests of instances across processes.
//
//   instance_probe hold MODULE          prints "first" or "second" (whether hPrevInstance
//                                       was 0), then runs until its standard input ends
//   instance_probe raise MODULE CLASS   as a second start does: finds the first
//                                       instance's window of the class, restores it when
//                                       it is minimized, else brings it to the top; prints
//                                       "restored", "raised" or "none" and returns 1
//                                       ("first" and 0 when it is the first instance)
#include <w16/windows.h>
#include <w16/winmain.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

const char* mode = "";
const char* className = "";

void Say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

int PASCAL ProbeMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR, int) {
  if (!instance) return 2;
  if (std::strcmp(mode, "hold") == 0) {
    Say(prevInstance ? "second" : "first");
    char byte;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
  }
  if (!prevInstance) {
    Say("first");
    return 0;
  }
  HWND found = FindWindow(className, nullptr);
  if (!found) {
    Say("none");
  } else if (IsIconic(found)) {
    ShowWindow(found, SW_SHOWNORMAL);
    Say("restored");
  } else {
    Say(BringWindowToTop(found) ? "raised" : "raise failed");
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  mode = argv[1];
  if (std::strcmp(mode, "raise") == 0) {
    if (argc != 4) return 2;
    className = argv[3];
  }
  return W16Main(ProbeMain, argv[2]);
}
