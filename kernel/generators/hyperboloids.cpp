// Hyperboloids: a branch of the hyperbola inscribed in a rectangle turned
// about the z axis, its x as radius and its y as height. One sheet comes from
// the branch whose transverse axis runs along x, closed by a polygon at each
// end; a sheet of two from the upper branch of a hyperbola whose transverse
// axis runs along y, closed by a fan at its far end.

#include "kernel/circles/conic_segments.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolidgen.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/generators/primitive_frame.h"
#include "kernel/solids/primitive_kinds.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t kOutOfMemory = 80;

void fillRecord(hyperboloid_rec& record, int32_t kind, const rect_2d& rect, double length,
                int32_t axis_count, int32_t around) {
  record.kind = kind;
  record.centre = {0, 0, 0};
  record.length = length;
  record.rect = rect;
  record.axis_count = kv::segmentsInMultiples(axis_count, 2);
  record.around_count = kv::segmentsInMultiples(around, 4);
}

// What a build names in the memory-error box.
struct Locations {
  const char* firstBranch;
  const char* secondBranch;
  const char* closingCentre;
};

// The first branch of the record's hyperbola, made by the hyperbola point
// set, which shows its own messages: from one far end over the vertex to the
// other. 0, the number of the message, or 80 when a list cannot be made.
int32_t firstBranch(int32_t orientation, const hyperboloid_rec& record, const Locations& where,
                    std::vector<pnt_2d>& branch) {
  const kv::OwnedPolygon first{kv::createRecord<list_hdr>(where.firstBranch)};
  if (!first) return kOutOfMemory;
  const kv::OwnedPolygon second{kv::createRecord<list_hdr>(where.secondBranch)};
  if (!second) return kOutOfMemory;
  const pnt_3d low{record.rect.x1, record.rect.y1, 0}, high{record.rect.x2, record.rect.y2, 0};
  int32_t segments = record.axis_count, count = 0;
  const int32_t result = kv_hyperbolapnts_3d(orientation, &low, &high, record.length, &segments,
                                             &count, first.get(), second.get());
  if (result == 0) branch = kv::polygonOf(first.get());
  return result;
}

// One ring per branch point, from the top far end over the waist to the
// bottom far end; every face counts once.
kv::Build buildOneSheet(kv::SolidBuilder& builder, const hyperboloid_rec& record) {
  static constexpr Locations where{"kv_hyperboloid1s - hyperbola1", "kv_hyperboloid1s - hyperbola2",
                                   nullptr};
  std::vector<pnt_2d> branch;
  if (firstBranch(0, record, where, branch) != 0) return kv::Build::kEnded;
  const int32_t around = record.around_count;
  const auto rings = static_cast<int32_t>(branch.size());
  solid& sheet = builder.body();
  sheet.face_count = (rings - 1) * around + 2;
  sheet.vertex_count = rings * around;
  double radius = 0, height = 0;
  for (const pnt_2d& p : branch) {
    radius = std::max(radius, std::fabs(p.x));
    height = std::max(height, std::fabs(p.y));
  }
  builder.setBox({-radius, -radius, -height}, {radius, radius, height});

  for (const pnt_2d& p : branch)
    if (!builder.addCircle({0, 0, p.y}, p.x, around)) return kv::Build::kEnded;
  const auto at = [around](int32_t ring, int32_t j) { return ring * around + j % around; };
  std::vector<int32_t> top, bottom;
  for (int32_t j = 0; j < around; ++j) {
    top.push_back(at(0, j));
    bottom.push_back(at(rings - 1, around - 1 - j));
  }
  int32_t number = 0;
  if (!builder.addFace(number++, top)) return kv::Build::kEnded;
  for (int32_t r = 1; r < rings; ++r)
    for (int32_t j = 0; j < around; ++j)
      if (!builder.addFace(number++, {at(r, j), at(r, j + 1), at(r - 1, j + 1), at(r - 1, j)}))
        return kv::Build::kEnded;
  return kv::completeIf(builder.addFace(number, bottom));
}

// The sheet from the branch's vertex, its tip, out to its far end, where a
// fan about a centre on the axis closes it. The rings turn about the
// hyperbola's own axis. Its faces run counter-clockwise seen from outside
// and every face counts once; the vertices count without the fan's centre.
// 0; the number of the hyperbola's message; 80 when memory runs out.
int32_t buildUpperSheet(kv::SolidBuilder& builder, const hyperboloid_rec& record,
                        const Locations& where) {
  std::vector<pnt_2d> branch;
  if (const int32_t result = firstBranch(1, record, where, branch)) return result;
  const int32_t around = record.around_count;
  const auto rings = static_cast<int32_t>(branch.size() / 2);
  const pnt_2d tip = branch[static_cast<std::size_t>(rings)];
  solid& sheet = builder.body();
  sheet.face_count = around * (rings + 1);
  sheet.vertex_count = around * rings + 1;

  if (!builder.addVertex({0, 0, tip.y})) return kOutOfMemory;
  double radius = 0, low = tip.y, high = tip.y;
  for (int32_t r = 1; r <= rings; ++r) {
    const pnt_2d& p = branch[static_cast<std::size_t>(rings - r)];
    radius = std::max(radius, std::fabs(p.x - tip.x));
    low = std::min(low, p.y);
    high = std::max(high, p.y);
    if (!builder.addCircle({0, 0, p.y}, p.x - tip.x, around)) return kOutOfMemory;
  }
  builder.setBox({-radius, -radius, low}, {radius, radius, high});
  const int32_t closing = builder.vertexCount();
  if (!builder.addVertex({0, 0, tip.y + record.length})) {
    kv_memerr(where.closingCentre);
    return kOutOfMemory;
  }
  const auto at = [around](int32_t ring, int32_t j) {
    return (ring - 1) * around + 1 + j % around;
  };
  int32_t number = 0;
  for (int32_t j = 0; j < around; ++j)
    if (!builder.addFace(number++, {0, at(1, j + 1), at(1, j)})) return kOutOfMemory;
  for (int32_t r = 1; r < rings; ++r)
    for (int32_t j = 0; j < around; ++j)
      if (!builder.addFace(number++, {at(r, j), at(r, j + 1), at(r + 1, j + 1), at(r + 1, j)}))
        return kOutOfMemory;
  for (int32_t j = 0; j < around; ++j)
    if (!builder.addFace(number++, {closing, at(rings, j), at(rings, j + 1)})) return kOutOfMemory;
  return 0;
}

// The record of the first solid: its own when it is a hyperboloid's, else a
// new one in place of whatever it held.
hyperboloid_rec* sheetRecord(solid& body) {
  const kv::PrimitiveKind kind = kv::primitiveKind(body.solid_type);
  if (kind == kv::PrimitiveKind::kHyperboloid && body.prim_data)
    return static_cast<hyperboloid_rec*>(body.prim_data);
  kv::freePrimitiveRecord(kind, body.prim_data);
  body.prim_data = nullptr;
  return kv_create_hyperboloid();
}

// Gives the solid empty lists, emptying those it has, and no counts. False
// when a list cannot be made.
bool emptyLists(solid& body) {
  kv_delete_face_list(&body);
  kv_delete_vertex_list(&body);
  body.face_count = 0;
  body.vertex_count = 0;
  return (body.face_list ||
          (body.face_list = kv::createRecord<list_hdr>("kv_hyperboloid2s - flist"))) &&
         (body.vertex_list ||
          (body.vertex_list = kv::createRecord<list_hdr>("kv_hyperboloid2s - vlist")));
}

// Moves the solid turned onto the axis into the solid itself.
void turnInPlace(solid& body, const pnt_3d& axis) {
  solid* turned = kv_transform_solid_vector(&body, &axis);
  if (turned == &body) return;
  body = *turned;
  kv::freeRecord(turned);
}

int32_t buildBothSheets(const rect_2d& rect, double length, int32_t axis_count, int32_t around,
                        const pnt_3d* axis, solid& first, solid& second) {
  static constexpr Locations where{"kv_hyperboloid2s - hyper1", "kv_hyperboloid2s - hyper2",
                                   "kv_hyperboloid2s"};
  hyperboloid_rec* record = sheetRecord(first);
  if (!record) return kOutOfMemory;
  first.solid_type = KV_SOLID_HYPERBOLOID2;
  first.prim_data = record;
  fillRecord(*record, KV_SOLID_HYPERBOLOID2, rect, length, axis_count, around);
  kv_clear_solid(&second);
  if (!emptyLists(first) || !emptyLists(second)) return kOutOfMemory;

  kv::SolidBuilder builder(first);
  if (const int32_t result = buildUpperSheet(builder, *record, where)) return result;
  // Half a turn about the y axis takes the sheet onto the other one.
  double matrix[16];
  kv_getidmatrix3d(matrix);
  kv_rotationmatrix3d(1, 180.0, nullptr, matrix);
  if (!kv_transform_solid(matrix, &first, &second)) return kOutOfMemory;
  second.box_min = {first.box_min.x, first.box_min.y, -first.box_max.z};
  second.box_max = {first.box_max.x, first.box_max.y, -first.box_min.z};

  if (axis && (std::fabs(axis->x) > KV_TOLERANCE || std::fabs(axis->y) > KV_TOLERANCE)) {
    turnInPlace(first, *axis);
    turnInPlace(second, *axis);
  }
  return 0;
}

}  // namespace

extern "C" {

solid* kv_hyperboloid_pnts(int32_t sheets, const rect_2d* rect, double length,
                           const int32_t* axis_count, const int32_t* around, const pnt_3d* axis,
                           solid* body) {
  if (!rect || !axis_count || !around) return nullptr;
  const int32_t type = sheets == 0 ? KV_SOLID_HYPERBOLOID1 : KV_SOLID_HYPERBOLOID2;
  return kv::generateSolid(type, "kv_hyperboloid_pnts", kv_create_hyperboloid, axis, body,
                           [&](kv::SolidBuilder& builder, hyperboloid_rec& record) {
                             static constexpr Locations where{"kv_hyperboloid - hyper1",
                                                              "kv_hyperboloid - hyper2",
                                                              "kv_hyperboloid"};
                             fillRecord(record, type, *rect, length, *axis_count, *around);
                             if (sheets == 0) return buildOneSheet(builder, record);
                             return kv::completeIf(buildUpperSheet(builder, record, where) == 0);
                           });
}

solid* kv_hyperboloid1s(const rect_2d* rect, double length, const int32_t* axis_count,
                        const int32_t* around, const pnt_3d* axis, solid* body) {
  return kv_hyperboloid_pnts(0, rect, length, axis_count, around, axis, body);
}

// Both solids are rebuilt: what their lists held gives way to the sheets.
int32_t kv_hyperboloid2s(const rect_2d* rect, double length, const int32_t* axis_count,
                         const int32_t* around, const pnt_3d* axis, solid* first, solid* second) {
  if (!first || !second) {
    kv_memerr("kv_hyperboloid2s - solid");
    return kOutOfMemory;
  }
  if (!rect || !axis_count || !around || first == second) return kOutOfMemory;
  return kv::orMemoryFailure("kv_hyperboloid2s", kOutOfMemory, [&] {
    return buildBothSheets(*rect, length, *axis_count, *around, axis, *first, *second);
  });
}

}  // extern "C"
