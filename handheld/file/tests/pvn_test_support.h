#pragma once
// Files for the PVN tests: a scratch folder, bytes in and out, and a sketch holding
// every kind of shape.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "handheld/lists/cursor_list.h"
#include "handheld/pvfiles.h"

namespace pvfiles::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  std::filesystem::path File(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::u16string WideName(const std::filesystem::path& path);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Little-endian int32 values as bytes.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values);
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts);
// A header and a zero block, then records given as (type, data).
std::vector<uint8_t> PvnFile(
    int32_t version, int32_t blockSize,
    std::initializer_list<std::pair<int32_t, std::vector<uint8_t>>> records);

// One shape of every kind, with dimensions and area segments of both types:
// global, text, line, dim, arc, box, dim, dim, circle, area (ObjectNum 2), dim,
// line segment, arc segment, dim, client (10 bytes, type 7).
void AddEveryShape(CursorList& shapes);

_COM_FILEDATE FixedDate();

}  // namespace pvfiles::testing
