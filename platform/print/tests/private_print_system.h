#pragma once
// A print system of the test program's own: a scheduler on a socket in a folder of its
// own, and its queues, each keeping the documents sent to it as files. The program and
// the print tools reach this one, never the machine's. It runs from before the first
// test, since the printer object lists the queues once, to after the last.
//
//   static auto* const printSystem = PrivatePrintSystem::Install({"Queue"});

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

namespace print::testing {

class PrivatePrintSystem : public ::testing::Environment {
 public:
  // Registers the print system with the given queues for the test program.
  static PrivatePrintSystem* Install(std::vector<std::string> queues);

  void SetUp() override;
  void TearDown() override;

  // Empty when the system runs, else why it does not (the tests then skip).
  const std::string& Missing() const { return missing_; }
  // The queue refuses jobs from now on, giving the reason.
  void RefuseJobs(const std::string& queue, const std::string& reason);
  void RemoveQueue(const std::string& queue);
  // The documents the queue has printed, oldest first, once no job is pending.
  std::vector<std::filesystem::path> Printed(const std::string& queue);

 private:
  explicit PrivatePrintSystem(std::vector<std::string> queues) : queues_(std::move(queues)) {}
  bool start();
  std::filesystem::path folderOf(const std::string& queue) const;

  std::vector<std::string> queues_;
  QTemporaryDir root_{QStringLiteral("/tmp/vorn-print-XXXXXX")};
  QProcess scheduler_;
  std::string missing_;
};

}  // namespace print::testing
