// DIMENSION entities built from measured values on the drawing's current
// settings and its current dimension style.

#include "database/geometry/entity_construction.h"
#include "database/kvdata.h"
#include "database/kvdim.h"
#include "kernel/kvformat.h"

#include <algorithm>
#include <charconv>

namespace {

// Room for any double written with the most decimals a text is given.
constexpr int kMaxDecimals = 100;
constexpr int kTextSize = 512;

using DimText = char[kTextSize];

// "%.*f" as the C library writes it in the C locale; a negative precision
// means 6. The precision comes from drawing files and is bounded here, so the
// text always fits.
void decimalText(double value, int32_t precision, DimText& out) {
  const int decimals = precision < 0 ? 6 : std::min<int32_t>(precision, kMaxDecimals);
  const auto end = std::to_chars(out, out + kTextSize - 1, value, std::chars_format::fixed,
                                 decimals);
  *end.ptr = '\0';
}

// The drawing's length units and precision, the precision bounded as above.
void lengthText(const header& h, double value, DimText& out) {
  kv_format_length_measure(h.lunits, std::min<int32_t>(h.luprec, kMaxDecimals), value, out);
}

// The points and values a constructor stores; the others stay zero.
struct DimGeometry {
  pnt_3d defpnt{}, textpnt{}, clonepnt{}, defpnt2{}, defpnt3{}, defpnt4{}, defpnt5{};
  double leader_length = 0.0, angle = 0.0, hdir = 0.0, oblique = 0.0, textrot = 0.0;
};

// No block is built for a constructed dimension, so its block name stays empty.
entity* constructDimension(const data_area* database, int32_t dimtype, const DimText& text,
                           const DimGeometry& g) {
  return kv::constructEntity(database, ENTITY_DIMENSION, kv_create_dim_ent, [&](dim_ent& record) {
    kv_set_dim_ent(text, "", database->header->dimstyle.name, &g.defpnt, &g.textpnt, &g.clonepnt,
                   &g.defpnt2, &g.defpnt3, &g.defpnt4, &g.defpnt5, g.leader_length, g.angle,
                   g.hdir, g.oblique, g.textrot, dimtype, &record);
  });
}

entity* decimalDimension(const data_area* database, int32_t dimtype, double value,
                         const DimGeometry& g) {
  if (!database || !database->header) return nullptr;
  DimText text;
  decimalText(value, database->header->dimstyle.dimdec, text);
  return constructDimension(database, dimtype, text, g);
}

entity* lengthDimension(const data_area* database, int32_t dimtype, double value,
                        const DimGeometry& g) {
  if (!database || !database->header) return nullptr;
  DimText text;
  lengthText(*database->header, value, text);
  return constructDimension(database, dimtype, text, g);
}

// Diameter and radius dimensions store the same points and values.
DimGeometry radial(const pnt_3d& defpnt, const pnt_3d& textpnt, const pnt_3d& defpnt4,
                   double leader_length, double hdir, double textrot) {
  DimGeometry g;
  g.defpnt = defpnt;
  g.textpnt = textpnt;
  g.defpnt4 = defpnt4;
  g.leader_length = leader_length;
  g.hdir = hdir;
  g.textrot = textrot;
  return g;
}

}  // namespace

extern "C" {

entity* kv_construct_linear_dim(const data_area* database, const double* value,
                                const pnt_3d* defpnt, const pnt_3d* textpnt,
                                const pnt_3d* clonepnt, const pnt_3d* defpnt2,
                                const pnt_3d* defpnt3, double hdir, double textrot, double angle,
                                double oblique) {
  DimGeometry g;
  g.defpnt = *defpnt;
  g.textpnt = *textpnt;
  g.clonepnt = *clonepnt;
  g.defpnt2 = *defpnt2;
  g.defpnt3 = *defpnt3;
  g.angle = angle;
  g.hdir = hdir;
  g.oblique = oblique;
  g.textrot = textrot;
  return decimalDimension(database, DIM_LINEAR, *value, g);
}

entity* kv_construct_ang_dim(const data_area* database, double value, const pnt_3d* defpnt,
                             const pnt_3d* textpnt, const pnt_3d* defpnt2, const pnt_3d* defpnt3,
                             const pnt_3d* defpnt4, const pnt_3d* defpnt5, double hdir,
                             double textrot) {
  DimGeometry g;
  g.defpnt = *defpnt;
  g.textpnt = *textpnt;
  g.defpnt2 = *defpnt2;
  g.defpnt3 = *defpnt3;
  g.defpnt4 = *defpnt4;
  g.defpnt5 = *defpnt5;
  g.hdir = hdir;
  g.textrot = textrot;
  return decimalDimension(database, DIM_ANGULAR, value, g);
}

entity* kv_construct_ang3p_dim(const data_area* database, double value, const pnt_3d* defpnt,
                               const pnt_3d* textpnt, const pnt_3d* defpnt2,
                               const pnt_3d* defpnt3, const pnt_3d* defpnt4, double hdir,
                               double textrot) {
  DimGeometry g;
  g.defpnt = *defpnt;
  g.textpnt = *textpnt;
  g.defpnt2 = *defpnt2;
  g.defpnt3 = *defpnt3;
  g.defpnt4 = *defpnt4;
  g.hdir = hdir;
  g.textrot = textrot;
  return decimalDimension(database, DIM_ANGULAR_3P, value, g);
}

entity* kv_construct_dia_dim(const data_area* database, double value, const pnt_3d* defpnt,
                             const pnt_3d* textpnt, const pnt_3d* defpnt4, double leader_length,
                             double hdir, double textrot) {
  return lengthDimension(database, DIM_DIAMETER, value,
                         radial(*defpnt, *textpnt, *defpnt4, leader_length, hdir, textrot));
}

entity* kv_construct_rad_dim(const data_area* database, double value, const pnt_3d* defpnt,
                             const pnt_3d* textpnt, const pnt_3d* defpnt4, double leader_length,
                             double hdir, double textrot) {
  return lengthDimension(database, DIM_RADIUS, value,
                         radial(*defpnt, *textpnt, *defpnt4, leader_length, hdir, textrot));
}

entity* kv_construct_ord_dim(const data_area* database, int32_t axis, double value,
                             const pnt_3d* defpnt, const pnt_3d* textpnt, const pnt_3d* defpnt2,
                             const pnt_3d* defpnt3, double hdir, double textrot) {
  DimGeometry g;
  g.defpnt = *defpnt;
  g.textpnt = *textpnt;
  g.defpnt2 = *defpnt2;
  g.defpnt3 = *defpnt3;
  g.hdir = hdir;
  g.textrot = textrot;
  const int32_t dimtype = axis == DIM_ORDINATE_X ? DIM_ORDINATE + DIM_ORDINATE_X : DIM_ORDINATE;
  return lengthDimension(database, dimtype, value, g);
}

}  // extern "C"
