// A program running as a child process, with pipes to its standard input and from its
// standard output (the tests' helper programs, whose directory the tests know).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class PipedHelper {
 public:
  // With errorsToOutput, the child's standard error goes into the same pipe as its output.
  PipedHelper(const std::string& program, std::vector<std::string> arguments,
              bool errorsToOutput = false);
  // Ends the child if it still runs, and reaps it.
  ~PipedHelper();
  PipedHelper(const PipedHelper&) = delete;
  PipedHelper& operator=(const PipedHelper&) = delete;

  pid_t Pid() const { return pid_; }
  // The next line the child prints, without its newline; empty when the output ends or
  // nothing comes within 20 seconds.
  std::string ReadLine();
  // Ends the child's standard input.
  void CloseInput();
  // Waits for the child to end: its exit status, or -1 when a signal ended it.
  int Wait();
  // Whether the child has ended (reaping it then), without waiting.
  bool Ended();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
  bool reaped_ = false;
  int status_ = -1;
};
