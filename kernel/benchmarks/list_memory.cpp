// Not a timing: the resident memory of a vertex list of a million points,
// against the same points in an array, and what stays resident once the list
// is purged.

#include "kernel/kvlist.h"
#include "kernel/kvpolygon.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int32_t kPoints = 1'000'000;

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

}  // namespace

int main() {
  const double start = residentMegabytes();
  std::vector<pnt_2d> points(kPoints);
  for (int32_t i = 0; i < kPoints; ++i) points[static_cast<std::size_t>(i)] = {i * 0.5, i * 0.25};
  const double withArray = residentMegabytes();
  list_hdr* list = kv_pnt2d_array_to_list(points.data(), kPoints, LL_POLY_2D, 0.0);
  const double withList = residentMegabytes();
  const int32_t purged = kv_purge_polygon(list);
  const double afterPurge = residentMegabytes();

  std::printf("resident memory, MB, for %d points\n", kPoints);
  std::printf("  array                 %7.1f\n", withArray - start);
  std::printf("  vertex list           %7.1f\n", withList - withArray);
  std::printf("  kept after the purge  %7.1f  (kv_purge_polygon gave %d)\n", afterPurge - withArray,
              purged);
  return purged == 0 ? 0 : 1;
}
