// The pyramid: a tip above a square base.

#include "kernel/kvsolidgen.h"
#include "kernel/generators/primitive_frame.h"

extern "C" {

// Built about the origin and then moved to the base centre.
solid* kv_pyramid_pnts(const pnt_3d* base_centre, double radius, double height, const pnt_3d* axis,
                       solid* body) {
  // This check comes before the frame empties the given solid, so a missing centre leaves that
  // solid as it was.
  if (!base_centre) return nullptr;
  return kv::generateSolid(KV_SOLID_PYRAMID, "kv_pyramid_pnts", kv_create_pyramid, axis, body,
                           [&](kv::SolidBuilder& builder, pyramid_rec& record) {
                             const pnt_3d& c = *base_centre;
                             record.centre = c;
                             record.face_count = 5;
                             record.radius = radius;
                             record.height = height;
                             solid& pyramid = builder.body();
                             pyramid.face_count = 5;
                             pyramid.vertex_count = 5;
                             // The box is stated about the base centre from the start, because
                             // placeAt moves the vertices and not the box.
                             builder.setBox({c.x - radius, c.y - radius, c.z},
                                            {c.x + radius, c.y + radius, c.z + height});

                             // The square's corners lie at 0, 90, 180 and 270 degrees.
                             const bool made = builder.addVertex({0, 0, height}) &&
                                               builder.addCircle({0, 0, 0}, radius, 4);
                             // The move is made even when a vertex is missing: an early end keeps
                             // the solid, and what was built of it should lie at the base centre.
                             builder.placeAt(c);
                             if (!made) return kv::Build::kEnded;
                             // The tip is 0 and the corners are 1 to 4; k = 4 wraps round to the
                             // triangle 0, 4, 1 with face number 3.
                             for (int32_t k = 1; k <= 4; ++k)
                               if (!builder.addFace(k - 1, {0, k, k % 4 + 1}))
                                 return kv::Build::kEnded;
                             // The base runs backwards so that it passes its edges against the
                             // sides: the first side goes from 1 to 2, the base from 2 to 1.
                             return kv::completeIf(builder.addFace(4, {1, 4, 3, 2}));
                           });
}

}  // extern "C"
