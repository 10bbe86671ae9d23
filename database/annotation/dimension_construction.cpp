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
// The largest double has 309 digits before the point. With a sign, the point and 100 decimals that
// makes 411 characters, well within the 511 left beside the terminator.
constexpr int kTextSize = 512;

using DimText = char[kTextSize];

// "%.*f" as the C library writes it in the C locale; a negative precision
// means 6. The precision comes from drawing files and is bounded here, so the
// text always fits.
void decimalText(double value, int32_t precision, DimText& out) {
  // A precision of -1 gives 6 decimals, 3 gives 3 and 250 gives 100.
  const int decimals = precision < 0 ? 6 : std::min<int32_t>(precision, kMaxDecimals);
  // to_chars ignores the locale and writes no terminator, so one character is held back for it.
  // The value 2.5 with 2 decimals fills four characters, "2.50", and end.ptr then points to the
  // fifth.
  const auto end =
      std::to_chars(out, out + kTextSize - 1, value, std::chars_format::fixed, decimals);
  *end.ptr = '\0';
}

// The drawing's length units and precision, the precision bounded as above.
void lengthText(const header& h, double value, DimText& out) {
  kv_format_length_measure(h.lunits, std::min<int32_t>(h.luprec, kMaxDecimals), value, out);
}

// The points and values a constructor stores; the others stay zero.
struct DimGeometry {
  // The constructors below fill this struct with designated initialisers, which C++ accepts only
  // in the order of declaration. Moving a member here breaks their build until they are reordered
  // too. The default values let each constructor name just the members its kind of dimension uses.
  pnt_3d defpnt{};
  pnt_3d textpnt{};
  pnt_3d clonepnt{};
  pnt_3d defpnt2{};
  pnt_3d defpnt3{};
  pnt_3d defpnt4{};
  pnt_3d defpnt5{};
  // Set for diameter and radius dimensions only.
  double leader_length = 0.0;
  // Set, like oblique, for linear dimensions only.
  double angle = 0.0;
  double hdir = 0.0;
  double oblique = 0.0;
  double textrot = 0.0;
};

// No block is built for a constructed dimension, so its block name stays empty.
entity* constructDimension(const data_area* database, int32_t dimtype, const DimText& text,
                           const DimGeometry& g) {
  // The lambda holds text and g by reference, and both live in the callers' frames, so it has to
  // run before constructEntity returns. It also reads database->header, which decimalDimension and
  // lengthDimension have tested before they come here.
  return kv::constructEntity(database, ENTITY_DIMENSION, kv_create_dim_ent, [&](dim_ent& record) {
    // kv_set_dim_ent reads all seven points without a test. Passing the members of g meets that,
    // since a point the constructor did not name is still there as zero.
    kv_set_dim_ent(text, "", database->header->dimstyle.name, &g.defpnt, &g.textpnt, &g.clonepnt,
                   &g.defpnt2, &g.defpnt3, &g.defpnt4, &g.defpnt5, g.leader_length, g.angle, g.hdir,
                   g.oblique, g.textrot, dimtype, &record);
  });
}

// For dimensions whose text is a plain decimal number: linear and both angular kinds. The number
// of decimals comes from the current dimension style.
entity* decimalDimension(const data_area* database, int32_t dimtype, double value,
                         const DimGeometry& g) {
  // The header is needed twice, for the precision here and for the style name in
  // constructDimension, so a drawing without one yields no entity.
  if (!database || !database->header) return nullptr;
  DimText text;
  decimalText(value, database->header->dimstyle.dimdec, text);
  return constructDimension(database, dimtype, text, g);
}

// For diameter, radius and ordinate dimensions, whose text follows the drawing's own length units
// and precision instead of the dimension style's decimals.
entity* lengthDimension(const data_area* database, int32_t dimtype, double value,
                        const DimGeometry& g) {
  if (!database || !database->header) return nullptr;
  DimText text;
  lengthText(*database->header, value, text);
  return constructDimension(database, dimtype, text, g);
}

}  // namespace

extern "C" {

// The value comes by pointer and is read, like the points, before the database is tested. All
// these pointers must be valid even if the call ends in a null result.
entity* kv_construct_linear_dim(const data_area* database, const double* value,
                                const pnt_3d* defpnt, const pnt_3d* textpnt, const pnt_3d* clonepnt,
                                const pnt_3d* defpnt2, const pnt_3d* defpnt3, double hdir,
                                double textrot, double angle, double oblique) {
  return decimalDimension(database, DIM_LINEAR, *value,
                          {.defpnt = *defpnt,
                           .textpnt = *textpnt,
                           .clonepnt = *clonepnt,
                           .defpnt2 = *defpnt2,
                           .defpnt3 = *defpnt3,
                           .angle = angle,
                           .hdir = hdir,
                           .oblique = oblique,
                           .textrot = textrot});
}

// Uses every definition point; only clonepnt, the leader length and the two linear angles stay
// zero.
entity* kv_construct_ang_dim(const data_area* database, double value, const pnt_3d* defpnt,
                             const pnt_3d* textpnt, const pnt_3d* defpnt2, const pnt_3d* defpnt3,
                             const pnt_3d* defpnt4, const pnt_3d* defpnt5, double hdir,
                             double textrot) {
  return decimalDimension(database, DIM_ANGULAR, value,
                          {.defpnt = *defpnt,
                           .textpnt = *textpnt,
                           .defpnt2 = *defpnt2,
                           .defpnt3 = *defpnt3,
                           .defpnt4 = *defpnt4,
                           .defpnt5 = *defpnt5,
                           .hdir = hdir,
                           .textrot = textrot});
}

// Takes one point fewer than kv_construct_ang_dim, so defpnt5 stays zero in the record.
entity* kv_construct_ang3p_dim(const data_area* database, double value, const pnt_3d* defpnt,
                               const pnt_3d* textpnt, const pnt_3d* defpnt2, const pnt_3d* defpnt3,
                               const pnt_3d* defpnt4, double hdir, double textrot) {
  return decimalDimension(database, DIM_ANGULAR_3P, value,
                          {.defpnt = *defpnt,
                           .textpnt = *textpnt,
                           .defpnt2 = *defpnt2,
                           .defpnt3 = *defpnt3,
                           .defpnt4 = *defpnt4,
                           .hdir = hdir,
                           .textrot = textrot});
}

// Needs only defpnt and defpnt4 as definition points; defpnt2, defpnt3 and defpnt5 stay zero.
entity* kv_construct_dia_dim(const data_area* database, double value, const pnt_3d* defpnt,
                             const pnt_3d* textpnt, const pnt_3d* defpnt4, double leader_length,
                             double hdir, double textrot) {
  return lengthDimension(database, DIM_DIAMETER, value,
                         {.defpnt = *defpnt,
                          .textpnt = *textpnt,
                          .defpnt4 = *defpnt4,
                          .leader_length = leader_length,
                          .hdir = hdir,
                          .textrot = textrot});
}

// Fills the same members as kv_construct_dia_dim and differs only in the type code. The value is
// written as given, so the caller passes the radius and not the diameter.
entity* kv_construct_rad_dim(const data_area* database, double value, const pnt_3d* defpnt,
                             const pnt_3d* textpnt, const pnt_3d* defpnt4, double leader_length,
                             double hdir, double textrot) {
  return lengthDimension(database, DIM_RADIUS, value,
                         {.defpnt = *defpnt,
                          .textpnt = *textpnt,
                          .defpnt4 = *defpnt4,
                          .leader_length = leader_length,
                          .hdir = hdir,
                          .textrot = textrot});
}

entity* kv_construct_ord_dim(const data_area* database, int32_t axis, double value,
                             const pnt_3d* defpnt, const pnt_3d* textpnt, const pnt_3d* defpnt2,
                             const pnt_3d* defpnt3, double hdir, double textrot) {
  // The axis is folded into the type code: DIM_ORDINATE_X is added to the base code, and any other
  // axis value gives the base code alone.
  const int32_t dimtype = axis == DIM_ORDINATE_X ? DIM_ORDINATE + DIM_ORDINATE_X : DIM_ORDINATE;
  return lengthDimension(database, dimtype, value,
                         {.defpnt = *defpnt,
                          .textpnt = *textpnt,
                          .defpnt2 = *defpnt2,
                          .defpnt3 = *defpnt3,
                          .hdir = hdir,
                          .textrot = textrot});
}

}  // extern "C"
