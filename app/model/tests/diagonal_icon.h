#pragma once
// An icon for drawing tests: a block of one diagonal from (0, 0) to (10, 10), inserted
// in red at a point of the data area.

#include <cstring>

#include "database/kvblock.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"

inline entity* AddDiagonalIcon(data_area* area, const char* name, double x, double y) {
  block_ent* block = kv_create_block_ent();
  std::strncpy(block->name, name, sizeof block->name - 1);
  block->entities = ll_create_list();
  line_ent* line = kv_create_line_ent();
  *line = {{0, 0, 0}, {10, 10, 0}};
  entity* diagonal = kv_create_default_entity(area);
  kv_set_entity_geometry(diagonal, ENTITY_LINE, line);
  ll_add_list_item(block->entities, LL_TAIL, diagonal, ENTITY_LINE);
  kv_update_block_list(area, 0, block);
  insert_ent* insert = kv_create_insert_ent();
  std::strncpy(insert->name, name, sizeof insert->name - 1);
  insert->insertpnt = {x, y, 0};
  insert->xscale = insert->yscale = insert->zscale = 1;
  entity* icon = kv_create_default_entity(area);
  kv_set_entity_geometry(icon, ENTITY_INSERT, insert);
  kv_set_entity_color(icon, 1);
  kv_update_entity_list(area, 0, icon);
  return icon;
}
