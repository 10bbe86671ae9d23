// The uniform cubic B-spline surface of a file of control points, written as
// a grid-surface file.

#include <cstdio>
#include <limits>
#include <memory>

#include "kernel/surfaces/grid_surface_records.h"
#include "kernel/kvsurface.h"
#include "kernel/surfaces/surface_patch_math.h"
#include "kernel/surfaces/surface_points.h"
#include "kernel/surfaces/surface_output.h"

namespace {

constexpr int32_t kFailed = 1;

// The rows x columns net of the file; positions not given stay at the origin.
std::vector<pnt_3d> readNet(std::FILE* input, int32_t rows, int32_t columns) {
  // The size is multiplied as size_t, not as int32_t. pnt_3d{} puts every position at the origin
  // until a record sets it.
  std::vector<pnt_3d> net(static_cast<std::size_t>(rows) * columns, pnt_3d{});
  // The record's number is its index in the net, so the records may come in any order: with 5
  // columns, number 7 is row 1, column 2. Numbers outside the net are skipped, and a repeated
  // number overwrites the earlier point.
  int32_t position = 0;
  pnt_3d point{};
  while (kv::readPointRecord(input, position, point))
    if (position >= 0 && static_cast<std::size_t>(position) < net.size()) net[position] = point;
  return net;
}

int32_t writeSurface(std::FILE* input, std::FILE* output, int32_t rows, int32_t columns,
                     double stepU, double stepV) {
  const kv::StitchedGrid grid = kv::stitchedGrid(
      kv::PatchBasis::kBSpline, readNet(input, rows, columns), rows, columns, stepU, stepV);
  kv::GridSurfaceWriter writer(output);
  writer.header(grid.rowCount, grid.rowLength);
  // Vertices count from 0 in row order because the face records refer to them by that index.
  int32_t number = 0;
  for (const pnt_3d& point : grid.points) writer.vertex(number++, point);
  writer.faces(grid.rowCount, grid.rowLength, 0);
  return writer.good() ? 0 : kFailed;
}

}  // namespace

extern "C" int32_t kv_bsplinesurface(const char* input_file, const char* output_file, int32_t n,
                                     int32_t m, double step_u, double step_v) {
  // A cubic patch takes 4 x 4 control points, hence the minimum each way. The product is formed in
  // 64 bits, so n = m = 50000 is refused at 2500000000 instead of overflowing.
  if (!input_file || !output_file || n < 4 || m < 4 ||
      static_cast<int64_t>(n) * m > std::numeric_limits<int32_t>::max())
    return kFailed;
  std::FILE* input = std::fopen(input_file, "rb");
  if (!input) return kFailed;
  std::unique_ptr<vstream::AtomicFile> output = kv::openSurfaceOutput(output_file);
  if (!output) {
    std::fclose(input);
    return kFailed;
  }
  int32_t result = kv::guarded("kv_bsplinesurface - 1", kFailed, [&] {
    return writeSurface(input, output->stream().handle(), n, m, step_u, step_v);
  });
  std::fclose(input);
  // The output is committed only after every record was written, and a failed commit turns the
  // result into a failure.
  if (result == 0 && !kv::commitSurfaceOutput(*output)) result = kFailed;
  return result;
}
