// Corners of faces, solids and traces carried into the drawing by the screen
// context's block offset and insertion transform, and the 3D faces of a block
// gathered through nested block references.

#include "database/entities/list_walk.h"
#include "database/kvdata.h"
#include "database/kvspatial.h"
#include "database/spatial/face_lists.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/list_walk.h"
#include "support/open_chain.h"

namespace {

// The offset is added before the matrix is applied, so the matrix acts on the shifted corner. The
// matrix counts only while blk_active is 1; otherwise the point is just shifted.
pnt_3d mapped(const scrn_glb& context, const pnt_3d& corner) {
  const pnt_3d& offset = context.blk_offset;
  pnt_3d p{corner.x + offset.x, corner.y + offset.y, corner.z + offset.z};
  if (context.blk_active == 1) kv_transformpnt3d(context.blk_matrix, &p, &p);
  return p;
}

// Solids and traces are stored crosswise (1, 2, 4, 3 around) and handed back
// in outline order; faces keep theirs.
template <class Quad>
Quad* mappedCopy(const scrn_glb* context, const entity* e, Quad* (*create)(), bool crosswise) {
  // Nothing is created for a missing context, entity or geometry. Otherwise the caller owns the
  // copy and the source stays unchanged.
  if (!context || !e || !e->geometry) return nullptr;
  const auto& source = *static_cast<const Quad*>(e->geometry);
  Quad* copy = create();
  if (!copy) return nullptr;
  copy->corner1 = mapped(*context, source.corner1);
  copy->corner2 = mapped(*context, source.corner2);
  // Stored corners (0, 0), (1, 0), (0, 1), (1, 1) come back as (0, 0), (1, 0), (1, 1), (0, 1),
  // which runs around the square.
  copy->corner3 = mapped(*context, crosswise ? source.corner4 : source.corner3);
  copy->corner4 = mapped(*context, crosswise ? source.corner3 : source.corner4);
  return copy;
}

// A block without an entity list is passed over even when its name matches.
const block_ent* definitionOf(const list_hdr* blocks, const char* name) {
  return kv::findRecord<block_ent>(
      blocks, [name](const block_ent& b) { return b.entities && kv::sameName(b.name, name); });
}

// The blocks whose gathering has begun and not ended, innermost first: a
// block inserting itself, directly or through others, is not entered again.
using OpenBlock = vorn::OpenChain<block_ent>;

// Gathers one block reference and calls itself for references inside it. The result holds face
// items and, for each inner reference, a list of its own, so the nesting is kept. Context fields
// carry the current transform, which makes their order of changes important.
list_hdr* gatherBlock(scrn_glb& context, const entity& insert, const OpenBlock* open) {
  if (!context.drawing || !context.drawing->blocks || !insert.geometry) return nullptr;
  const auto& reference = *static_cast<const insert_ent*>(insert.geometry);
  context.blk_insert_pnt = reference.insertpnt;
  const block_ent* block = definitionOf(context.drawing->blocks, reference.name);
  if (!block || vorn::isOpen(block, open)) return nullptr;
  list_hdr* result = ll_create_list();
  if (!result) return nullptr;

  // Lives on the stack and links to the caller's entry, so the chain shrinks by itself when a call
  // returns.
  const OpenBlock gathering{block, open};
  // Must be set before the loop, because kv_get_geom_3dface maps corners through the matrix only
  // while this is 1.
  context.blk_active = 1;
  context.blk_base = block->basepnt;
  kv_set_block_matrix(&context, &insert);
  const list_hdr* entities = block->entities;
  for (list_item* item : vorn::items(entities)) {
    const auto* member = static_cast<const entity*>(item->data);
    if (item->datatype == ENTITY_3DFACE) {
      if (face_3d_ent* face = kv_get_geom_3dface(&context, member))
        if (!ll_add_list_item(result, LL_TAIL, face, ENTITY_3DFACE)) kv_purge_3dface_ent(face);
    } else if (item->datatype == ENTITY_INSERT && member) {
      // The nested call works in the same context and replaces blk_matrix. Without this copy,
      // faces that follow the inner reference would be placed by the wrong transform.
      double enclosing[16];
      kv_movematrix3d(context.blk_matrix, enclosing);
      context.blk_nested = 1;
      context.blk_active = 0;
      list_hdr* nested = gatherBlock(context, *member, &gathering);
      // The nested call leaves the flag at 0, whether it finished or turned back early, so it is
      // raised again for the remaining members.
      context.blk_active = 1;
      kv_movematrix3d(enclosing, context.blk_matrix);
      context.blk_nested = 0;
      context.blk_base = block->basepnt;
      // The result list takes over the nested one; if it cannot be added, it is freed here, as a
      // face is above.
      if (!ll_add_list_item(result, LL_TAIL, nested, LL_LIST)) kv::purgeFaceList(nested);
    }
  }
  // From here on, corners read through this context are only shifted by the offset.
  context.blk_active = 0;
  return result;
}

}  // namespace

extern "C" {

face_3d_ent* kv_get_geom_3dface(const scrn_glb* context, const entity* e) {
  face_3d_ent* copy = mappedCopy<face_3d_ent>(context, e, kv_create_3dface_ent, false);
  // mappedCopy handles corners only, so the edge flags are copied here. A non-null copy also means
  // that e and its geometry were present.
  if (copy) copy->edge_flags = static_cast<const face_3d_ent*>(e->geometry)->edge_flags;
  return copy;
}

solid_ent* kv_get_geom_solid(const scrn_glb* context, const entity* e) {
  return mappedCopy<solid_ent>(context, e, kv_create_solid_ent, true);
}

trace_ent* kv_get_geom_trace(const scrn_glb* context, const entity* e) {
  return mappedCopy<trace_ent>(context, e, kv_create_trace_ent, true);
}

// Starts with no open blocks. The call changes the block fields of the context, and the returned
// list belongs to the caller.
list_hdr* kv_get_geom_block(scrn_glb* context, const entity* insert) {
  if (!context || !insert) return nullptr;
  return gatherBlock(*context, *insert, nullptr);
}

}  // extern "C"
