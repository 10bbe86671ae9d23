#pragma once
// A fresh folder per test, holding the configuration and data folders. Its name holds
// the process, as test programs running side by side may share test names.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/settings/locations.h"

class SettingsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("vorn" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    settings::overrideLocations(root);
  }
  void TearDown() override {
    settings::overrideLocations(std::nullopt);
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
};
