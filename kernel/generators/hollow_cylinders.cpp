// The hollow cylinder: a tube between an outer and an inner ring, closed by
// annuli of quads at both ends.

#include "kernel/kvmath.h"
#include "kernel/kvsolidgen.h"
#include "kernel/generators/primitive_frame.h"

#include <algorithm>

extern "C" {

// All four rings take one point count, raised to a multiple of 4 when either
// ring is an ellipse, so that the quads join corresponding points.
solid* kv_hcylinder_pnts(const pnt_3d* centre, double radius_x1, double radius_y1, double radius_x2,
                         double radius_y2, double height, int32_t sides, const pnt_3d* axis,
                         solid* body) {
  if (!centre) return nullptr;
  return kv::generateSolid(
      KV_SOLID_HCYLINDER, "kv_hcylinder_pnts", kv_create_hcylinder, axis, body,
      [&](kv::SolidBuilder& builder, hcylinder_rec& record) {
        const pnt_3d& c = *centre;
        const double inner_x = std::min(radius_x1, radius_x2),
                     inner_y = std::min(radius_y1, radius_y2);
        const double outer_x = std::max(radius_x1, radius_x2),
                     outer_y = std::max(radius_y1, radius_y2);
        const bool innerElliptic = !kv_parmeq(inner_x, inner_y, KV_TOLERANCE);
        const bool outerElliptic = !kv_parmeq(outer_x, outer_y, KV_TOLERANCE);
        const int32_t n = kv::ringPoints(sides, innerElliptic || outerElliptic);
        record.centre = c;
        record.inner_x = inner_x;
        record.inner_y = inner_y;
        record.outer_x = outer_x;
        record.outer_y = outer_y;
        record.height = height;
        record.side_count = n;
        solid& tube = builder.body();
        tube.face_count = 2 * n + 2;
        tube.vertex_count = 4 * n;
        builder.setBox({c.x - outer_x, c.y - outer_y, c.z - height / 2},
                       {c.x + outer_x, c.y + outer_y, c.z + height / 2});

        // Rings 0 outer and 1 inner at the top, 2 outer and 3 inner at the bottom.
        const pnt_3d top{c.x, c.y, c.z + height / 2}, bottom{c.x, c.y, c.z - height / 2};
        if (!builder.addRing(top, outer_x, outer_y, outerElliptic, n) ||
            !builder.addRing(top, inner_x, inner_y, innerElliptic, n) ||
            !builder.addRing(bottom, outer_x, outer_y, outerElliptic, n) ||
            !builder.addRing(bottom, inner_x, inner_y, innerElliptic, n))
          return kv::Build::kEnded;
        // Each band joins ring `from` to ring `to` by quads; the quads of an
        // annulus split one face, so their radial edges are inner edges.
        struct Band {
          int32_t from, to;
          bool annulus;
        };
        static constexpr Band bands[] = {{0, 1, true}, {2, 0, false}, {1, 3, false}, {3, 2, true}};
        static constexpr int32_t radialInside[] = {0, 1, 0, 1};
        const auto at = [n](int32_t ring, int32_t j) { return ring * n + j % n; };
        int32_t number = 0;
        for (const Band& band : bands)
          for (int32_t j = 0; j < n; ++j) {
            const int32_t quad[] = {at(band.from, j), at(band.from, j + 1), at(band.to, j + 1),
                                    at(band.to, j)};
            if (!builder.addFace(number++, quad,
                                 band.annulus ? std::span<const int32_t>(radialInside)
                                              : std::span<const int32_t>()))
              return kv::Build::kEnded;
          }
        return kv::Build::kComplete;
      });
}

}  // extern "C"
