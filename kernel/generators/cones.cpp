// The cone: a tip above a circular or elliptic base.

#include "kernel/kvmath.h"
#include "kernel/kvsolidgen.h"
#include "kernel/generators/primitive_frame.h"

extern "C" {

// Built about the origin and then moved to the base centre. The counts are
// those of the ring as made, after an elliptic base rounded its side count.
solid* kv_cone_pnts(const pnt_3d* base_centre, double diameter_x, double diameter_y, double height,
                    int32_t sides, const pnt_3d* axis, solid* body) {
  if (!base_centre) return nullptr;
  return kv::generateSolid(
      KV_SOLID_CONE, "kv_cone_pnts", kv_create_cone, axis, body,
      [&](kv::SolidBuilder& builder, cone_rec& record) {
        const bool elliptic = !kv_parmeq(diameter_x, diameter_y, KV_TOLERANCE);
        const int32_t n = kv::ringPoints(sides, elliptic);
        const double rx = diameter_x / 2, ry = diameter_y / 2;
        const pnt_3d& c = *base_centre;
        record.centre = c;
        record.size_x = rx;
        record.size_y = ry;
        record.height = height;
        record.side_count = n;
        solid& cone = builder.body();
        cone.face_count = n + 1;
        cone.vertex_count = n + 1;
        builder.setBox({c.x - rx, c.y - ry, c.z}, {c.x + rx, c.y + ry, c.z + height});

        const bool made = builder.addVertex({0, 0, height}) && builder.addVertex({0, 0, 0}) &&
                          builder.addRing({0, 0, 0}, rx, ry, elliptic, n);
        builder.placeAt(c);
        if (!made) return kv::Build::kEnded;
        int32_t number = 0;
        for (int32_t k = 2; k <= n + 1; ++k, ++number)
          if (!builder.addFace(number, {0, k, k <= n ? k + 1 : 2})) return kv::Build::kEnded;
        return kv::completeIf(builder.addFan(number, n, 1, true));
      });
}

}  // extern "C"
