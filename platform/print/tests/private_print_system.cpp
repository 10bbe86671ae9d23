/*
 * Builds a CUPS tree in a temporary folder, runs cupsd on it as a child process and gives tests
 * the printed documents as files. GoogleTest calls SetUp, which runs start: folders, backend and
 * configuration come first, then CUPS_SERVER, the scheduler and the queues. A job passes through
 * the capture backend, which takes its target folder from the queue's device address, and Printed
 * reads that same folder. A failed start leaves its reason in missing_ and fails no test by
 * itself.
 */
#include "platform/print/tests/private_print_system.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/gdi/tests/outside_tool.h"

namespace print::testing {
namespace {

namespace fs = std::filesystem;
using gdi::testing::runTool;

// Keeps each document in the folder its device names, as job-<number>.pdf.
constexpr const char* kCaptureBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Capture"'; exit 0; fi
cat "${6:--}" > "${DEVICE_URI#capture:}/job-$1.pdf"
)";

bool ran(const QString& program, const QStringList& arguments) {
  const auto run = runTool(program, arguments);
  return run.started && run.exitCode == 0;
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// Tests the condition before each sleep, so one that already holds costs no delay; otherwise gives
// up after 300 sleeps of 50 ms, 15 seconds plus the time the tests take.
template <class Condition>
bool waitFor(Condition condition) {
  for (int i = 0; i < 300; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Skips the four characters of "job-", so job-12.pdf gives 12; expects names as the backend makes
// them.
int jobNumber(const fs::path& file) { return std::atoi(file.stem().string().c_str() + 4); }

}  // namespace

PrivatePrintSystem* PrivatePrintSystem::Install(std::vector<std::string> queues) {
  // GoogleTest owns and deletes a registered environment, so callers keep the pointer but must not
  // delete it.
  auto* system = new PrivatePrintSystem(std::move(queues));
  ::testing::AddGlobalTestEnvironment(system);
  return system;
}

void PrivatePrintSystem::SetUp() {
  if (!fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/sbin/lpadmin"))
    missing_ = "the print system is not installed (scripts/setup installs it)";
  else if (!root_.isValid())
    missing_ = "no folder for the print system";
  else if (!start())
    missing_ = "the print system did not start";
}

void PrivatePrintSystem::TearDown() {
  if (scheduler_.state() == QProcess::NotRunning) return;
  scheduler_.terminate();
  // Waits up to 10 seconds, so that the scheduler can finish with its files before root_ removes
  // the folder.
  scheduler_.waitForFinished(10000);
}

// The scheduler runs the backend as a user of its own, who must reach the folders.
bool PrivatePrintSystem::start() {
  const fs::path root = root_.path().toStdString();
  for (const char* folder : {"conf", "spool", "cache", "state", "log", "bin/backend"})
    fs::create_directories(root / folder);
  for (const char* folder : {"tmp", "jobs"}) {
    fs::create_directories(root / folder);
    // Mode 1777, as on /tmp: any user may add files, but not remove those of others.
    fs::permissions(root / folder, fs::perms::all | fs::perms::sticky_bit);
  }
  // QTemporaryDir makes its folder for the owner alone; 0755 lets the backend's user pass through
  // it.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  // ServerBin will point at this bin folder, so the installed helper programs are linked in;
  // backend is a real folder because it holds the capture script.
  for (const char* part : {"filter", "daemon", "cgi-bin", "notifier", "monitor"})
    fs::create_symlink(fs::path("/usr/lib/cups") / part, root / "bin" / part);
  write(root / "bin/backend/capture", kCaptureBackend);
  fs::permissions(root / "bin/backend/capture", fs::perms::owner_all | fs::perms::group_read |
                                                    fs::perms::group_exec | fs::perms::others_read |
                                                    fs::perms::others_exec);
  const fs::path socket = root / "cups.sock";
  // With no authentication and a policy open to all, lpadmin and cupsreject need no password.
  write(root / "conf/cupsd.conf", "Listen " + socket.string() +
                                      "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n"
                                      "</Location>\n<Policy default>\n  <Limit All>\n"
                                      "    Order deny,allow\n  </Limit>\n</Policy>\n");
  std::string files;
  for (const auto& [key, folder] : {std::pair{"ServerRoot", "conf"},
                                    {"ServerBin", "bin"},
                                    {"RequestRoot", "spool"},
                                    {"CacheDir", "cache"},
                                    {"StateDir", "state"},
                                    {"TempDir", "tmp"}})
    files += std::string(key) + " " + (root / folder).string() + "\n";
  for (const char* log : {"ErrorLog", "AccessLog", "PageLog"})
    files += std::string(log) + " " + (root / "log" / log).string() + "\n";
  write(root / "conf/cups-files.conf", files);

  // The program, its printer object and the print tools all ask this scheduler.
  setenv("CUPS_SERVER", socket.c_str(), 1);
  // With -f cupsd stays in the foreground, so scheduler_ remains the running daemon that TearDown
  // stops.
  scheduler_.start("/usr/sbin/cupsd",
                   {"-f", "-c", QString::fromStdString((root / "conf/cupsd.conf").string()), "-s",
                    QString::fromStdString((root / "conf/cups-files.conf").string())});
  // A started process may not listen yet, so lpstat is asked until the scheduler answers.
  if (!scheduler_.waitForStarted() || !waitFor([] {
        return runTool("lpstat", {"-r"}).out.find("scheduler is running") != std::string::npos;
      }))
    return false;
  // Stops at the first queue that cannot be added, and SetUp then reports the whole system as not
  // started.
  return std::ranges::all_of(queues_, [&](const std::string& queue) {
    fs::create_directory(folderOf(queue));
    fs::permissions(folderOf(queue), fs::perms::all | fs::perms::sticky_bit);
    // The scheme picks the backend of the same name, and the script strips it to get the folder.
    const QString device = "capture:" + QString::fromStdString(folderOf(queue).string());
    // After -p, -E enables the queue and makes it accept jobs; raw passes the document on
    // unfiltered.
    return ran("lpadmin", {"-p", QString::fromStdString(queue), "-E", "-v", device, "-m", "raw"});
  });
}

fs::path PrivatePrintSystem::folderOf(const std::string& queue) const {
  return fs::path(root_.path().toStdString()) / "jobs" / queue;
}

void PrivatePrintSystem::RefuseJobs(const std::string& queue, const std::string& reason) {
  EXPECT_TRUE(
      ran("cupsreject", {"-r", QString::fromStdString(reason), QString::fromStdString(queue)}));
}

void PrivatePrintSystem::RemoveQueue(const std::string& queue) {
  EXPECT_TRUE(ran("lpadmin", {"-x", QString::fromStdString(queue)}));
}

std::vector<fs::path> PrivatePrintSystem::Printed(const std::string& queue) {
  // No output from lpstat -o means no job is waiting. A timeout fails the test but still returns
  // the files found so far.
  EXPECT_TRUE(waitFor([&] {
    return runTool("lpstat", {"-o", QString::fromStdString(queue)}).out.empty();
  })) << "jobs still pending on "
      << queue;
  std::vector<fs::path> printed;
  for (const auto& entry : fs::directory_iterator(folderOf(queue))) printed.push_back(entry.path());
  // Directory order is unspecified, and sorting by number puts job-9 before job-10, which sorting
  // by name would not.
  std::ranges::sort(printed, {}, jobNumber);
  return printed;
}

}  // namespace print::testing
