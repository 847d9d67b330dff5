// Writes a private profile over and over, for the tests that kill a writer.
//
//   profile_writer FILE loop   rewrites [Data] of FILE with generation 1, 2, 3, ... and
//                              flushes each one, writing a '.' to stdout after each
//                              flush, until it is killed
//   profile_writer FILE exit   writes [Data] last=exit and returns from main without a
//                              flush, so only the flush at exit can save it
#include <w16/windows.h>

#include <unistd.h>

#include <cstring>
#include <string>

namespace {

constexpr int kKeys = 100;

void WriteGeneration(const char* file, unsigned long generation) {
  const std::string value = std::to_string(generation) + ":" + std::string(60, 'v');
  WritePrivateProfileString("Data", nullptr, nullptr, file);
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "k" + std::to_string(i);
    WritePrivateProfileString("Data", key.c_str(), value.c_str(), file);
  }
  WritePrivateProfileString("Data", "last", std::to_string(generation).c_str(), file);
  WritePrivateProfileString(nullptr, nullptr, nullptr, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const char* file = argv[1];
  if (std::strcmp(argv[2], "exit") == 0) {
    return WritePrivateProfileString("Data", "last", "exit", file) ? 0 : 1;
  }
  for (unsigned long generation = 1;; ++generation) {
    WriteGeneration(file, generation);
    if (write(STDOUT_FILENO, ".", 1) != 1) return 1;
  }
}
