#pragma once
// The files a fuzz target reads and writes, in a folder of the process's own in the
// temporary folder that goes when the process does, however it ends: at exit, or when
// the fuzzer stops it on a crash, a timeout or a signal, without running its exit
// handlers. A sweeper started with the folder holds one end of a pipe; when the
// process's end of it closes, the sweeper removes the folder. At exit the process waits
// for it, so the folder is gone before the process is.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vfuzz {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() /
                           ("vorn_fuzz_" + std::to_string(::getpid()) + "_XXXXXX"))
                              .string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    // An interrupt reaches the fuzzer's whole process group: the sweeper has a group of
    // its own, and waits for the pipe alone.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    char shell[] = "/bin/sh";
    char flag[] = "-c";
    char script[] = "trap '' INT HUP TERM QUIT; read line; rm -rf -- \"$0\"";
    char* argv[] = {shell, flag, script, pattern.data(), nullptr};
    if (posix_spawn(&sweeper_, shell, &actions, &attributes, argv, environ) != 0) std::abort();
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    hold_ = ends[1];
  }
  ~ScratchFolder() {
    ::close(hold_);
    while (::waitpid(sweeper_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  pid_t sweeper_ = 0;
  int hold_ = -1;
};

// Made on the first call.
inline const std::filesystem::path& scratchFolder() {
  static const ScratchFolder folder;
  return folder.path();
}

// The fuzzer's bytes as a file of the scratch folder, for the readers that take a file
// name or an open file; one file for each extension, rewritten for every input.
inline std::filesystem::path scratchFile(std::span<const std::uint8_t> bytes,
                                         const char* extension) {
  const std::filesystem::path path = scratchFolder() / (std::string("input") + extension);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

}  // namespace vfuzz
