/*
 * Gives each test an empty temporary folder named after its suite and test, points the settings
 * locations at it, and lifts that override before deleting the folder.
 */
#pragma once
// Each test gets its own configuration and data folders.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/settings/locations.h"

class ModelFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() /
           (std::string("vorn_model_") + info->test_suite_name() + "_" + info->name());
    // Clears what an interrupted run may have left.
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
