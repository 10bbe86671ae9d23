#pragma once
// Points the kernel at the installed message file and collects the engine
// message boxes that the code under test shows.

#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

class EngineMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* link = std::getenv("KVLINK")) previousLink = link;
    setenv("KVLINK", VORN_SOURCE_DIR "/data", 1);
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    if (previousLink)
      setenv("KVLINK", previousLink->c_str(), 1);
    else
      unsetenv("KVLINK");
  }

  // A box as the reports below give it.
  static std::string report(const std::string& key, const std::string& location, int number) {
    return key + " at " + location + " Error Nr: " + std::to_string(number);
  }

  // The boxes shown since the last call, each as its key and its location line.
  static std::vector<std::string> reports() {
    std::vector<std::string> found;
    for (const auto& box : win::recordedMessageBoxes()) {
      EXPECT_EQ(box.caption, "KV-CAD Message");
      const std::string key = box.text.substr(0, box.text.find_first_of(": \t"));
      const std::string line = box.text.substr(box.text.rfind('\n') + 1);
      const std::string prefix = "Location: ";
      EXPECT_TRUE(line.starts_with(prefix)) << box.text;
      found.push_back(key + " at " + line.substr(prefix.size()));
    }
    win::clearRecordedMessageBoxes();
    return found;
  }

  std::optional<std::string> previousLink;
};

using Reports = std::vector<std::string>;
