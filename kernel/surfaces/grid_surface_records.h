#pragma once
// The records of the grid-surface file: 32 bytes each, little-endian, written
// field by field. Header (0, R, L), vertex (1, number, x, y, z), face (2,
// number, four vertex numbers); unused bytes are written as zeros. And the
// 28-byte point records (number, x, y, z) of the files the surfaces are made
// from.

#include <cstdint>
#include <cstdio>

#include "kernel/kvrecord.h"

namespace kv {

class GridSurfaceWriter {
 public:
  explicit GridSurfaceWriter(std::FILE* stream) : stream_(stream) {}

  void header(int32_t rows, int32_t rowLength);
  void vertex(int32_t number, const pnt_3d& point);
  // The face records of the rows x rowLength grid, numbered from firstNumber;
  // the number of faces written.
  int32_t faces(int32_t rows, int32_t rowLength, int32_t firstNumber);
  // False once any write has failed.
  bool good() const { return good_; }

 private:
  void record(const unsigned char (&bytes)[32]);

  std::FILE* stream_;
  bool good_ = true;
};

// The next point record; false at the end of the file, a trailing partial
// record included.
bool readPointRecord(std::FILE* stream, int32_t& number, pnt_3d& point);

}  // namespace kv
