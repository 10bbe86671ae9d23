// Grid surfaces interpolated from scattered points, in memory and on files.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "kernel/surfaces/grid_interpolation.h"
#include "kernel/surfaces/grid_surface_records.h"
#include "kernel/kvsurface.h"
#include "kernel/surfaces/surface_points.h"
#include "kernel/surfaces/surface_output.h"

namespace {

constexpr int32_t kMinimumPoints = 4;

std::optional<kv::GridFrame> frameOf(int32_t rows, int32_t rowLength, double margin, double radius,
                                     const double* origin, double dx, double dy) {
  // A single row or column is accepted: it yields nodes but no faces.
  if (rows < 1 || rowLength < 1 || !origin) return std::nullopt;
  return kv::GridFrame{rows, rowLength, margin, radius, origin[0], origin[1], dx, dy};
}

std::vector<pnt_3d> readPoints(std::FILE* input) {
  std::vector<pnt_3d> points;
  // The numbers in the records are read past and dropped, since the order of scattered points
  // carries no meaning.
  int32_t number = 0;
  pnt_3d point{};
  while (kv::readPointRecord(input, number, point)) points.push_back(point);
  return points;
}

int32_t writeMesh(std::FILE* input, std::FILE* output, const kv::GridFrame& frame) {
  const std::vector<pnt_3d> points = readPoints(input);
  // Everything is read before the writer starts, so too few points end the call with nothing
  // written.
  if (points.size() < kMinimumPoints) return 1;
  kv::GridSurfaceWriter writer(output);
  writer.header(frame.rows, frame.rowLength);
  int32_t number = 0;
  // The nodes come row by row and are numbered from 0, which is the numbering the face records
  // below count on. The returned vector lives until the loop ends.
  for (const pnt_3d& node : kv::interpolateGrid(points, frame)) writer.vertex(number++, node);
  writer.faces(frame.rows, frame.rowLength, 0);
  return writer.good() ? 0 : 1;
}

}  // namespace

extern "C" {

surface* kv_gridsurface(list_hdr* points, int32_t rows, int32_t row_length, double margin,
                        double radius, const double* origin, double dx, double dy) {
  return kv::guarded("kv_gridsurface", static_cast<surface*>(nullptr), [&]() -> surface* {
    const auto frame = frameOf(rows, row_length, margin, radius, origin, dx, dy);
    const auto scattered = kv::listPoints(points);
    // The size is tested last because it may be read only once the points are known to be there.
    // Too few points give null, as does a bad frame.
    if (!frame || !scattered || scattered->size() < kMinimumPoints) return nullptr;
    return kv::gridSurface(KV_SURF_GRID, kv::interpolateGrid(*scattered, *frame), rows, row_length);
  });
}

int32_t kv_surfacemesh(const char* input_file, const char* output_file, int32_t rows,
                       int32_t row_length, double margin, double radius, const double* origin,
                       double dx, double dy) {
  const auto frame = frameOf(rows, row_length, margin, radius, origin, dx, dy);
  if (!frame || !input_file || !output_file) return 1;
  std::FILE* input = std::fopen(input_file, "rb");
  std::unique_ptr<vstream::AtomicFile> output;
  // The output is opened only once the input is open, so a missing input leaves the output alone,
  // and the one test of output below covers both failures.
  if (input) output = kv::openSurfaceOutput(output_file);
  if (!output) {
    // Input is null here if it was the file that failed to open.
    if (input) std::fclose(input);
    kv_display_msg("BADFILE", 0, (std::string("kv_surfmesh - ") + input_file).c_str());
    return 1;
  }
  int32_t result = kv::guarded("kv_surfacemesh", 1,
                               [&] { return writeMesh(input, output->stream().handle(), *frame); });
  std::fclose(input);
  // Result 1 also stands for too few points; in that case, as after a failed write, the output is
  // not committed.
  if (result == 0 && !kv::commitSurfaceOutput(*output)) result = 1;
  return result;
}

}  // extern "C"
