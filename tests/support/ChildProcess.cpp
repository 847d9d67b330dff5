#include "support/ChildProcess.h"

#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= giveUp) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool ProcessExists(pid_t pid) {
  return access(("/proc/" + std::to_string(pid)).c_str(), F_OK) == 0;
}

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

std::string ChildReport::Value(const std::string& key) const {
  for (const auto& [k, v] : entries) {
    if (k == key) return v;
  }
  return "(missing)";
}

std::vector<std::string> ChildReport::Arguments() const {
  std::vector<std::string> arguments;
  for (const auto& [k, v] : entries) {
    if (k == "arg") arguments.push_back(v);
  }
  return arguments;
}

ChildReport ReadChildReport(const std::string& path) {
  ChildReport report;
  if (!WaitUntil([&] { return access(path.c_str(), F_OK) == 0; })) return report;
  std::ifstream file(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1) {
    fields.push_back(text.substr(start, nul - start));
  }
  for (size_t i = 0; i + 1 < fields.size(); i += 2)
    report.entries.emplace_back(fields[i], fields[i + 1]);
  return report;
}
