/*
 * Turns numbers into fixed-size binary records and back, one byte at a time from the lowest, so
 * the files do not depend on the machine's byte order. The header, vertex and face methods fill a
 * zeroed buffer and pass it to one routine that stops writing after the first failure. A caller
 * can therefore write everything and ask good() once at the end. The reader takes the shorter
 * input records, not the ones written here.
 */
#include "kernel/surfaces/grid_surface_records.h"

#include <bit>

namespace kv {
namespace {

constexpr int32_t kHeader = 0;
constexpr int32_t kVertex = 1;
constexpr int32_t kFace = 2;

void putInt32(unsigned char* at, int32_t value) {
  // The shifts work on the unsigned bits, which keeps negative values exact; 258 becomes the bytes
  // 2, 1, 0, 0.
  const auto bits = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) at[k] = static_cast<unsigned char>(bits >> (8 * k));
}

void putDouble(unsigned char* at, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int k = 0; k < 8; ++k) at[k] = static_cast<unsigned char>(bits >> (8 * k));
}

int32_t int32From(const unsigned char* at) {
  uint32_t bits = 0;
  for (int k = 3; k >= 0; --k) bits = bits << 8 | at[k];
  return static_cast<int32_t>(bits);
}

double doubleFrom(const unsigned char* at) {
  uint64_t bits = 0;
  for (int k = 7; k >= 0; --k) bits = bits << 8 | at[k];
  return std::bit_cast<double>(bits);
}

}  // namespace

bool readPointRecord(std::FILE* stream, int32_t& number, pnt_3d& point) {
  unsigned char bytes[28];
  // The record is read as one item, so a partial one counts as none and leaves number and point
  // untouched.
  if (std::fread(bytes, sizeof bytes, 1, stream) != 1) return false;
  number = int32From(bytes);
  point = {doubleFrom(bytes + 4), doubleFrom(bytes + 12), doubleFrom(bytes + 20)};
  return true;
}

void GridSurfaceWriter::record(const unsigned char (&bytes)[32]) {
  if (good_ && std::fwrite(bytes, sizeof bytes, 1, stream_) != 1) good_ = false;
}

void GridSurfaceWriter::header(int32_t rows, int32_t rowLength) {
  unsigned char bytes[32] = {};
  putInt32(bytes, kHeader);
  putInt32(bytes + 4, rows);
  putInt32(bytes + 8, rowLength);
  record(bytes);
}

void GridSurfaceWriter::vertex(int32_t number, const pnt_3d& point) {
  unsigned char bytes[32] = {};
  putInt32(bytes, kVertex);
  putInt32(bytes + 4, number);
  putDouble(bytes + 8, point.x);
  putDouble(bytes + 16, point.y);
  putDouble(bytes + 24, point.z);
  record(bytes);
}

int32_t GridSurfaceWriter::faces(int32_t rows, int32_t rowLength, int32_t firstNumber) {
  int32_t written = 0;
  for (int32_t r = 0; r + 1 < rows; ++r) {
    for (int32_t c = 0; c + 1 < rowLength; ++c) {
      // Corners go round the cell and count vertices from 0, whatever firstNumber is. With
      // rowLength 4, the cell at r = 1, c = 2 has i = 6 and corners 6, 7, 11, 10. A grid with a
      // single row or column has no faces.
      const int32_t i = r * rowLength + c;
      unsigned char bytes[32] = {};
      putInt32(bytes, kFace);
      putInt32(bytes + 4, firstNumber + written);
      putInt32(bytes + 8, i);
      putInt32(bytes + 12, i + 1);
      putInt32(bytes + 16, i + 1 + rowLength);
      putInt32(bytes + 20, i + rowLength);
      record(bytes);
      ++written;
    }
  }
  return written;
}

}  // namespace kv
