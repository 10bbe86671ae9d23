// The block: a box of three edge lengths about its centre.

#include "kernel/kvsolidgen.h"
#include "kernel/generators/primitive_frame.h"

extern "C" {

// The record keeps the axis it was created with.
solid* kv_block_pnts(const pnt_3d* centre, double size_y, double size_z, double size_x,
                     const pnt_3d* axis, solid* body) {
  // Note the order of the size arguments: y, z, x.
  if (!centre) return nullptr;
  return kv::generateSolid(
      KV_SOLID_BLOCK, "kv_block_pnts", kv_create_block, axis, body,
      [&](kv::SolidBuilder& builder, block_rec& record) {
        record.centre = *centre;
        record.size_x = size_x;
        record.size_y = size_y;
        record.size_z = size_z;
        solid& block = builder.body();
        block.face_count = 6;
        block.vertex_count = 8;
        // Each side lies half its length from the centre: with centre x 1 and size_x 4 the box
        // runs from -1 to 3.
        const pnt_3d low{centre->x - size_x / 2, centre->y - size_y / 2, centre->z - size_z / 2};
        const pnt_3d high{centre->x + size_x / 2, centre->y + size_y / 2, centre->z + size_z / 2};
        builder.setBox(low, high);

        // The first four corners lie on the high x side and the last four on the low x side. The
        // faces below name them by index, so this order must not change alone.
        const pnt_3d corners[8] = {{high.x, low.y, low.z},   {high.x, high.y, low.z},
                                   {high.x, high.y, high.z}, {high.x, low.y, high.z},
                                   {low.x, high.y, low.z},   {low.x, low.y, low.z},
                                   {low.x, low.y, high.z},   {low.x, high.y, high.z}};
        for (const pnt_3d& corner : corners)
          if (!builder.addVertex(corner)) return kv::Build::kEnded;
        // With positive sizes each face runs counter-clockwise seen from outside; face 1, for
        // instance, looks along +x. The chain stops at the first face that fails.
        return kv::completeIf(
            builder.addFace(1, {0, 1, 2, 3}) && builder.addFace(2, {1, 4, 7, 2}) &&
            builder.addFace(3, {2, 7, 6, 3}) && builder.addFace(4, {0, 3, 6, 5}) &&
            builder.addFace(5, {0, 5, 4, 1}) && builder.addFace(6, {4, 5, 6, 7}));
      });
}

}  // extern "C"
