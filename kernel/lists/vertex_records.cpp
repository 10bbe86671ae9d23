// Reading, making and copying point, vertex and number records by datatype.

#include "kernel/lists/vertex_records.h"
#include "kernel/support/record_alloc.h"

namespace kv {

bool holdsPoint(int32_t datatype) {
  return datatype == LL_PNT_2D || datatype == LL_PNT_3D || holdsVertex(datatype);
}

bool holdsVertex(int32_t datatype) { return datatype == LL_POLY_2D || datatype == LL_POLY_3D; }

bool holds3d(int32_t datatype) { return datatype == LL_PNT_3D || datatype == LL_POLY_3D; }

bool holdsPolygonRecord(int32_t datatype) {
  return holdsPoint(datatype) || datatype == LL_RNUMBER || datatype == LL_INUMBER;
}

// Gives 0 for null and for records without a number, which a caller cannot tell from a vertex
// numbered 0.
int32_t seqnrOf(const void* record, int32_t datatype) {
  if (!record) return 0;
  if (datatype == LL_POLY_2D) return static_cast<const poly_2d*>(record)->seqnr;
  if (datatype == LL_POLY_3D) return static_cast<const poly_3d*>(record)->seqnr;
  return 0;
}

void setSeqnr(void* record, int32_t datatype, int32_t seqnr) {
  if (!record) return;
  if (datatype == LL_POLY_2D) static_cast<poly_2d*>(record)->seqnr = seqnr;
  if (datatype == LL_POLY_3D) static_cast<poly_3d*>(record)->seqnr = seqnr;
}

// Point records have no padding and are written whole, so they are not
// zeroed first: lists of them are made by the hundred thousand. Vertex
// records are made by their create functions, which zero their padding.
void* newPointRecord(int32_t datatype, const pnt_3d& point, int32_t seqnr) {
  switch (datatype) {
    case LL_PNT_2D: {
      auto* record = allocateRecord<pnt_2d>("kv_create_pnt_2d");
      if (record) *record = {point.x, point.y};
      return record;
    }
    case LL_PNT_3D: {
      auto* record = allocateRecord<pnt_3d>("kv_create_pnt_3d");
      if (record) *record = point;
      return record;
    }
    case LL_POLY_2D: {
      poly_2d* record = kv_create_poly_2d();
      // The number comes first in the record, though it is the last parameter.
      if (record) *record = {seqnr, point.x, point.y};
      return record;
    }
    case LL_POLY_3D: {
      poly_3d* record = kv_create_poly_3d();
      if (record) *record = {seqnr, point.x, point.y, point.z};
      return record;
    }
    // A datatype that holds no point gives null without a message box.
    default: return nullptr;
  }
}

void* copyRecord(const void* record, int32_t datatype) {
  if (!record) return nullptr;
  switch (datatype) {
    case LL_RNUMBER: {
      double* copy = kv_create_rnumber();
      if (copy) *copy = *static_cast<const double*>(record);
      return copy;
    }
    case LL_INUMBER: {
      int32_t* copy = kv_create_inumber();
      if (copy) *copy = *static_cast<const int32_t*>(record);
      return copy;
    }
    // Takes the record apart and builds it anew. Nothing is lost: the z = 0 made up for a 2D
    // record and the number 0 of a plain point are dropped again by newPointRecord.
    default: return newPointRecord(datatype, pointOf(record, datatype), seqnrOf(record, datatype));
  }
}

// Works in unsigned arithmetic, where overflow wraps by definition; in signed it would be
// undefined. Cutting index to 32 bits does not change the result, as the low 32 bits of a product
// depend only on the low 32 bits of its factors. From 2147483647, index 1 and step 1 give
// -2147483648; from 10, index 3 and step -5 give -5.
int32_t numberAt(int32_t first, int64_t index, int32_t step) {
  return static_cast<int32_t>(static_cast<uint32_t>(first) +
                              static_cast<uint32_t>(index) * static_cast<uint32_t>(step));
}

}  // namespace kv
