// A drive D: on a temporary tree, declared in W16.INI as a user would; the current
// directories start afresh and are put back after the test.
#pragma once

#include "kernel/DosPath.h"
#include "kernel/WorkingDirectory.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace w16 {

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The tree: Docs/Report.TXT, Docs/New/, docs/other.
class DriveFixture : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tree_.Path() / "Docs" / "New");
    std::filesystem::create_directories(tree_.Path() / "docs");
    WriteText(tree_ / "Docs/Report.TXT", "report");
    WriteText(tree_ / "docs/other", "other");
    settings_ = WindowsDirectory() + "/W16.INI";
    WriteText(settings_, "[Drives]\nD=" + tree_.Path().string() + "/\n");
    start_ = std::filesystem::current_path();
    WorkingDirectory::Instance() = WorkingDirectory();
  }
  void TearDown() override {
    std::filesystem::remove(settings_);
    std::filesystem::current_path(start_);
    WorkingDirectory::Instance() = WorkingDirectory();
  }

  std::string Tree(const std::string& rest = "") const {
    return rest.empty() ? tree_.Path().string() : tree_ / rest;
  }

  TempDir tree_;
  std::string settings_;
  std::filesystem::path start_;
};

}  // namespace w16
