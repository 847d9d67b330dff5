// Starts a program as a process of its own, cut loose from this one.
//
// The new process gets its own session, stdin, stdout and stderr on /dev/null, no other
// descriptor of ours, default signal handling and an empty signal mask; it runs in the
// directory given (the current one when none is) with our environment. No shell is involved.
// posix_spawn is safe in a process with threads and reports a failed exec as its result. A detached
// thread waits for each process started here, and for no other, so none is left as a zombie and no
// SIGCHLD handling or waitpid(-1) of anyone else's is disturbed.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace w16 {

class DetachedProcess {
 public:
  // Runs the program file with argv[0] = path and the arguments, in the directory when it
  // is not empty. 0 and the new pid on success, otherwise the error number of spawning,
  // changing to the directory or executing it.
  static int Start(const std::string& path, const std::vector<std::string>& arguments,
                   const std::string& directory, pid_t* pid);

 private:
  static void ReapWhenDone(pid_t pid);
};

}  // namespace w16
