// The ellipsoid: elliptic rings between two poles, their sizes read off the
// ellipse of the x-z plane.

#include "kernel/circles/conic_segments.h"
#include "kernel/kvcircle.h"
#include "kernel/kvsolidgen.h"
#include "kernel/generators/polar_mesh.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/generators/primitive_frame.h"

#include <algorithm>
#include <cmath>

extern "C" {

solid* kv_ellipsoid_pnts(const pnt_3d* centre, double size_x, double size_y, double size_z,
                         int32_t* around, int32_t* latitudes, const pnt_3d* axis, solid* body) {
  if (!centre || !around || !latitudes) return nullptr;
  *around = kv::segmentsInMultiples(*around, 4);
  *latitudes = kv::segmentsInMultiples(*latitudes, 2);
  const int32_t a = *around, bands = *latitudes;
  return kv::generateSolid(
      KV_SOLID_ELLIPSOID, "kv_ellipsoid_pnts", kv_create_ellipsoid, axis, body,
      [&](kv::SolidBuilder& builder, ellipsoid_rec& record) {
        const pnt_3d& c = *centre;
        const double hx = size_x / 2, hy = size_y / 2, hz = size_z / 2;
        record.centre = c;
        record.size_x = size_x;
        record.size_y = size_y;
        record.size_z = size_z;
        record.lat_count = bands;
        record.around_count = a;
        solid& ellipsoid = builder.body();
        ellipsoid.face_count = a * bands;
        ellipsoid.vertex_count = (bands - 1) * a + 2;
        builder.setBox({c.x - hx, c.y - hy, c.z - hz}, {c.x + hx, c.y + hy, c.z + hz});

        // The profile of 2 bands points runs counter-clockwise from (cx + hx,
        // cz), its top at point bands / 2; the rings take its points from
        // there backwards down the right side, wrapping to its end.
        const kv::OwnedPolygon profile{ll_create_list()};
        const rect_2d outline{c.x - hx, c.z - hz, c.x + hx, c.z + hz};
        int32_t points = 2 * bands, count = 0;
        if (!profile || kv_ellipsepnts(&outline, &points, &count, profile.get()) != 0)
          return kv::Build::kEnded;
        const std::vector<pnt_2d> side = kv::polygonOf(profile.get());
        if (!builder.addVertex({c.x, c.y, c.z + hz})) return kv::Build::kEnded;
        for (int32_t k = 1; k < bands; ++k) {
          const pnt_2d& p =
              side[static_cast<std::size_t>((bands / 2 - k + 2 * bands) % (2 * bands))];
          const double height = (p.y - c.z) / hz;
          const double across = hy * std::sqrt(std::max(0.0, 1 - height * height));
          if (!builder.addEllipse({c.x, c.y, p.y}, std::fabs(p.x - c.x), across, a))
            return kv::Build::kEnded;
        }
        return kv::completeIf(builder.addVertex({c.x, c.y, c.z - hz}) &&
                              kv::addPolarMeshFaces(builder, a, bands - 1, true));
      });
}

}  // extern "C"
