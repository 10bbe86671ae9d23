#pragma once
// The fuzzer's bytes as a file, for the readers that take a file name or an open file;
// one file of the process's own in the temporary folder, rewritten for every input.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include <unistd.h>

namespace vfuzz {

inline std::filesystem::path scratchFile(std::span<const std::uint8_t> bytes,
                                         const char* extension) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("vorn_fuzz_" + std::to_string(::getpid()) + extension);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

}  // namespace vfuzz
