#pragma once
// What a reader built to the version-23 format alone, written in Python apart from the
// program, reads of a sketch file: its version, its pages and their area codes, or why it
// refuses the file.

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

inline std::string ReadAsVersion23(const std::filesystem::path& file) {
  const std::string command = "/usr/bin/python3 " VORN_SOURCE_DIR
                              "/app/model/storage/tests/version23_sketch_reader.py '" +
                              file.string() + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return "the reader did not start";
  std::string output;
  std::array<char, 256> chunk{};
  while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe.get()))
    output.append(chunk.data(), read);
  return output;
}
