#pragma once
// Points the kernel at the installed message file and collects the engine
// message boxes that the code under test shows.

#include "platform/win/message_box.h"
#include "platform/win/tests/scoped_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EngineMessages : public ::testing::Test {
 protected:
  void SetUp() override { win::clearRecordedMessageBoxes(); }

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

  const ScopedEnvironment link{"KVLINK", VORN_SOURCE_DIR "/data"};
};

using Reports = std::vector<std::string>;
