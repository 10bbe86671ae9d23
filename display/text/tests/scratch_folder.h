/*
 * Construct it inside a running test: the folder's name comes from the current suite and test, and
 * relative paths resolve there until destruction.
 */
#pragma once
// A fresh folder made the current one for a test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            (std::string("kvview_text_") + test->test_suite_name() + "_" + test->name());
    // Clears what an interrupted run of the same test left behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    // Leaves the folder before deleting it.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

  void write(const std::string& name, const std::string& content) const {
    // A name like "a/b.txt" gets its subfolder first, since ofstream creates none.
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << content;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_, previous_;
};
