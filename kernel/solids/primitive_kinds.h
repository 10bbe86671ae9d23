#pragma once
// The parameter record that a solid's type code names, and what the solid
// code does with one without knowing its layout in advance.

#include "kernel/kvsolid.h"

#include <cstdint>

namespace kv {

enum class PrimitiveKind {
  kNone,
  kSphere,
  kCone,
  kEllipsoid,
  kBlock,
  kPrism,
  kPyramid,
  kHollowCylinder,
  kHyperboloid,
  kParaboloid,
  kTorus,
  kBodyOfRevolution,
  kExtrudedBody,
  kPolyhedron
};

// kNone for the types without a record: 4, 14 and anything outside 1 to 22.
PrimitiveKind primitiveKind(int32_t solid_type);

// A new record of the kind holding the record's fields and a copy of its
// profile; null for kNone, a null record or when memory runs out.
void* copyPrimitiveRecord(PrimitiveKind kind, const void* record);

// Frees the record with what it owns; nothing for kNone.
void freePrimitiveRecord(PrimitiveKind kind, void* record);

// The centre, or the origin of a swept record; (0, 0, 0) for kNone, null and
// the prism, which has two centres.
pnt_3d primitivePosition(PrimitiveKind kind, const void* record);

}  // namespace kv
