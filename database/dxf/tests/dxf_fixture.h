#pragma once
// DXF texts written to files of a test's own folder, and what a writer prints.

#include "database/kvdxf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace dxftest {

// A folder of its own for each test, removed afterwards.
class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/kvdxf_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::string write(const std::string& name, const std::string& text) const {
    const std::string file = path_ + "/" + name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Joins group pairs given as "code", "value", ... with the line end.
inline std::string pairs(std::initializer_list<const char*> lines, const char* end = "\r\n") {
  std::string text;
  for (const char* line : lines) text += std::string(line) + end;
  return text;
}

// A section of the given name around its group pairs.
inline std::string section(const char* name, const std::string& body) {
  return pairs({"0", "SECTION", "2", name}) + body + pairs({"0", "ENDSEC"});
}

// The bytes of a file, empty when it cannot be read.
inline std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Debian's Python, which has the ezdxf oracle.
inline constexpr const char* kPython = "/usr/bin/python3";

// What a writer prints, with its CR LF line ends.
inline std::string printed(const std::function<void(FILE*)>& write) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* file = open_memstream(&buffer, &size);
  write(file);
  fclose(file);
  std::string text(buffer, size);
  free(buffer);
  return text;
}

// An open DXF file of the given text, closed with the fixture.
class OpenDxf {
 public:
  explicit OpenDxf(const std::string& text)
      : file_(kv_dxf_open(folder_.write("t.dxf", text).c_str(), 0)) {}
  ~OpenDxf() { kv_dxf_close(file_); }
  FILE* get() const { return file_; }

 private:
  Folder folder_;
  FILE* file_;
};

}  // namespace dxftest
