// The value at x of the polynomial through sample points, by Neville's scheme.

#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"
#include "kernel/lists/list_links.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int32_t maxSamples = 10;

}  // namespace

extern "C" {

// Only the n samples the scheme uses are searched for the one nearest x; a
// list with fewer samples than n is taken with the samples it has.
int32_t kv_polynomial_pnt(int32_t n, const list_hdr* samples, double x, double* y, double* error) {
  if (!samples) return 1;
  if (n > maxSamples) return 30;
  std::array<pnt_3d, maxSamples> sample;
  int32_t count = 0;
  vorn::findItem(samples, [&](const list_item& item) {
    if (item.data && kv::holdsPoint(item.datatype))
      sample[count++] = kv::pointOf(item.data, item.datatype);
    return count == maxSamples;
  });
  if (count == 0) return 1;
  n = std::min(std::max(n, 1), count);

  int32_t nearest = 0;
  double distance = std::fabs(x - sample[0].x);
  for (int32_t i = 1; i < n; ++i) {
    if (kv_parmlt(std::fabs(x - sample[i].x), distance, KV_TOLERANCE)) {
      nearest = i;
      distance = std::fabs(x - sample[i].x);
    }
  }
  std::array<double, maxSamples> c, d;
  for (int32_t i = 0; i < n; ++i) c[i] = d[i] = sample[i].y;
  *y = sample[nearest].y;
  int32_t r = nearest;
  for (int32_t m = 1; m < n; ++m) {
    for (int32_t i = 0; i < n - m; ++i) {
      const double ho = sample[i].x - x, hp = sample[i + m].x - x;
      if (std::fabs(ho - hp) <= KV_TOLERANCE) return 31;
      const double w = (c[i + 1] - d[i]) / (ho - hp);
      d[i] = hp * w;
      c[i] = ho * w;
    }
    const double correction = 2 * r < n - m ? c[r] : d[--r];
    *y += correction;
    *error = correction;
  }
  return 0;
}

}  // extern "C"
