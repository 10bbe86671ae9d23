// The HEADER section of the R12, R13 and R14 writers: one list of system
// variables in the order of an R14 file, each marked with the versions that
// carry it.

#include "database/dxf/dxf_io.h"
#include "database/dxf/dxf_writers.h"

#include <cstddef>
#include <cstring>

namespace {

using kv::dxf::DxfVersion;
using kv::dxf::Writer;

// The kind selects the Writer call in putVariable and how the entry's offset is understood. The
// version, the code page and the handle seed do not use the offset, so their entries leave it at
// 0.
enum class Kind {
  kVersion,
  kCodePage,
  kText,
  kInteger,
  kReal,
  kPoint2,
  kPoint3,
  kColor,
  kHandseed,
  kConstant
};

// What an empty text writes.
enum class Empty {
  kNothing,     // neither the name nor the value
  kEmptyLine,   // the name and an empty value line
  kBlank,       // the name and one blank
  kBlankInR14,  // one blank in R14, nothing in the older versions
};

// One bit for each version, so that an entry can name several: 3 is R12 with R13, and 6 is R13
// with R14. The section writer keeps an entry when it shares a bit with the version being written.
enum Versions : uint8_t { kR12 = 1, kR13 = 2, kR14 = 4, kR12R13 = 3, kR13R14 = 6, kAll = 7 };

struct Variable {
  const char* name;
  Kind kind;
  // The group code of the value line that follows the name; a point starts at this group.
  int32_t group;
  // The header field, or the value of a constant.
  size_t offset;
  // A text field's size, or a real's decimals.
  int32_t size;
  uint8_t versions;
  // Consulted for texts alone; the other kinds write their value even when it is zero.
  Empty empty;
};

// The size is taken from the field itself, so the bound used when reading the text follows a
// change of the field's length.
#define TEXT(name, group, field, empty) \
  { name, Kind::kText, group, offsetof(header, field), sizeof(header::field), kAll, empty }
// The field must be an int32_t, as putVariable reads it through a cast that the compiler cannot
// check against the field. In the same way REAL needs a double, POINT2 a pnt_2d and POINT3 a
// pnt_3d.
#define INT(name, field) \
  { name, Kind::kInteger, 70, offsetof(header, field), 0, kAll, Empty::kNothing }
#define REAL(name, field, decimals) \
  { name, Kind::kReal, 40, offsetof(header, field), decimals, kAll, Empty::kNothing }
#define POINT3(name, field) \
  { name, Kind::kPoint3, 10, offsetof(header, field), 0, kAll, Empty::kNothing }
#define POINT2(name, field) \
  { name, Kind::kPoint2, 10, offsetof(header, field), 0, kAll, Empty::kNothing }
// The group is a parameter because the current colour is written with 62 and the dimension colours
// with 70.
#define COLOR(name, group, field) \
  { name, Kind::kColor, group, offsetof(header, field), 0, kAll, Empty::kNothing }
#define DIM_INT(name, field) INT(name, dimstyle.field)
#define DIM_REAL(name, field) REAL(name, dimstyle.field, 6)
// An empty dimension text keeps its place in the file: an empty dimpost still writes $DIMPOST,
// then group 1 with an empty line.
#define DIM_TEXT(name, field)                                                                  \
  {                                                                                            \
    name, Kind::kText, 1, offsetof(header, dimstyle.field), sizeof(dimstyle_tbl::field), kAll, \
        Empty::kEmptyLine                                                                      \
  }
// Of R14 only.
#define R14_INT(name, field) \
  { name, Kind::kInteger, 70, offsetof(header, field), 0, kR14, Empty::kNothing }
#define R14_DIM_INT(name, field) R14_INT(name, dimstyle.field)
#define R14_REAL(name, field) \
  { name, Kind::kReal, 40, offsetof(header, field), 6, kR14, Empty::kNothing }

// The entries are written from top to bottom, so their order here is their order in the file. A
// variable that stands at different places in different versions needs two entries without a
// common bit, or it would be written twice. The code page does this with kR14 near the top and
// kR12R13 at the end.
constexpr Variable kVariables[] = {
    {"$ACADVER", Kind::kVersion, 1, 0, 0, kAll, Empty::kNothing},
    {"$DWGCODEPAGE", Kind::kCodePage, 3, 0, 0, kR14, Empty::kNothing},
    POINT3("$INSBASE", insbase),
    POINT3("$EXTMIN", extmin),
    POINT3("$EXTMAX", extmax),
    POINT2("$LIMMIN", limmin),
    POINT2("$LIMMAX", limmax),
    INT("$ORTHOMODE", orthomode),
    INT("$REGENMODE", regenmode),
    INT("$FILLMODE", fillmode),
    INT("$QTEXTMODE", qtextmode),
    INT("$MIRRTEXT", mirrtext),
    INT("$DRAGMODE", dragmode),
    REAL("$LTSCALE", dxf_ltscale, 6),
    INT("$OSMODE", osmode),
    INT("$ATTMODE", attmode),
    REAL("$TEXTSIZE", txtsize, 6),
    REAL("$TRACEWID", tracewid, 6),
    TEXT("$TEXTSTYLE", 7, textstyle, Empty::kNothing),
    TEXT("$CLAYER", 8, layer, Empty::kNothing),
    TEXT("$CELTYPE", 6, ltype, Empty::kNothing),
    COLOR("$CECOLOR", 62, color),
    R14_REAL("$CELTSCALE", ltscale),
    R14_INT("$DELOBJ", delobj),
    R14_INT("$DISPSILH", dispsilh),
    DIM_REAL("$DIMSCALE", dimscale),
    DIM_REAL("$DIMASZ", dimasz),
    DIM_REAL("$DIMEXO", dimexo),
    DIM_REAL("$DIMDLI", dimdli),
    DIM_REAL("$DIMRND", dimrnd),
    DIM_REAL("$DIMDLE", dimdle),
    DIM_REAL("$DIMEXE", dimexe),
    DIM_REAL("$DIMTP", dimtp),
    DIM_REAL("$DIMTM", dimtm),
    DIM_REAL("$DIMTXT", dimtxt),
    DIM_REAL("$DIMCEN", dimcen),
    DIM_REAL("$DIMTSZ", dimtsz),
    DIM_INT("$DIMTOL", dimtol),
    DIM_INT("$DIMLIM", dimlim),
    DIM_INT("$DIMTIH", dimtih),
    DIM_INT("$DIMTOH", dimtoh),
    DIM_INT("$DIMSE1", dimse1),
    DIM_INT("$DIMSE2", dimse2),
    DIM_INT("$DIMTAD", dimtad),
    DIM_INT("$DIMZIN", dimzin),
    DIM_TEXT("$DIMBLK", dimblk),
    INT("$DIMASO", dimaso),
    INT("$DIMSHO", dimsho),
    DIM_TEXT("$DIMPOST", dimpost),
    DIM_TEXT("$DIMAPOST", dimapost),
    DIM_INT("$DIMALT", dimalt),
    DIM_INT("$DIMALTD", dimaltd),
    DIM_REAL("$DIMALTF", dimaltf),
    DIM_REAL("$DIMLFAC", dimlfac),
    DIM_INT("$DIMTOFL", dimtofl),
    DIM_REAL("$DIMTVP", dimtvp),
    DIM_INT("$DIMTIX", dimtix),
    DIM_INT("$DIMSOXD", dimsoxd),
    DIM_INT("$DIMSAH", dimsah),
    DIM_TEXT("$DIMBLK1", dimblk1),
    DIM_TEXT("$DIMBLK2", dimblk2),
    {"$DIMSTYLE", Kind::kText, 2, offsetof(header, dimstyle.name), sizeof(dimstyle_tbl::name), kAll,
     Empty::kNothing},
    COLOR("$DIMCLRD", 70, dimstyle.dimclrd),
    COLOR("$DIMCLRE", 70, dimstyle.dimclre),
    COLOR("$DIMCLRT", 70, dimstyle.dimclrt),
    DIM_REAL("$DIMTFAC", dimtfac),
    DIM_REAL("$DIMGAP", dimgap),
    R14_DIM_INT("$DIMJUST", dimjust),
    R14_DIM_INT("$DIMSD1", dimsd1),
    R14_DIM_INT("$DIMSD2", dimsd2),
    R14_DIM_INT("$DIMTOLJ", dimtolj),
    R14_DIM_INT("$DIMTZIN", dimtzin),
    R14_DIM_INT("$DIMALTZ", dimaltz),
    R14_DIM_INT("$DIMALTTZ", dimalttz),
    R14_DIM_INT("$DIMFIT", dimfit),
    R14_DIM_INT("$DIMUPT", dimupt),
    R14_DIM_INT("$DIMUNIT", dimunit),
    R14_DIM_INT("$DIMDEC", dimdec),
    R14_DIM_INT("$DIMTDEC", dimtdec),
    R14_DIM_INT("$DIMALTU", dimaltu),
    R14_DIM_INT("$DIMALTTD", dimalttd),
    {"$DIMTXSTY", Kind::kText, 7, offsetof(header, dimtxsty), sizeof(header::dimtxsty), kR14,
     Empty::kNothing},
    R14_DIM_INT("$DIMAUNIT", dimaunit),
    INT("$LUNITS", lunits),
    INT("$LUPREC", luprec),
    REAL("$SKETCHINC", sketchinc, 6),
    REAL("$FILLETRAD", filletrad, 6),
    INT("$AUNITS", aunits),
    INT("$AUPREC", auprec),
    TEXT("$MENU", 1, menu, Empty::kBlankInR14),
    REAL("$ELEVATION", elevation, 6),
    REAL("$PELEVATION", pelevation, 6),
    REAL("$THICKNESS", thickness, 6),
    INT("$LIMCHECK", limcheck),
    INT("$BLIPMODE", blipmode),
    REAL("$CHAMFERA", chamfera, 6),
    REAL("$CHAMFERB", chamferb, 6),
    R14_REAL("$CHAMFERC", chamferc),
    R14_REAL("$CHAMFERD", chamferd),
    INT("$SKPOLY", skpoly),
    REAL("$TDCREATE", tdcreate, 9),
    REAL("$TDUPDATE", tdupdate, 9),
    REAL("$TDINDWG", tdindwg, 9),
    REAL("$TDUSRTIMER", tdusrtimer, 9),
    INT("$USRTIMER", usrtimer),
    {"$ANGBASE", Kind::kReal, 50, offsetof(header, angbase), 9, kAll, Empty::kNothing},
    INT("$ANGDIR", angdir),
    INT("$PDMODE", pdmode),
    REAL("$PDSIZE", pdsize, 9),
    REAL("$PLINEWID", plinewid, 9),
    INT("$COORDS", coords),
    INT("$SPLFRAME", splframe),
    INT("$SPLINETYPE", splinetype),
    INT("$SPLINESEGS", splinesegs),
    INT("$ATTDIA", attdia),
    INT("$ATTREQ", attreq),
    {"$HANDLING", Kind::kInteger, 70, offsetof(header, handling), 0, kR13R14, Empty::kNothing},
    {"$HANDSEED", Kind::kHandseed, 5, 0, 0, kR13R14, Empty::kNothing},
    INT("$SURFTAB1", surftab1),
    INT("$SURFTAB2", surftab2),
    INT("$SURFTYPE", surftype),
    INT("$SURFU", surfu),
    INT("$SURFV", surfv),
    TEXT("$UCSNAME", 2, ucsname, Empty::kBlankInR14),
    POINT3("$UCSORG", ucsorg),
    POINT3("$UCSXDIR", ucsxdir),
    POINT3("$UCSYDIR", ucsydir),
    TEXT("$PUCSNAME", 2, pucsname, Empty::kBlankInR14),
    POINT3("$PUCSORG", pucsorg),
    POINT3("$PUCSXDIR", pucsxdir),
    POINT3("$PUCSYDIR", pucsydir),
    INT("$USERI1", useri1),
    INT("$USERI2", useri2),
    INT("$USERI3", useri3),
    INT("$USERI4", useri4),
    INT("$USERI5", useri5),
    REAL("$USERR1", userr1, 6),
    REAL("$USERR2", userr2, 6),
    REAL("$USERR3", userr3, 6),
    REAL("$USERR4", userr4, 6),
    REAL("$USERR5", userr5, 6),
    INT("$WORLDVIEW", worldview),
    INT("$SHADEDGE", shadedge),
    INT("$SHADEDIF", shadedif),
    INT("$TILEMODE", tilemode),
    INT("$MAXACTVP", maxactvp),
    {"$PINSBASE", Kind::kPoint3, 10, offsetof(header, pinsbase), 0, kR14, Empty::kNothing},
    INT("$PLIMCHECK", plimcheck),
    POINT3("$PEXTMIN", pextmin),
    POINT3("$PEXTMAX", pextmax),
    POINT2("$PLIMMIN", plimmin),
    POINT2("$PLIMMAX", plimmax),
    INT("$UNITMODE", unitmode),
    INT("$VISRETAIN", visretain),
    INT("$PLINEGEN", plinegen),
    INT("$PSLTSCALE", psltscale),
    R14_INT("$PICKSTYLE", pickstyle),
    {"$CMLSTYLE", Kind::kText, 2, offsetof(header, cmlstyle), sizeof(header::cmlstyle), kR14,
     Empty::kBlank},
    R14_INT("$CMLJUST", cmljust),
    R14_REAL("$CMLSCALE", cmlscale),
    {"$PROXYGRAPHICS", Kind::kConstant, 70, 1, 0, kR14, Empty::kNothing},
    {"$MEASUREMENT", Kind::kConstant, 70, 0, 0, kR14, Empty::kNothing},
    // R14 moves the code page up to follow the version.
    {"$DWGCODEPAGE", Kind::kCodePage, 3, 0, 0, kR12R13, Empty::kNothing},
};

#undef TEXT
#undef INT
#undef REAL
#undef POINT3
#undef POINT2
#undef COLOR
#undef DIM_INT
#undef DIM_REAL
#undef DIM_TEXT
#undef R14_INT
#undef R14_DIM_INT
#undef R14_REAL

// Any version other than R12 and R13 counts as R14. versionText falls back the same way, so the
// version number and the set of variables agree.
uint8_t versionBit(DxfVersion version) {
  switch (version) {
    case DxfVersion::R12: return kR12;
    case DxfVersion::R13: return kR13;
    default: return kR14;
  }
}

// Every version writes its own number, whatever file the drawing came from.
const char* versionText(DxfVersion version) {
  switch (version) {
    case DxfVersion::R12: return "AC1009";
    case DxfVersion::R13: return "AC1012";
    default: return "AC1014";
  }
}

// Reads the field in place, without a copy. The Value must be the field's real type, which depends
// on the kind in the table being right.
template <class Value>
const Value& at(const header& record, size_t offset) {
  return *reinterpret_cast<const Value*>(reinterpret_cast<const char*>(&record) + offset);
}

// The value an empty text writes, or null when the variable is left out.
const char* emptyValue(Empty empty, DxfVersion version) {
  // An empty string and null mean different things: the first is written as a value, the second
  // drops the name as well.
  switch (empty) {
    case Empty::kEmptyLine: return "";
    case Empty::kBlank: return " ";
    // With an empty $MENU, R14 gets the name and one blank, while R12 and R13 get neither line.
    case Empty::kBlankInR14: return version == DxfVersion::R14 ? " " : nullptr;
    default: return nullptr;
  }
}

// What is the same for all variables of one section. The record is held by reference, so a Context
// must not outlive the header it was made from.
struct Context {
  const header& record;
  DxfVersion version;
  int32_t exchange;
  uint32_t handseed;
};

void putVariable(Writer& out, const Variable& v, const Context& c) {
  // Texts come first because an empty one may be left out altogether. That has to be decided
  // before the name is written.
  if (v.kind == Kind::kText) {
    const char* field = &at<char>(c.record, v.offset);
    // The length is bounded by the field, so a text that fills it without a terminator is not read
    // past its end.
    std::string_view text(field, strnlen(field, v.size));
    if (text.empty()) {
      const char* value = emptyValue(v.empty, c.version);
      if (!value) return;
      text = value;
    }
    out.text(9, v.name);
    out.text(v.group, text);
    return;
  }
  // Each kind below writes a value, so the name can go out before the kind is looked at.
  out.text(9, v.name);
  switch (v.kind) {
    case Kind::kVersion: out.text(v.group, versionText(c.version)); break;
    // The engine's texts are Windows-1252 whatever file the drawing came from.
    case Kind::kCodePage: out.text(v.group, "ANSI_1252"); break;
    case Kind::kInteger: out.integer(v.group, at<int32_t>(c.record, v.offset), 6); break;
    // Here the offset is the value itself, not a position in the header: 1 for $PROXYGRAPHICS and
    // 0 for $MEASUREMENT.
    case Kind::kConstant: out.integer(v.group, static_cast<int32_t>(v.offset), 6); break;
    // For a real the size holds the decimals: 6 for most, 9 for the dates and a few others such as
    // $ANGBASE.
    case Kind::kReal: out.real(v.group, at<double>(c.record, v.offset), v.size); break;
    case Kind::kPoint2: out.point(v.group, at<pnt_2d>(c.record, v.offset)); break;
    case Kind::kPoint3: out.point(v.group, at<pnt_3d>(c.record, v.offset)); break;
    case Kind::kHandseed: out.hex(v.group, c.handseed); break;
    case Kind::kColor: {
      // A copy, because kv_dxfo_swap_color changes the colour through its pointer and the drawing
      // must keep its own. The swap comes before the mapping, whose result is what gets written.
      int32_t color = at<int32_t>(c.record, v.offset);
      kv_dxfo_swap_color(c.exchange, &color);
      out.integer(v.group, kv_dxfo_map_color(color), 6);
      break;
    }
    default: break;
  }
}

}  // namespace

namespace kv::dxf {

// The drawing and its header are used without a check, so the caller must make sure that both
// exist. The entries go out between the start and the end of the section.
void writeHeaderSection(FILE* file, const scrn_glb& context, DxfVersion version) {
  const data_area& database = *context.drawing;
  const header& record = *database.header;
  // Room above the handles the file's blocks and their ends take.
  const auto blocks =
      static_cast<uint32_t>(ll_get_list_count(kv_get_data_list(&database, TABLE_BLOCKS)));
  // The seed grows by 3 for each block and by a fixed 20. A header seed of 100 with 5 blocks gives
  // 100 + 15 + 20 = 135, written in hexadecimal as 87. The header's own seed is not changed.
  const Context c{record, version, exchangeFlag(context), record.handseed + 3u * blocks + 20u};
  kv_dxfo_start_header_sec(file);
  Writer out(file);
  const uint8_t bit = versionBit(version);
  // A single pass over the table; an entry without this version's bit writes nothing, not even its
  // name.
  for (const Variable& v : kVariables)
    if (v.versions & bit) putVariable(out, v, c);
  kv_dxfo_end_section(file);
}

}  // namespace kv::dxf

// Returns 1, with nothing written, when the file is null or the context has no drawing, and 0
// otherwise. The result does not report whether the writing itself succeeded.
extern "C" int32_t kv_write_dxf_header_section(FILE* file, scrn_glb* context) {
  if (!file || !kv::dxf::hasDrawing(context)) return 1;
  // This entry point writes the R13 form whatever version the drawing was read from.
  kv::dxf::writeHeaderSection(file, *context, DxfVersion::R13);
  return 0;
}
