// Starting the report_args helper through WinExec and reading what it reports.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Waits (polling) until the condition holds or the time is up; the condition's last value.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

// True while /proc lists the process, zombie or not.
bool ProcessExists(pid_t pid);

// The state letter of /proc/<pid>/stat ('Z' for a zombie), 0 when there is no such process.
char ProcessState(pid_t pid);

// What report_args wrote: its key and value pairs in order.
struct ChildReport {
  std::vector<std::pair<std::string, std::string>> entries;

  std::string Value(const std::string& key) const;
  std::vector<std::string> Arguments() const;
};

// Reads the report file once it is there; an empty report when it never comes.
ChildReport ReadChildReport(const std::string& path);
