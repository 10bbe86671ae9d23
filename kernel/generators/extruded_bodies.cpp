// Extruded bodies: a closed section in the xy plane raised along z.

#include "kernel/generators/cap_triangles.h"
#include "kernel/kvsolidgen.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/generators/primitive_frame.h"

#include <algorithm>
#include <vector>

namespace {

// The section's points once each, in the order of the record's copy after
// its decomposition, running counter-clockwise when the depth is positive
// and clockwise when it is negative, so that every face looks outwards.
std::vector<pnt_2d> sectionRing(const list_hdr* section, double depth) {
  const std::vector<pnt_2d> points = kv::polygonOf(section);
  // The side faces close the ring by wrapping, so a repeated last point would add a side of no
  // width.
  const auto distinct = kv::withoutClosingVertex(points);
  std::vector<pnt_2d> ring(distinct.begin(), distinct.end());
  // A counter-clockwise square with depth -5 has a positive area and is reversed; with depth 5 it
  // stays as it is.
  if ((kv::twiceSignedArea(ring) < 0) != (depth < 0)) std::reverse(ring.begin(), ring.end());
  return ring;
}

kv::Build buildExtrusion(kv::SolidBuilder& builder, extbody_rec& record, const list_hdr* section,
                         double depth) {
  record.depth = depth;
  record.profile = ll_create_list();
  if (!record.profile || kv_copy_polygon(section, record.profile) < 0) return kv::Build::kEnded;
  const std::vector<pnt_2d> points = kv::polygonOf(section);
  // The extremes below are dereferenced, which an empty section would not allow.
  if (points.empty()) return kv::Build::kEnded;
  const auto [minX, maxX] = std::minmax_element(
      points.begin(), points.end(), [](const pnt_2d& a, const pnt_2d& b) { return a.x < b.x; });
  const auto [minY, maxY] = std::minmax_element(
      points.begin(), points.end(), [](const pnt_2d& a, const pnt_2d& b) { return a.y < b.y; });
  // A depth of -5 gives z from -5 to 0, so low stays below high, and the origin lies at z = -2.5.
  const pnt_3d low{minX->x, minY->y, std::min(0.0, depth)};
  const pnt_3d high{maxX->x, maxY->y, std::max(0.0, depth)};
  builder.setBox(low, high);
  record.origin = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};

  // The cap at z = 0 faces down for a positive depth, up for a negative one.
  const std::vector<kv::CapTriangle> caps = kv::capTriangles(record.profile, depth < 0 ? 0 : 1);
  if (caps.empty()) return kv::Build::kEnded;
  // Read after capTriangles has run on the same list, because the corner places must refer to the
  // order the decomposition leaves.
  const std::vector<pnt_2d> ring = sectionRing(record.profile, depth);
  const auto n = static_cast<int32_t>(ring.size());
  solid& body = builder.body();
  body.vertex_count = 2 * n;

  bool made = true;
  // The ring at z = 0 goes in first, so point k is vertex k and its copy at the depth is n + k.
  for (const double z : {0.0, depth})
    for (const pnt_2d& p : ring) made = made && builder.addVertex({p.x, p.y, z});
  std::vector<std::array<int32_t, 3>> corners;
  made = made && kv::cornerPlaces(caps, ring, corners);

  int32_t number = 0;
  for (std::size_t t = 0; made && t < caps.size(); ++t)
    made = builder.addFace(number++, corners[t], caps[t].flag, caps[t].normal);
  for (int32_t k = 0; made && k < n; ++k) {
    // For n = 4 the last side, k = 3, is {3, 0, 4, 7}.
    const int32_t next = (k + 1) % n;
    made = builder.addFace(number++, {k, next, n + next, n + k});
  }
  for (std::size_t t = 0; made && t < caps.size(); ++t) {
    const auto& c = corners[t];
    const auto& f = caps[t].flag;
    vector_3d normal = caps[t].normal;
    normal.dz = -normal.dz;
    const int32_t face[] = {c[0] + n, c[2] + n, c[1] + n};
    // Swapping two corners turns the triangle over, so the flags must move with their edges: the
    // new first edge, c[0] to c[2], was the old third and takes f[2], while the middle edge keeps
    // f[1].
    const int32_t flags[] = {f[2], f[1], f[0]};
    made = builder.addFace(number++, face, flags, normal);
  }
  // The number of cap triangles depends on the section, so the count is taken from the builder.
  body.face_count = builder.facesMade();
  return kv::completeIf(made);
}

}  // namespace

extern "C" {

solid* kv_extrude_solid(const list_hdr* section, double depth, const pnt_3d* axis, solid* body) {
  if (!section) return nullptr;
  return kv::generateSolid(KV_SOLID_EXTBODY, "kv_extrude_solid", kv_create_extbody, axis, body,
                           [&](kv::SolidBuilder& builder, extbody_rec& record) {
                             return buildExtrusion(builder, record, section, depth);
                           });
}

}  // extern "C"
