// The cylinder: two circular or elliptic ends joined by quads.

#include "kernel/kvmath.h"
#include "kernel/kvsolidgen.h"
#include "kernel/generators/primitive_frame.h"

extern "C" {

// Raises the side count and writes it back through sides before the build starts, so the caller
// gets the count used even when the build fails. The vertices are placed at the centre from the
// outset, and the top fan, the side quads and the bottom fan then share one running face number.
solid* kv_cylinder_pnts(const pnt_3d* centre, double diameter_x, double diameter_y, double height,
                        int32_t* sides, const pnt_3d* axis, solid* body) {
  if (!centre || !sides) return nullptr;
  const bool elliptic = !kv_parmeq(diameter_x, diameter_y, KV_TOLERANCE);
  *sides = kv::ringPoints(*sides, elliptic);
  const int32_t n = *sides;
  return kv::generateSolid(
      KV_SOLID_CYLINDER, "kv_cylinder_pnts", kv_create_cylinder, axis, body,
      [&](kv::SolidBuilder& builder, cone_rec& record) {
        const pnt_3d& c = *centre;
        record.centre = c;
        record.size_x = diameter_x;
        record.size_y = diameter_y;
        record.height = height;
        record.side_count = n;
        solid& cylinder = builder.body();
        // Each end counts as one face and its centre point is left out: with n = 4 the counts are
        // 6 faces and 8 vertices, although ten vertices are added.
        cylinder.face_count = n + 2;
        cylinder.vertex_count = 2 * n;
        const double rx = diameter_x / 2, ry = diameter_y / 2;
        builder.setBox({c.x - rx, c.y - ry, c.z - height / 2},
                       {c.x + rx, c.y + ry, c.z + height / 2});

        // 0 the top centre, 1 to n the top ring, n + 1 the bottom centre,
        // n + 2 to 2n + 1 the bottom ring.
        const pnt_3d top{c.x, c.y, c.z + height / 2}, bottom{c.x, c.y, c.z - height / 2};
        if (!builder.addVertex(top) || !builder.addRing(top, rx, ry, elliptic, n) ||
            !builder.addVertex(bottom) || !builder.addRing(bottom, rx, ry, elliptic, n))
          return kv::Build::kEnded;
        int32_t number = 0;
        if (!builder.addFan(number, n, 0, false)) return kv::Build::kEnded;
        for (int32_t k = 0; k < n; ++k, ++number) {
          // The last quad wraps to the first ring points: for n = 4 and k = 3 it is {4, 9, 6, 1}.
          const int32_t next = (k + 1) % n;
          if (!builder.addFace(number, {k + 1, n + 2 + k, n + 2 + next, next + 1}))
            return kv::Build::kEnded;
        }
        return kv::completeIf(builder.addFan(number, n, n + 1, true));
      });
}

}  // extern "C"
