// A program that tests start: it writes where and how it was started to the file named by
// $W16_REPORT_FILE, then, if $W16_WAIT_FOR_FILE is set, runs until that file exists.
//
// The report is a list of NUL-terminated key and value pairs: "cwd", "session-leader"
// ("1" when the process leads its own session), "fds" (its open descriptors, e.g. "0 1 2"),
// "stdin", "stdout", "stderr" (what they point at), then "arg" once per argument.
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string Link(const std::string& path) {
  char target[4096];
  const ssize_t length = readlink(path.c_str(), target, sizeof target);
  return length > 0 ? std::string(target, size_t(length)) : std::string();
}

std::string OpenDescriptors() {
  std::string list;
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return list;
  const int own = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own) continue;
    list += (list.empty() ? "" : " ") + std::string(entry->d_name);
  }
  closedir(dir);
  return list;
}

void Put(std::string& report, const std::string& key, const std::string& value) {
  report += key;
  report += '\0';
  report += value;
  report += '\0';
}

}  // namespace

int main(int argc, char** argv) {
  const char* reportFile = std::getenv("W16_REPORT_FILE");
  if (reportFile != nullptr) {
    std::string report;
    char cwd[4096];
    Put(report, "cwd", getcwd(cwd, sizeof cwd) ? cwd : "");
    Put(report, "session-leader", getsid(0) == getpid() ? "1" : "0");
    Put(report, "fds", OpenDescriptors());
    Put(report, "stdin", Link("/proc/self/fd/0"));
    Put(report, "stdout", Link("/proc/self/fd/1"));
    Put(report, "stderr", Link("/proc/self/fd/2"));
    for (int i = 1; i < argc; ++i) Put(report, "arg", argv[i]);
    // Written aside and renamed, so a reader never sees half a report.
    const std::string partial = std::string(reportFile) + ".partial";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) return 1;
    std::fwrite(report.data(), 1, report.size(), file);
    std::fclose(file);
    std::rename(partial.c_str(), reportFile);
  }
  if (const char* waitFor = std::getenv("W16_WAIT_FOR_FILE")) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (access(waitFor, F_OK) != 0 && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  return 0;
}
