// Program start-up: the display, the instance, the session, then WinMain.
#include <w16/windows.h>
#include <w16/winmain.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include "controls/SystemClasses.h"
#include "dialogmanager/DialogState.h"
#include "display/DisplayBackend.h"
#include "instances/InstanceServer.h"
#include "instances/RemoteWindow.h"
#include "kernel/InstanceRegistration.h"
#include "kernel/ModuleLookup.h"
#include "kernel/ProfileCache.h"
#include "kernel/SessionSignals.h"
#include "menus/SystemMenuPopup.h"
#include "progmanserver/ProgmanServer.h"
#include "user/LoopCalls.h"
#include "user/SessionEnd.h"

namespace w16 {

namespace {

// Instance handles only need to be non-zero: the first instance is 1, a later one 2.
constexpr HINSTANCE kFirstInstance = 1;
constexpr HINSTANCE kLaterInstance = 2;

// The processes read ahead in one step while the loop is idle: a few milliseconds of work.
constexpr std::size_t kProcessesPerStep = 64;

// Reads the process table ahead, a step at a time, once the first window is up: the
// running indicator's first tick then finds it read instead of reading thousands of
// processes at once. Between two steps the loop takes whatever came meanwhile.
void ReadProcessesAhead() {
  if (!ModuleLookup::Instance().ReadAhead(kProcessesPerStep)) return;
  CallInLoop([] { CallWhenIdle(ReadProcessesAhead); });
}

// The session's current directory is the user's home, as a desktop launcher's is: a program
// started without a working directory of its own starts there, wherever this one started.
// Without a home that can be entered the directory stays as it is, and stderr says so.
void EnterHomeDirectory(const char* moduleName) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (home != nullptr && *home != '\0' && chdir(home) != 0) {
    std::fprintf(stderr, "%s: cannot enter the home directory %s\n", moduleName, home);
  }
}

// Whether a display could be opened; says why not on stderr, in the name of the module.
bool DisplayOpened(const char* moduleName) {
  if (Display()) return true;
  std::fprintf(stderr, "%s: %s\n", moduleName, DisplayError().c_str());
  return false;
}

// The system window classes, and what the modules above USER give it through its seams.
void RegisterPlatformParts() {
  RegisterSystemClasses();
  RegisterDialogClass();
  RegisterSystemMenuPopup();
  RegisterRemoteWindows();
}

}  // namespace

}  // namespace w16

using namespace w16;

BOOL W16StartPlatform() {
  RegisterPlatformParts();
  return DisplayOpened("w16");
}

int W16Main(WINMAINPROC winMain, const char* moduleName) {
  if (!DisplayOpened(moduleName)) return 1;
  RegisterPlatformParts();
  EnterHomeDirectory(moduleName);
  ProfileCache::Instance().TrustWithinMessages(true);
  int result = 0;
  {
    InstanceRegistration instance(moduleName, Display()->SessionKey());
    const bool later = instance.role() == InstanceRegistration::Role::kSecond;
    if (!instance.Problem().empty())
      std::fprintf(stderr, "%s: instances of the program cannot find each other: %s\n", moduleName,
                   instance.Problem().c_str());
    std::unique_ptr<InstanceServer> server;
    if (instance.ListenSocket() >= 0)
      server = std::make_unique<InstanceServer>(instance.ListenSocket());
    if (later) ReachFirstInstanceAt(instance.SocketPath());
    SessionSignals signals([] { CallInLoop(EndSessionFromOutside); });
    ServeProgramManager();
    // The helper threads start once the first window is up: making a thread costs the
    // whole process time, and nothing they serve is needed before.
    CallWhenIdle([&server, &signals] {
      if (server) server->Start();
      signals.Start();
    });
    CallWhenIdle(ReadProcessesAhead);

    char commandLine[] = "";
    result = winMain(later ? kLaterInstance : kFirstInstance, later ? kFirstInstance : 0,
                     commandLine, SW_SHOWNORMAL);
    DropIdleCalls();
    FlushProfileCache();
    RunLogoutCommand();
    if (later && FirstInstanceIsSilent()) {
      std::fprintf(stderr, "%s: the instance that is already running does not answer\n",
                   moduleName);
      result = 1;
    }
  }
  // A lost display is a session end that the desktop did not announce: the settings are
  // saved by now; the failure status tells whoever started the program.
  if (Display()->ConnectionLost()) _exit(1);
  return result;
}
