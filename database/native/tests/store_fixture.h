#pragma once
// Files in a folder of the test's own, bytes that a writer puts into a
// stream, the golden pieces, and entities with the common fields the golden
// encoder gives them.

#include "database/entities/list_walk.h"
#include "database/kvstore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes golden(const char* name) {
  return fileBytes(std::filesystem::path(VORN_SOURCE_DIR "/database/native/tests/data") / name);
}

// What write(stream) puts into a fresh stream.
template <class Write>
Bytes written(Write write) {
  FILE* stream = std::tmpfile();
  write(stream);
  const long size = std::ftell(stream);
  Bytes bytes(static_cast<std::size_t>(size));
  std::rewind(stream);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), stream), bytes.size());
  std::fclose(stream);
  return bytes;
}

// A stream that holds the bytes, positioned at its start.
inline FILE* streamOf(const Bytes& bytes) {
  FILE* stream = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::rewind(stream);
  return stream;
}

inline entity* entityOf(int32_t type, uint32_t handle, void* geometry,
                        list_hdr* extdata = nullptr) {
  entity* e = kv_create_entity();
  const double box[6] = {1, 2, 3, 4, 5, 6};
  kv_set_entity(type, handle, "WALLS", "DASHED", 0.5, 0.25, 3, 0, 0.0, 0.0, 1.0, box, 9, 2.0, 1,
                extdata, geometry, e);
  return e;
}

inline entity* lineEntity(uint32_t handle, list_hdr* extdata = nullptr) {
  line_ent* line = kv_create_line_ent();
  kv_set_line_ent(1, 2, 0, 4, 6, 0, line);
  return entityOf(ENTITY_LINE, handle, line, extdata);
}

inline char* stringOf(const char* text) {
  char* copy = kv_create_char_array(static_cast<int32_t>(std::strlen(text)));
  std::strcpy(copy, text);
  return copy;
}

// A folder removed with everything in it when the test ends.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvstore-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::filesystem::path operator/(const char* name) const { return path_ / name; }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      result.push_back(entry.path().filename().string());
    return result;
  }

 private:
  std::filesystem::path path_;
};
