// Failures of starting a program or opening a document: the shell's number, or a beep.

#include <gtest/gtest.h>

#include "app/model/execute_file.h"
#include "platform/win/beep.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

TEST(ExecuteFile, AMissingDocumentIsReportedWithTheShellsNumber) {
  win::clearRecordedMessageBoxes();
  ExecuteFile("/nonexistent/manual.pdf", "", false);
  auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Error Loading /nonexistent/manual.pdf : 2");
}

TEST(ExecuteFile, AProgramThatCannotStartBeeps) {
  int before = win::silentBeepCount();
  ExecuteFile("/nonexistent/explorer", "/tmp", true);
  EXPECT_EQ(win::silentBeepCount(), before + 1);
  // The argument is handed on as one argument, never through a shell.
  ExecuteFile("true", "; exit 1", true);
  EXPECT_EQ(win::silentBeepCount(), before + 1);
}

}  // namespace
}  // namespace vorn
