#pragma once
// The records of a loaded shape: which opcodes carry operands, how many bytes
// the file gives them and how large their record is.

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <cstdint>

namespace kv {

struct ShapeOpcode {
  // Operand bytes that follow the opcode in the file.
  int operands;
  // The record kind that holds them; 0 for opcodes whose item has no data.
  int32_t kind;
};

// Opcodes 1 to 15 that add an item to a shape's list; other values add none.
bool shapeOpcode(int32_t opcode, ShapeOpcode& found);

// Whether an item of this datatype owns its data.
bool holdsShapeData(int32_t datatype);

// Frees every item by its own datatype, then the list; null is accepted.
void purgeShapeList(list_hdr* list);

}  // namespace kv
