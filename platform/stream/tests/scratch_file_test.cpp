// The fuzz targets' scratch files go with their process, whichever way it ends: at
// exit, or stopped the way the fuzzer stops it on a crash, a timeout or a signal.

#include "platform/stream/fuzz/scratch_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class End { Exit, Abort, ImmediateExit, Kill, Interrupt };

[[noreturn]] void end(End how) {
  switch (how) {
    // The fuzzer's way out after its last input.
    case End::Exit: std::exit(0);
    case End::Abort: std::abort();
    // The fuzzer's way out on a crash, a timeout or a leak: no exit handlers run.
    case End::ImmediateExit: std::_Exit(1);
    case End::Kill: ::kill(::getpid(), SIGKILL); break;
    // Ctrl-C reaches the whole process group, the sweeper too.
    case End::Interrupt: ::kill(0, SIGINT); break;
  }
  std::_Exit(2);
}

// The files a child wrote before it ended, as it reported them.
std::vector<std::filesystem::path> writtenByChild(End how) {
  int report[2];
  if (::pipe(report) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    // A process group of its own, so that an interrupt stays within it.
    ::setpgid(0, 0);
    ::close(report[0]);
    const std::uint8_t bytes[] = {'0', '\n', 'E', 'O', 'F', '\n'};
    std::string paths = vfuzz::scratchFile(bytes, ".dxf").string() + "\n";
    paths += vfuzz::scratchFile({}, ".out.vni").string() + "\n";
    std::filesystem::create_directories(vfuzz::scratchFolder() / "settings" / "config");
    paths += (vfuzz::scratchFolder() / "settings").string() + "\n";
    if (::write(report[1], paths.data(), paths.size()) != ssize_t(paths.size())) std::_Exit(3);
    ::close(report[1]);
    end(how);
  }
  ::close(report[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(report[0]);
  ::waitpid(child, nullptr, 0);
  std::vector<std::filesystem::path> paths;
  for (size_t start = 0, line; (line = text.find('\n', start)) != std::string::npos;
       start = line + 1)
    paths.emplace_back(text.substr(start, line - start));
  return paths;
}

// After a stop without exit handlers the sweeper removes them a moment later.
bool goneWithin(const std::filesystem::path& path, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(FuzzScratchFile, NothingIsLeftHoweverTheProcessEnds) {
  struct Case {
    const char* name;
    End how;
    bool at_once;  // gone when the process is, as exit handlers run
  };
  const Case cases[] = {{"exit", End::Exit, true},
                        {"abort", End::Abort, false},
                        {"_Exit", End::ImmediateExit, false},
                        {"SIGKILL", End::Kill, false},
                        {"SIGINT to the group", End::Interrupt, false}};
  for (const Case& c : cases) {
    const std::vector<std::filesystem::path> paths = writtenByChild(c.how);
    ASSERT_EQ(paths.size(), 3u) << c.name;
    for (const std::filesystem::path& path : paths) {
      EXPECT_EQ(path.parent_path().parent_path(), std::filesystem::temp_directory_path())
          << c.name << ": " << path << " is not in a folder of the process's own";
      if (c.at_once) {
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name << ": " << path;
      }
      EXPECT_TRUE(goneWithin(path, std::chrono::seconds(5))) << c.name << ": " << path;
    }
  }
}

}  // namespace
