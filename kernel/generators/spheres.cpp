// The sphere: rings of latitude between two poles.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolidgen.h"
#include "kernel/generators/polar_mesh.h"
#include "kernel/generators/primitive_frame.h"

#include <algorithm>
#include <cmath>

extern "C" {

// The counts are raised to 3 points round and 2 bands, the fewest that close
// a solid. The sphere shows no memory-error box of its own and has no axis.
solid* kv_sphere_pnts(const pnt_3d* centre, double radius, int32_t around, int32_t latitudes,
                      solid* body) {
  if (!centre) return nullptr;
  return kv::generateSolid(
      KV_SOLID_SPHERE, nullptr, kv_create_sphere, nullptr, body,
      [&](kv::SolidBuilder& builder, sphere_rec& record) {
        const int32_t a = std::max(around, 3), bands = std::max(latitudes, 2);
        const pnt_3d& c = *centre;
        record.centre = c;
        record.radius = radius;
        record.lat_count = bands;
        record.around_count = a;
        solid& sphere = builder.body();
        sphere.face_count = a * bands;
        sphere.vertex_count = (bands - 1) * a + 2;
        builder.setBox({c.x - radius, c.y - radius, c.z - radius},
                       {c.x + radius, c.y + radius, c.z + radius});

        if (!builder.addVertex({c.x, c.y, c.z + radius})) return kv::Build::kEnded;
        for (int32_t k = 1; k < bands; ++k) {
          // The latitude's cosine and sine, read off the spherical point on
          // the equator at that azimuth.
          double latitude = 90.0 - k * 180.0 / bands;
          if (latitude < 0) latitude += 360.0;
          const sphercoord onEquator{radius, kv_radian(latitude), KV_HALF_PI};
          pnt_3d p;
          if (kv_sphertorect(&onEquator, &p) != 0 ||
              !builder.addCircle({c.x, c.y, c.z + p.y}, std::fabs(p.x), a))
            return kv::Build::kEnded;
        }
        return kv::completeIf(builder.addVertex({c.x, c.y, c.z - radius}) &&
                              kv::addPolarMeshFaces(builder, a, bands - 1, false));
      });
}

}  // extern "C"
