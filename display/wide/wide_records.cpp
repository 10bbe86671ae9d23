// Records of the sides of a wide polyline: bands of the two widths along
// straight sides, fans of bands along bulged ones, lines where there is no
// width.

#include "display/wide/wide_records.h"

#include "display/polylines/polyline_parts.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/support/angles.h"

#include <algorithm>
#include <cmath>

namespace kvview {

namespace {

// Bulged wide sides always take this many degrees a chord.
constexpr double kDegreesPerChord = 7.5;

bool wide(const WideVertex& v) {
  return std::fabs(v.start_width) > KV_TOLERANCE || std::fabs(v.end_width) > KV_TOLERANCE;
}

bool bulged(const WideVertex& v) { return std::fabs(v.bulge) > KV_TOLERANCE; }

// Room for every record one vertex builds.
std::size_t recordsOf(const WideVertex& v) {
  if (!bulged(v)) return 1;
  const double chords =
      4.0 * std::atan(std::fabs(v.bulge)) * vorn::kDegreesPerRadian / kDegreesPerChord;
  return chords <= KV_TOLERANCE ? 2 : static_cast<std::size_t>(chords) + 1;
}

pnt_3d at(const pnt_2d& p, double z) { return {p.x, p.y, z}; }

// The count + 1 points of an arc of the bulge from `from` to `to`; a straight
// division where the arc cannot be built, so that both edges of a fan always
// have as many points.
std::vector<pnt_3d> edgePoints(const pnt_3d& from, const pnt_3d& to, double bulge,
                               std::size_t count) {
  std::vector<pnt_3d> points = arcPoints(from, to, bulge, kDegreesPerChord);
  if (points.size() == count + 1) return points;
  points.resize(count + 1);
  for (std::size_t i = 0; i <= count; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(count);
    points[i] = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z};
  }
  return points;
}

WideRecord recordOf(const WideVertex& v, const entity& next, int32_t kind) {
  WideRecord record;
  record.start_width = v.start_width;
  record.end_width = v.end_width;
  record.fill_style_a = v.fill_style_a;
  record.fill_style_b = v.fill_style_b;
  record.split_start = v.split_start;
  record.split_end = v.split_end;
  record.color = next.color;
  record.color_a = v.color_a;
  record.color_b = v.color_b;
  record.kind = kind;
  record.thickness = next.thickness;
  return record;
}

bool sameCorners(const WideRecord& a, const WideRecord& b) {
  if (a.kind != b.kind) return false;
  for (int32_t k = 0; k < a.usedCorners(); ++k)
    if (!kv_samepnt3d(&a.corners[static_cast<std::size_t>(k)],
                      &b.corners[static_cast<std::size_t>(k)]))
      return false;
  return true;
}

void appendUnlessRepeated(std::vector<WideRecord>& records, const WideRecord& record) {
  if (records.empty() || !sameCorners(records.back(), record)) records.push_back(record);
}

// The bulge is not looked at: a bulged side without an arc is drawn straight.
void buildStraight(const WideVertex& v, const pnt_3d& end, const entity& next,
                   std::vector<WideRecord>& records) {
  const pnt_3d& start = v.point;
  if (!wide(v)) {
    WideRecord line = recordOf(v, next, kLineRecord);
    line.corners[0] = start;
    line.corners[1] = end;
    return appendUnlessRepeated(records, line);
  }
  const double dx = end.x - start.x, dy = end.y - start.y;
  const double length = std::hypot(dx, dy);
  // A side without length has no direction: its band shrinks to a line.
  const double nx = length > 0.0 ? -dy / length : 0.0, ny = length > 0.0 ? dx / length : 0.0;
  const double s = v.start_width / 2.0, e = v.end_width / 2.0, z = start.z;
  WideRecord band = recordOf(v, next, kBandRecord);
  band.corners[0] = {start.x - nx * s, start.y - ny * s, z};
  band.corners[1] = {end.x - nx * e, end.y - ny * e, z};
  band.corners[2] = {end.x + nx * e, end.y + ny * e, z};
  band.corners[3] = {start.x + nx * s, start.y + ny * s, z};
  appendUnlessRepeated(records, band);
}

// A fan of bands between the outer and the inner edge of the arc, or of
// pie slices when the width reaches past the centre.
void buildBulged(const WideVertex& v, const pnt_3d& end, const entity& next,
                 std::vector<WideRecord>& records) {
  const pnt_3d& start = v.point;
  const pnt_2d s2{start.x, start.y}, e2{end.x, end.y};
  arc_2d arc{};
  const int32_t stored = kv_arc_seb(&s2, &e2, v.bulge, &arc);
  if (stored == 0 || arc.radius <= 0.0) return buildStraight(v, end, next, records);
  const std::size_t count = static_cast<std::size_t>(arcChords(v.bulge, kDegreesPerChord));
  const double z = start.z;
  if (!wide(v)) {
    const std::vector<pnt_3d> points = edgePoints(start, {end.x, end.y, z}, v.bulge, count);
    for (std::size_t k = 0; k < count; ++k) {
      WideRecord line = recordOf(v, next, kLineRecord);
      line.corners[0] = points[k];
      line.corners[1] = points[k + 1];
      records.push_back(line);
    }
    return;
  }
  const pnt_2d centre{arc.cx, arc.cy};
  const auto onRay = [&](const pnt_2d& p, double radius) {
    return at({centre.x + (p.x - centre.x) / arc.radius * radius,
               centre.y + (p.y - centre.y) / arc.radius * radius},
              z);
  };
  const double s = v.start_width / 2.0, e = v.end_width / 2.0;
  const std::vector<pnt_3d> outer =
      edgePoints(onRay(s2, arc.radius + s), onRay(e2, arc.radius + e), v.bulge, count);
  const bool to_centre = arc.radius - s <= KV_TOLERANCE && arc.radius - e <= KV_TOLERANCE;
  const std::vector<pnt_3d> inner =
      to_centre ? std::vector<pnt_3d>(count + 1, at(centre, z))
                : edgePoints(onRay(s2, arc.radius - s), onRay(e2, arc.radius - e), v.bulge, count);
  // Turning left the centre lies on the left, turning right on the right.
  const bool inner_left = v.bulge > 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    WideRecord band = recordOf(v, next, kBandRecord);
    if (stored == 2) std::swap(band.start_width, band.end_width);
    const auto& right = inner_left ? outer : inner;
    const auto& left = inner_left ? inner : outer;
    band.corners[0] = right[k];
    band.corners[1] = right[k + 1];
    band.corners[2] = left[k + 1];
    band.corners[3] = left[k];
    if (k == 0)
      appendUnlessRepeated(records, band);
    else
      records.push_back(band);
  }
}

}  // namespace

bool WideRecord::thick() const { return std::fabs(thickness) > KV_TOLERANCE; }

std::optional<WideVertex> readWideVertex(const entity& item) {
  const auto vertex = readVertex(item);
  if (!vertex) return std::nullopt;
  WideVertex wide{vertex->point, 0.0, 0.0, 1, 1, 1.0, 1.0, item.color, item.color, vertex->bulge};
  kv_get_vertex_widths(&item, &wide.start_width, &wide.end_width);
  if (item.entity_type == kWideVertex) {
    const auto& stored = *static_cast<const wide_vertex_geom*>(item.geometry);
    wide.fill_style_a = stored.aux1;
    wide.fill_style_b = stored.aux2;
    wide.split_start = stored.aux3;
    wide.split_end = stored.aux4;
    wide.color_a = stored.aux5;
    wide.color_b = stored.aux6;
  }
  return wide;
}

std::vector<WideRecord> buildRecords(const polyline_ent& polyline) {
  const std::vector<const entity*> items = vertexEntities(polyline);
  const bool closed = (polyline.flags & POLYLINE_CLOSED) != 0;
  const bool skip_frame = (polyline.flags & kSplineFit) != 0;

  std::size_t bound = closed ? 4 : 3;
  for (const entity* item : items)
    if (const auto v = readWideVertex(*item)) bound += recordsOf(*v);
  std::vector<WideRecord> records;
  records.reserve(bound);

  for (std::size_t i = 0; i < items.size(); ++i) {
    const entity& item = *items[i];
    if (skip_frame && item.entity_type == ENTITY_VERTEX &&
        (static_cast<const vertex_ent*>(item.geometry)->flags & kSplineFrame))
      continue;
    const bool last = i + 1 == items.size();
    if (last && !closed) break;
    const entity& next = *items[last ? 0 : i + 1];
    const auto v = readWideVertex(item), w = readWideVertex(next);
    if (!v || !w) continue;
    if (bulged(*v))
      buildBulged(*v, w->point, next, records);
    else
      buildStraight(*v, w->point, next, records);
  }
  return records;
}

}  // namespace kvview
