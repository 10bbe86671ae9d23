// The Catmull-Rom surface over a whole control net, stitched from its patches.

#include "kernel/kvsurface.h"
#include "kernel/surfaces/surface_patch_math.h"
#include "kernel/surfaces/surface_points.h"
#include "kernel/lists/vertex_records.h"

namespace {

// Copies of the net's points in its own kind, vertices numbered by position.
bool copyNet(list_hdr* target, const std::vector<pnt_3d>& net, int32_t kind) {
  // Numbers run from 0 in net order. The first record that cannot be added ends the copy and
  // leaves a partly filled list to the caller.
  int32_t number = 0;
  for (const pnt_3d& point : net)
    if (!kv::addRecord(target, LL_TAIL, kv::newPointRecord(kind, point, number++), kind))
      return false;
  return true;
}

}  // namespace

extern "C" surface* kv_catromsurface(list_hdr* net, int32_t rows, int32_t columns, double step_u,
                                     double step_v) {
  return kv::guarded("kv_catromsurface", static_cast<surface*>(nullptr), [&]() -> surface* {
    // The product is compared in 64 bits, so large rows and columns cannot wrap round and pass as
    // a small net.
    if (!net || rows < 4 || columns < 4 || net->count < 16 ||
        static_cast<int64_t>(net->count) < static_cast<int64_t>(rows) * columns)
      return nullptr;
    const list_item* current = net->current ? net->current : net->head;
    // The kind of the current item, or of the head when there is none, is the kind given to the
    // whole copied net.
    const int32_t kind = current->datatype;
    if (kind != LL_PNT_3D && kind != LL_POLY_3D) return nullptr;
    auto points = kv::listPoints(net);
    if (!points) return nullptr;
    // A longer list is cut to the net, so a 4 x 5 net keeps the first 20 of 23 points; a shorter
    // result is filled up with points at the origin.
    points->resize(static_cast<std::size_t>(rows) * columns);

    const kv::StitchedGrid grid =
        kv::stitchedGrid(kv::PatchBasis::kCatmullRom, *points, rows, columns, step_u, step_v);
    surface* mesh = kv::gridSurface(KV_SURF_CATROM, grid.points, grid.rowCount, grid.rowLength);
    if (!mesh) return nullptr;
    mesh->step_u = step_u;
    mesh->step_v = step_v;
    for (int k = 0; k < 4; ++k) {
      mesh->coef_x[k][k] = 1;
      mesh->coef_y[k][k] = 1;
      mesh->coef_z[k][k] = 1;
    }
    // The mesh belongs to this function until it is returned, so a failed copy of the net purges
    // it instead of handing out a surface without its control points.
    mesh->control_points = ll_create_list();
    if (!mesh->control_points || !copyNet(mesh->control_points, *points, kind)) {
      kv_purge_surface(mesh);
      return nullptr;
    }
    return mesh;
  });
}
