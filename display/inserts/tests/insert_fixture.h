/*
 * Builds blocks and inserts in memory and draws them one at a time. Geometry records are wrapped
 * into entities by member; the results go into a block through addBlock, or into the drawing
 * through addInsert when they are top-level inserts. The entity made by reference serves for both,
 * which is how tests nest blocks. A block must be added before the insert is drawn, since its name
 * is looked up while drawing.
 */
#pragma once
// Blocks, inserts and their members built into the drawing of the curve
// fixture, and an insert drawn as the draw loop draws it.

#include "display/curves/tests/curve_fixture.h"
#include "display/kvinsert.h"

#include "database/kvblock.h"

#include <algorithm>
#include <cstring>

class InsertTest : public CurveTest {
 protected:
  // A block of the drawing holding the entities, which it owns.
  void addBlock(const char* name, std::initializer_list<entity*> members) {
    block_ent* block = kv_create_block_ent();
    std::strncpy(block->name, name, sizeof block->name - 1);
    block->entities = ll_create_list();
    for (entity* member : members)
      ll_add_list_item(block->entities, LL_TAIL, member, member->entity_type);
    kv_update_block_list(drawing_, 0, block);
  }

  // Members start on layer "0", so they take the layer of whichever insert draws them unless a
  // test renames it.
  static entity* member(int32_t type, void* geometry, int32_t color = KV_BYLAYER) {
    entity* record = kv_create_entity();
    kv_set_entity_geometry(record, type, geometry);
    kv_set_entity_layer(record, "0");
    record->color = color;
    return record;
  }
  static entity* line(pnt_3d from, pnt_3d to, int32_t color = KV_BYLAYER) {
    line_ent* record = kv_create_line_ent();
    *record = {from, to};
    return member(ENTITY_LINE, record, color);
  }
  static entity* reference(const char* block, pnt_3d at, int32_t columns = 1, int32_t rows = 1,
                           double dx = 0, double dy = 0) {
    insert_ent* record = kv_create_insert_ent();
    std::strncpy(record->name, block, sizeof record->name - 1);
    record->insertpnt = at;
    record->columns = columns;
    record->rows = rows;
    record->column_spacing = dx;
    record->row_spacing = dy;
    return member(ENTITY_INSERT, record);
  }
  // Replaces the layer and the BYLAYER colour that reference gave the entity; nested references
  // keep theirs.
  entity* addInsert(entity* insert, const char* layer = "0", int32_t color = 2) {
    kv_set_entity_layer(insert, layer);
    insert->color = color;
    kv_update_entity_list(drawing_, 0, insert);
    return insert;
  }
  template <typename Record>
  entity* addQuad(int32_t type, Record* quad, std::initializer_list<pnt_3d> corners) {
    // Writes from corner1 onwards, so the record must hold its corners one after another and the
    // list must not be longer than they are.
    std::copy(corners.begin(), corners.end(), &quad->corner1);
    return addEntity(type, quad);
  }
  // The cast is unchecked: the entity must be an ENTITY_INSERT.
  static insert_ent& of(entity* insert) { return *static_cast<insert_ent*>(insert->geometry); }

  // Drawn as the draw loop does: everything records into the insert.
  int32_t draw(entity* insert) {
    context_->draw_entity = insert;
    const int32_t result = kv_draw_block_entity(context_, insert);
    // Cleared so that a later drawing call does not record into this insert.
    context_->draw_entity = nullptr;
    return result;
  }

  static void expectAt(const pnt_2d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
  }
};
