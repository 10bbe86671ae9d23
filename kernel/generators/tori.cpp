// The torus: circles of the tube turned about the vertical axis through the
// centre.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolidgen.h"
#include "kernel/generators/primitive_frame.h"

#include <algorithm>

extern "C" {

// Builds a torus as a grid of m rings of t vertices by turning one upright tube circle about the
// vertical through the centre. The callback records the sizes, counts and box, then adds the
// vertices ring by ring, and last the quads that refer to them by number. A null centre yields
// null, and a failed step ends the build with kEnded.
solid* kv_torus_pnts(const pnt_3d* centre, double radius1, double radius2, int32_t rings,
                     int32_t tube_points, const pnt_3d* axis, solid* body) {
  if (!centre) return nullptr;
  return kv::generateSolid(
      KV_SOLID_TORUS, "kv_torus_pnts", kv_create_torus, axis, body,
      [&](kv::SolidBuilder& builder, torus_rec& record) {
        const pnt_3d& c = *centre;
        // The radii may come in either order; the larger becomes the major one.
        const bool firstMajor = kv_parmge(radius1, radius2, KV_TOLERANCE);
        const double major = firstMajor ? radius1 : radius2, tube = firstMajor ? radius2 : radius1;
        const int32_t m = std::max(rings, 3), t = std::max(tube_points, 3);
        record.centre = c;
        record.major_radius = major;
        record.tube_radius = tube;
        record.ring_count = m;
        record.tube_count = t;
        solid& torus = builder.body();
        torus.face_count = m * t;
        torus.vertex_count = m * t;
        const double reach = major + tube;
        builder.setBox({c.x - reach, c.y - reach, c.z - tube},
                       {c.x + reach, c.y + reach, c.z + tube});

        // The tube's circle, made in the xy plane and stood up in the x-z plane.
        const kv::OwnedPolygon circle{ll_create_list()};
        if (!circle) return kv::Build::kEnded;
        const pnt_3d tubeCentre{c.x + major, c.y, c.z};
        int32_t seqnr = 0;
        kv_regpolyxyzpnts(&tubeCentre, tube, t, &seqnr, 0.0, circle.get());
        std::vector<pnt_3d> section = kv::listPoints(circle.get());
        if (static_cast<int32_t>(section.size()) != t) return kv::Build::kEnded;
        // The offset in y becomes height: (c.x + major, c.y + tube) moves to c.z + tube.
        for (pnt_3d& p : section) p = {p.x, c.y, c.z + (p.y - c.y)};

        const line_3d vertical{c, {c.x, c.y, c.z + 1}};
        for (int32_t k = 0; k < m; ++k)
          for (const pnt_3d& p : section) {
            pnt_3d turned = p;
            if (k > 0) kv_rotatepnt3d(3, k * 360.0 / m, &vertical, &p, &turned);
            if (!builder.addVertex(turned)) return kv::Build::kEnded;
          }
        int32_t number = 0;
        for (int32_t k = 0; k < m; ++k)
          for (int32_t j = 0; j < t; ++j) {
            // Both directions wrap to close the surface. With m = 3 and t = 4, k = 2 and j = 3
            // give the quad 11, 3, 0, 8.
            const int32_t a = k * t + j, along = (k + 1) % m * t, round = (j + 1) % t;
            if (!builder.addFace(number++, {a, along + j, along + round, k * t + round}))
              return kv::Build::kEnded;
          }
        return kv::Build::kComplete;
      });
}

}  // extern "C"
