#pragma once
// For benchmarks that measure a process's own memory: the line a fresh run of the same
// program prints for the arguments, so that the figure starts from an empty heap and is
// not lowered by blocks an earlier round freed and the allocator kept.

#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace vorn::bench {

// What the run printed (at most a short line); nothing when it printed nothing or failed.
inline std::optional<std::string> answerOfFreshRun(const std::vector<std::string>& arguments) {
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    dup2(channel[1], STDOUT_FILENO);
    close(channel[0]);
    close(channel[1]);
    std::vector<char*> argv{const_cast<char*>("benchmark")};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(channel[1]);
  char answer[64] = {};
  const ssize_t n = read(channel[0], answer, sizeof answer - 1);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return std::string(answer, static_cast<std::size_t>(n));
}

}  // namespace vorn::bench
