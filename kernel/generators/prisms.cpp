// The prism: one regular polygon about each of two centres, in planes of
// constant z, joined by quads.

#include "kernel/kvsolidgen.h"
#include "kernel/generators/primitive_frame.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>

extern "C" {

// The faces are numbered on through the three groups, so that every number
// names one face.
solid* kv_prism_pnts(const pnt_3d* first_centre, const pnt_3d* second_centre, double radius,
                     double extra, int32_t* sides, const pnt_3d* axis, solid* body) {
  if (!first_centre || !second_centre || !sides || *sides < 3) return nullptr;
  const int32_t n = *sides;
  return kv::generateSolid(
      KV_SOLID_PRISM, "kv_prism_pnts", kv_create_prism, axis, body,
      [&](kv::SolidBuilder& builder, prism_rec& record) {
        const pnt_3d& first = *first_centre;
        const pnt_3d& second = *second_centre;
        record.first_centre = first;
        record.second_centre = second;
        record.radius = radius;
        record.extra = extra;
        record.face_count = n + 2;
        solid& prism = builder.body();
        prism.face_count = n + 2;
        prism.vertex_count = 2 * n;
        builder.setBox({std::min(first.x, second.x) - radius, std::min(first.y, second.y) - radius,
                        std::min(first.z, second.z) - radius},
                       {std::max(first.x, second.x) + radius, std::max(first.y, second.y) + radius,
                        std::max(first.z, second.z) + radius});

        const kv::OwnedPolygon polygon{kv::createRecord<list_hdr>("kv_prism_pnts - vpoly")};
        if (!polygon) return kv::Build::kFailed;
        const pnt_3d origin{0, 0, 0};
        int32_t seqnr = 0;
        kv_regpolyxyzpnts(&origin, radius, n, &seqnr, 0.0, polygon.get());
        const std::vector<pnt_3d> corners = kv::listPoints(polygon.get());
        if (static_cast<int32_t>(corners.size()) != n) return kv::Build::kEnded;
        // 0 the second centre, 1 to n its polygon, n + 1 the first centre,
        // n + 2 to 2n + 1 its polygon.
        for (const pnt_3d& centre : {second, first}) {
          if (!builder.addVertex(centre)) return kv::Build::kEnded;
          for (const pnt_3d& corner : corners)
            if (!builder.addVertex({corner.x + centre.x, corner.y + centre.y, corner.z + centre.z}))
              return kv::Build::kEnded;
        }
        int32_t number = 0;
        if (!builder.addFan(number, n, 0, false)) return kv::Build::kEnded;
        for (int32_t k = 0; k < n; ++k, ++number) {
          const int32_t next = (k + 1) % n;
          if (!builder.addFace(number, {n + 2 + k, n + 2 + next, 1 + next, 1 + k}))
            return kv::Build::kEnded;
        }
        return kv::completeIf(builder.addFan(number, n, n + 1, true));
      });
}

}  // extern "C"
