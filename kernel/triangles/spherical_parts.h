#pragma once
// The six-part record of a spherical triangle and the results of its solvers.

#include "kernel/kvmath.h"

#include <array>
#include <cstdint>

namespace kv::spherical {

// The places of the parts in the record: the three angles, then the sides
// opposite them in the same order.
enum Part : int { angleA, angleB, angleC, sideA, sideB, sideC };

using Parts = std::array<double, 6>;

inline Parts read(const double* record) {
  Parts parts;
  for (int i = 0; i < 6; ++i) parts[i] = record[i];
  return parts;
}

inline void write(const Parts& parts, double* record) {
  for (int i = 0; i < 6; ++i) record[i] = parts[i];
}

inline bool known(double part) { return kv_parmgtzero(part, KV_TOLERANCE) != 0; }

// An inverse tangent taken into (0, pi) where it came out negative.
inline double addPi(double angle) {
  return kv_parmltzero(angle, KV_TOLERANCE) ? angle + KV_PI : angle;
}

// The triangles that fit the given parts: none, one or two.
struct Solutions {
  std::array<Parts, 2> triangles{};
  int32_t count = 0;

  static Solutions single(const Parts& triangle) {
    Solutions solutions;
    solutions.add(triangle);
    return solutions;
  }

  void add(const Parts& triangle) { triangles[count++] = triangle; }

  // The status, and the triangles into the record and the second record; with
  // no triangle both records are left alone.
  void report(int32_t* status, double* record, double* second) const {
    *status = count;
    if (count >= 1) write(triangles[0], record);
    if (count == 2) write(triangles[1], second);
  }
};

}  // namespace kv::spherical
