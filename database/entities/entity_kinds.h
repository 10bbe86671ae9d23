#pragma once
// One row per entity type: every step that differs by type, from releasing and
// copying its type record to its forms in the native file and in DXF files. A
// new type is a row in the table, not a case in each step's switch.
//
// The row is declared here so that this family and the ones above it reach it;
// the table itself is filled in kinds/, the top family, since it names the
// steps of the native and DXF families, and given to this one as the library
// loads: no family calls a family above it.

#include "database/kventity.h"

#include <cstdint>
#include <cstdio>
#include <span>

namespace kv {

// The native drawing file's form of a type.
struct NativeForm {
  // False: the file cannot hold the type, and an entity of it fails to read.
  bool stored;
  // Stored as a VERTEX with a VERTEX's type record, as compact vertices are.
  bool as_vertex;
  // Null: stored without a type record.
  void (*write)(FILE* stream, const entity& record);
  void* (*read)(FILE* stream);
};

// How the DXF files of one version write a type.
struct DxfForm {
  // Null: never written.
  int32_t (*write)(FILE* file, const entity* record);
  // Written in the ENTITIES section.
  bool entities;
  // Written in block definitions.
  bool blocks;
  // Its extrusion direction is never written, whatever it is.
  bool skips_extrusion;
};

struct EntityKind {
  // Null: the type record is kept as it is, as for the main program's own
  // entities.
  void (*purge)(void* geometry);
  // Null: the type has no copy.
  void* (*copy)(const void* geometry);
  NativeForm native;
  // R13 and R14 files.
  DxfForm dxf;
  // R12 files.
  DxfForm dxf12;
  // The subclass marker R13 and R14 write after the common groups; null for
  // none. A three-dimensional polyline writes its own.
  const char* dxf_subclass;
};

// The row of a type code; an empty row for a code without a type here, and for
// every code before the table is given.
const EntityKind& entityKind(int32_t type);
// The rows by type code, which the table of kinds/ gives.
void useEntityKinds(std::span<const EntityKind> rows);

}  // namespace kv
