#pragma once
// The drawing records of a polyline with wide or thick sides: one per
// straight side and one per chord of a bulged side, a line or a band, each
// raised into a box by the thickness of the vertex entity it ends on.

#include "database/kventtypes.h"

#include <array>
#include <optional>
#include <vector>

namespace kvview {

inline constexpr int32_t kLineRecord = 2;
inline constexpr int32_t kBandRecord = 4;

// A vertex entity of any kind read as a wide vertex: the other kinds fill
// solid in one part of their own colour.
struct WideVertex {
  pnt_3d point;
  double start_width;
  double end_width;
  int32_t fill_style_a;
  int32_t fill_style_b;
  double split_start;
  double split_end;
  int32_t color_a;
  int32_t color_b;
  double bulge;
};

// Corners 0..3 of a band run start-right, end-right, end-left, start-left as
// seen along it; a line uses corners 0 and 1. Corner k + 4 is corner k
// raised by the thickness.
struct WideRecord {
  std::array<pnt_3d, 8> corners{};
  double start_width = 0.0;
  double end_width = 0.0;
  int32_t fill_style_a = 1;
  int32_t fill_style_b = 1;
  double split_start = 1.0;
  double split_end = 1.0;
  // The colour of the vertex entity the record ends on, and of the parts.
  int32_t color = 0;
  int32_t color_a = 0;
  int32_t color_b = 0;
  int32_t kind = kLineRecord;
  double thickness = 0.0;

  int32_t usedCorners() const { return kind; }
  bool thick() const;
};

// Nothing for entities that are no vertices.
std::optional<WideVertex> readWideVertex(const entity& item);

// The records of the polyline's sides in its own coordinate system, with the
// widths of the vertex a side starts at. Room for them is taken before any
// is built, so that running out of memory leaves nothing half built.
std::vector<WideRecord> buildRecords(const polyline_ent& polyline);

}  // namespace kvview
