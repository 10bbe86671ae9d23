#pragma once
// A fresh folder per test, holding the configuration and data folders.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/settings/locations.h"

class SettingsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("vorn_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
