// DIMENSION, read and written. The block that draws a dimension is an
// ordinary block; the dimension names it only.

#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"
#include "database/kvdim.h"

namespace {

using kv::dxf::notZero;
using kv::dxf::readPoint;
using kv::dxf::readReal;
using kv::dxf::Writer;

// The seven points are tried first, and a readPoint that takes the group ends the call. The switch
// therefore sees only groups that belong to no point, and a code it doesn't know changes nothing.
// A field whose group is absent from the file keeps what it held before.
void readDimensionGroup(dim_ent& dimension, int32_t code, const char* value) {
  if (readPoint(dimension.defpnt, 10, code, value) ||
      readPoint(dimension.textpnt, 11, code, value) ||
      readPoint(dimension.clonepnt, 12, code, value) ||
      readPoint(dimension.defpnt2, 13, code, value) ||
      readPoint(dimension.defpnt3, 14, code, value) ||
      readPoint(dimension.defpnt4, 15, code, value) ||
      readPoint(dimension.defpnt5, 16, code, value))
    return;
  switch (code) {
    case 1: kv::dxf::replaceText(dimension.text, value); break;
    case 2: kv::dxf::copyName(TABLE_BLOCK, dimension.block, value); break;
    case 3: kv::dxf::copyName(TABLE_DIMSTYLE, dimension.dimstyle, value); break;
    case 40: readReal(dimension.leader_length, value); break;
    case 50: readReal(dimension.angle, value); break;
    case 51: readReal(dimension.hdir, value); break;
    case 52: readReal(dimension.oblique, value); break;
    case 53: readReal(dimension.textrot, value); break;
    // Stored whole; writeKindPoints reduces it to a kind when writing, while group 70 goes out
    // with the full word.
    case 70: kv::dxf::readInt(dimension.dimtype, value); break;
    default: break;
  }
}

void writeKindPoints(Writer& out, const dim_ent& dimension) {
  const uint32_t kind = kv::dxf::dimensionKind(dimension.dimtype);
  switch (kind) {
    case DIM_LINEAR:
    case 1:
      out.text(100, "AcDbAlignedDimension");
      out.point(12, dimension.clonepnt);
      out.point(13, dimension.defpnt2);
      out.point(14, dimension.defpnt3);
      // Kind 1 ends after its three points. Only DIM_LINEAR goes on to the angle in group 50 and,
      // when it is not zero, the oblique angle in 52.
      if (kind == 1) return;
      out.real(50, dimension.angle);
      if (notZero(dimension.oblique)) out.real(52, dimension.oblique);
      return;
    case DIM_ANGULAR:
    case DIM_ANGULAR_3P:
      out.text(100, "AcDb3PointAngularDimension");
      out.point(13, dimension.defpnt2);
      out.point(14, dimension.defpnt3);
      out.point(15, dimension.defpnt4);
      // The two angular kinds differ only in this fifth point.
      if (kind == DIM_ANGULAR) out.point(16, dimension.defpnt5);
      return;
    case DIM_DIAMETER:
    case DIM_RADIUS:
      out.text(100, kind == DIM_RADIUS ? "AcDbRadialDimension" : "AcDbDiametricDimension");
      out.point(15, dimension.defpnt4);
      out.real(40, dimension.leader_length);
      return;
    case DIM_ORDINATE:
      out.text(100, "AcDbOrdinateDimension");
      out.point(13, dimension.defpnt2);
      out.point(14, dimension.defpnt3);
      return;
    // An unknown kind adds no marker and no points, so the entity ends with the groups its caller
    // has written.
    default: return;
  }
}

}  // namespace

extern "C" {

int32_t kv_dxfi_get_dim(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_DIMENSION, kv_create_dim_ent,
                             kv_purge_dim_ent, readDimensionGroup, kv::dxf::isCommonGroupButScale);
}

// Returns 1 with nothing written when typeRecord gives no dimension. The 0 at the end means the
// record was accepted; it doesn't report whether the writes reached the file.
int32_t kv_dxfo_put_dim_entity(FILE* file, const entity* record) {
  const auto* dimension = kv::dxf::typeRecord<dim_ent>(file, record, ENTITY_DIMENSION);
  if (!dimension) return 1;
  Writer out(file);
  out.start("DIMENSION");
  kv_dxfo_put_bentity(file, record);
  // An empty name goes out as one blank, so the value line is not empty.
  out.text(2, dimension->block[0] ? dimension->block : " ");
  out.point(10, dimension->defpnt);
  out.point(11, dimension->textpnt);
  out.integer(70, dimension->dimtype, 1);
  out.text(1, kv::dxf::measuredText(dimension->text));
  if (notZero(dimension->textrot)) out.real(53, dimension->textrot);
  if (notZero(dimension->hdir)) out.real(51, dimension->hdir);
  // A dimension without a style name is read back with "STANDARD", not with an empty name.
  out.text(3, dimension->dimstyle[0] ? dimension->dimstyle : "STANDARD");
  // Must come last: its group 100 marker opens the groups of the particular kind, and the general
  // ones have to stand before it.
  writeKindPoints(out, *dimension);
  return 0;
}

}  // extern "C"
