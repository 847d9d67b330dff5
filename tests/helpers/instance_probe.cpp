// A program started through W16Main, for the tests of instances across processes.
//
//   instance_probe hold MODULE          prints "first" or "second" (whether hPrevInstance
//                                       was 0), then runs until its standard input ends
//   instance_probe raise MODULE CLASS   as a second start does: finds the first
//                                       instance's window of the class, restores it when
//                                       it is minimized, else brings it to the top; prints
//                                       "restored", "raised" or "none" and returns 1
//                                       ("first" and 0 when it is the first instance)
//   instance_probe ask MODULE CLASS WHAT  as a second start, about the first instance's
//                                       window of the class: WHAT is "find" (prints
//                                       "found"), "iconic" (prints "iconic" or "normal")
//                                       or "minimize" (prints "minimized"); "none" when
//                                       there is no such window; returns 1 ("first" and 0
//                                       when it is the first instance)
#include <w16/windows.h>
#include <w16/winmain.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

const char* mode = "";
const char* className = "";
const char* question = "";

void Say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

// The answer to the question of the "ask" mode about the window found.
void Answer(HWND found) {
  if (std::strcmp(question, "find") == 0) {
    Say("found");
  } else if (std::strcmp(question, "iconic") == 0) {
    Say(IsIconic(found) ? "iconic" : "normal");
  } else if (std::strcmp(question, "minimize") == 0) {
    ShowWindow(found, SW_SHOWMINIMIZED);
    Say("minimized");
  } else {
    Say("unknown question");
  }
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
  } else if (std::strcmp(mode, "ask") == 0) {
    Answer(found);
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
  } else if (std::strcmp(mode, "ask") == 0) {
    if (argc != 5) return 2;
    className = argv[3];
    question = argv[4];
  }
  return W16Main(ProbeMain, argv[2]);
}
