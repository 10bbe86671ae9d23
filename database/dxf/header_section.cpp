// The HEADER section: the system variables the engine knows, taken into the
// drawing header. The dimension variables land in the header's current
// dimension style, whose fields carry their names.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/dxf_io.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace {

using kv::dxf::kHeaderValueSize;

// The name is matched whole, the offset counts bytes from the start of the header, and the size is
// the room kv_strcpy is given, so it must not exceed the field.
struct TextVariable {
  std::string_view name;
  size_t offset;
  int32_t size;
};

// The field at the offset must be an int32_t, because kv_dxfi_set_int_header_var copies the four
// bytes of its value there without any conversion.
struct IntVariable {
  std::string_view name;
  size_t offset;
};

// One real, or the two or three coordinates of a point.
struct RealVariable {
  std::string_view name;
  size_t offset;
  // How many doubles in a row the field takes: 1 for a plain real, 2 or 3 for a point, whose
  // coordinates must lie next to each other.
  int values;
};

// The offsets come from offsetof, so a renamed header field stops the build here instead of
// misplacing values. The macros are undefined again right after the tables.
#define TEXT(name, field, size) \
  { name, offsetof(header, field), size }
#define FIELD(name, field) \
  { name, offsetof(header, field) }
// Reaches through the nested dimension style. The offset still counts from the start of the
// header, so at() treats these fields like the others.
#define DIM(name, field) \
  { name, offsetof(header, dimstyle.field) }
#define REAL(name, field, n) \
  { name, offsetof(header, field), n }
#define DIM_REAL(name, field) \
  { name, offsetof(header, dimstyle.field), 1 }

// The order of entries has no meaning, since find compares names. What matters is the table:
// kv_dxfi_get_header chooses it by the kind of the value's group. $CLAYER with group 8 arrives as
// text, so an entry for it among the integers would not be reached.
constexpr TextVariable kTexts[] = {
    TEXT("$ACADVER", acadver, 32),
    TEXT("$CLAYER", layer, 32),
    TEXT("$CELTYPE", ltype, 32),
    TEXT("$DIMAPOST", dimstyle.dimapost, 32),
    TEXT("$DIMBLK", dimstyle.dimblk, 32),
    TEXT("$DIMBLK1", dimstyle.dimblk1, 32),
    TEXT("$DIMBLK2", dimstyle.dimblk2, 32),
    TEXT("$DIMPOST", dimstyle.dimpost, 14),
    TEXT("$DIMSTYLE", dimstyle.name, 32),
    TEXT("$MENU", menu, 128),
    TEXT("$PUCSNAME", pucsname, 32),
    TEXT("$TEXTSTYLE", textstyle, 32),
    TEXT("$UCSNAME", ucsname, 32),
    TEXT("$DIMTXSTY", dimtxsty, 32),
};

constexpr IntVariable kInts[] = {
    FIELD("$ANGDIR", angdir),         FIELD("$ATTDIA", attdia),
    FIELD("$ATTMODE", attmode),       FIELD("$ATTREQ", attreq),
    FIELD("$AUNITS", aunits),         FIELD("$AUPREC", auprec),
    FIELD("$AXISMODE", axismode),     FIELD("$BLIPMODE", blipmode),
    FIELD("$CECOLOR", color),         FIELD("$COORDS", coords),
    DIM("$DIMALT", dimalt),           DIM("$DIMALTD", dimaltd),
    FIELD("$DIMASO", dimaso),         DIM("$DIMCLRD", dimclrd),
    DIM("$DIMCLRE", dimclre),         DIM("$DIMCLRT", dimclrt),
    DIM("$DIMLIM", dimlim),           DIM("$DIMSAH", dimsah),
    DIM("$DIMSE1", dimse1),           DIM("$DIMSE2", dimse2),
    FIELD("$DIMSHO", dimsho),         DIM("$DIMSOXD", dimsoxd),
    DIM("$DIMTAD", dimtad),           DIM("$DIMTIH", dimtih),
    DIM("$DIMTIX", dimtix),           DIM("$DIMTOFL", dimtofl),
    DIM("$DIMTOH", dimtoh),           DIM("$DIMTOL", dimtol),
    DIM("$DIMZIN", dimzin),           DIM("$DIMUNIT", dimunit),
    DIM("$DIMDEC", dimdec),           DIM("$DIMTDEC", dimtdec),
    DIM("$DIMALTU", dimaltu),         DIM("$DIMALTTD", dimalttd),
    DIM("$DIMAUNIT", dimaunit),       DIM("$DIMJUST", dimjust),
    DIM("$DIMSD1", dimsd1),           DIM("$DIMSD2", dimsd2),
    DIM("$DIMTOLJ", dimtolj),         DIM("$DIMTZIN", dimtzin),
    DIM("$DIMALTZ", dimaltz),         DIM("$DIMALTTZ", dimalttz),
    DIM("$DIMFIT", dimfit),           DIM("$DIMUPT", dimupt),
    FIELD("$DRAGMODE", dragmode),     FIELD("$FASTZOOM", fastzoom),
    FIELD("$FILLMODE", fillmode),     FIELD("$GRIDMODE", gridmode),
    FIELD("$HANDLING", handling),     FIELD("$LIMCHECK", limcheck),
    FIELD("$LUNITS", lunits),         FIELD("$LUPREC", luprec),
    FIELD("$MAXACTVP", maxactvp),     FIELD("$MIRRTEXT", mirrtext),
    FIELD("$ORTHOMODE", orthomode),   FIELD("$OSMODE", osmode),
    FIELD("$PDMODE", pdmode),         FIELD("$PLIMCHECK", plimcheck),
    FIELD("$PLINEGEN", plinegen),     FIELD("$PSLTSCALE", psltscale),
    FIELD("$QTEXTMODE", qtextmode),   FIELD("$REGENMODE", regenmode),
    FIELD("$SHADEDGE", shadedge),     FIELD("$SHADEDIF", shadedif),
    FIELD("$SKPOLY", skpoly),         FIELD("$SNAPISOPAIR", snapisopair),
    FIELD("$SNAPMODE", snapmode),     FIELD("$SNAPSTYLE", snapstyle),
    FIELD("$SPLFRAME", splframe),     FIELD("$SPLINESEGS", splinesegs),
    FIELD("$SPLINETYPE", splinetype), FIELD("$SURFTAB1", surftab1),
    FIELD("$SURFTAB2", surftab2),     FIELD("$SURFTYPE", surftype),
    FIELD("$SURFU", surfu),           FIELD("$SURFV", surfv),
    FIELD("$TILEMODE", tilemode),     FIELD("$UNITMODE", unitmode),
    FIELD("$USERI1", useri1),         FIELD("$USERI2", useri2),
    FIELD("$USERI3", useri3),         FIELD("$USERI4", useri4),
    FIELD("$USERI5", useri5),         FIELD("$USRTIMER", usrtimer),
    FIELD("$VISRETAIN", visretain),   FIELD("$WORLDVIEW", worldview),
};

// The last argument decides how many doubles are copied, not the number of coordinates in the
// file. $LIMMIN with 2 takes x and y, and a third coordinate would be dropped.
constexpr RealVariable kReals[] = {
    REAL("$ANGBASE", angbase, 1),       REAL("$CHAMFERA", chamfera, 1),
    REAL("$CHAMFERB", chamferb, 1),     DIM_REAL("$DIMALTF", dimaltf),
    DIM_REAL("$DIMASZ", dimasz),        DIM_REAL("$DIMCEN", dimcen),
    DIM_REAL("$DIMDLE", dimdle),        DIM_REAL("$DIMDLI", dimdli),
    DIM_REAL("$DIMEXE", dimexe),        DIM_REAL("$DIMEXO", dimexo),
    DIM_REAL("$DIMGAP", dimgap),        DIM_REAL("$DIMLFAC", dimlfac),
    DIM_REAL("$DIMRND", dimrnd),        DIM_REAL("$DIMSCALE", dimscale),
    DIM_REAL("$DIMTFAC", dimtfac),      DIM_REAL("$DIMTM", dimtm),
    DIM_REAL("$DIMTP", dimtp),          DIM_REAL("$DIMTSZ", dimtsz),
    DIM_REAL("$DIMTVP", dimtvp),        DIM_REAL("$DIMTXT", dimtxt),
    REAL("$ELEVATION", elevation, 1),   REAL("$FILLETRAD", filletrad, 1),
    REAL("$LTSCALE", dxf_ltscale, 1),   REAL("$PDSIZE", pdsize, 1),
    REAL("$PELEVATION", pelevation, 1), REAL("$PLINEWID", plinewid, 1),
    REAL("$SKETCHINC", sketchinc, 1),   REAL("$SNAPANG", snapang, 1),
    REAL("$TDCREATE", tdcreate, 1),     REAL("$TDINDWG", tdindwg, 1),
    REAL("$TDUPDATE", tdupdate, 1),     REAL("$TDUSRTIMER", tdusrtimer, 1),
    REAL("$TEXTSIZE", txtsize, 1),      REAL("$THICKNESS", thickness, 1),
    REAL("$TRACEWID", tracewid, 1),     REAL("$USERR1", userr1, 1),
    REAL("$USERR2", userr2, 1),         REAL("$USERR3", userr3, 1),
    REAL("$USERR4", userr4, 1),         REAL("$USERR5", userr5, 1),
    REAL("$VIEWSIZE", viewsize, 1),     REAL("$AXISUNIT", axisunits, 2),
    REAL("$GRIDUNIT", gridunit, 2),     REAL("$LIMMAX", limmax, 2),
    REAL("$LIMMIN", limmin, 2),         REAL("$PLIMMAX", plimmax, 2),
    REAL("$PLIMMIN", plimmin, 2),       REAL("$SNAPBASE", snapbase, 2),
    REAL("$SNAPUNIT_X", snapunit, 2),   REAL("$VIEWCTR", viewctr, 2),
    REAL("$EXTMAX", extmax, 3),         REAL("$EXTMIN", extmin, 3),
    REAL("$INSBASE_X", insbase, 3),     REAL("$PEXTMAX", pextmax, 3),
    REAL("$PEXTMIN", pextmin, 3),       REAL("$PUCSORG", pucsorg, 3),
    REAL("$PUCSXDIR", pucsxdir, 3),     REAL("$PUCSYDIR", pucsydir, 3),
    REAL("$UCSORG", ucsorg, 3),         REAL("$UCSXDIR", ucsxdir, 3),
    REAL("$UCSYDIR", ucsydir, 3),       REAL("$VIEWDIR", viewdir, 3),
};

#undef TEXT
#undef FIELD
#undef DIM
#undef REAL
#undef DIM_REAL

// A linear search over the whole table, whose length is deduced from the array. The comparison is
// exact and case-sensitive, and the name must be a terminated string.
template <class Variable, size_t N>
const Variable* find(const Variable (&table)[N], const char* name) {
  for (const auto& variable : table)
    if (variable.name == name) return &variable;
  // Null means the variable is unknown; the setters then leave the header as it is.
  return nullptr;
}

char* at(header& record, size_t offset) { return reinterpret_cast<char*>(&record) + offset; }

// Colours of the file: 0 is the block's colour, 7 the engine's 0.
int32_t fileColor(int32_t value) { return value == 0 ? 9008 : value == 7 ? 0 : value; }

// A plain enum, so that it converts to the int32_t through which kv_dxfi_getnxt_header_var reports
// the kind.
enum Kind { kText = 0, kReal = 1, kInteger = 2, kNone = 3 };

// The group code alone decides how a value line is parsed. For example 9 is text, 40 and 210 are
// real, 62 and 70 are integers, and 100 is of no kind.
Kind kindOf(int32_t code) {
  if (code < 10 || code == 999) return kText;
  if ((code >= 10 && code <= 59) || (code >= 210 && code <= 239)) return kReal;
  if (code >= 60 && code <= 79) return kInteger;
  return kNone;
}

}  // namespace

void kv_dxfi_set_text_header_var(const char* name, const char* value, header* record) {
  if (const auto* variable = find(kTexts, name))
    kv_strcpy(at(*record, variable->offset), variable->size, value);
}

void kv_dxfi_set_int_header_var(const char* name, int32_t value, header* record) {
  // The entry is kept because its name is needed again below to tell colours from other integers.
  const auto* variable = find(kInts, name);
  if (!variable) return;
  const std::string_view n = variable->name;
  // These four hold colours and pass through fileColor first: a 7 is stored as 0, a 0 as 9008, and
  // a 3 stays 3.
  if (n == "$CECOLOR" || n == "$DIMCLRD" || n == "$DIMCLRE" || n == "$DIMCLRT")
    value = fileColor(value);
  std::memcpy(at(*record, variable->offset), &value, sizeof value);
}

// The array must hold at least as many doubles as the table entry asks for, up to three, even when
// the file gave fewer.
void kv_dxfi_set_real_header_var(const char* name, const double* values, header* record) {
  if (const auto* variable = find(kReals, name))
    std::memcpy(at(*record, variable->offset), values, variable->values * sizeof(double));
}

extern "C" {

int32_t kv_dxfi_find_header_section(FILE* file, int32_t from_here) {
  return kv::dxf::findSection(file, from_here, "HEADER", false);
}

// Reads one variable and returns how many values it had, or 0 when there is none or its value line
// is cut off. The code carries the group already read from one call to the next. The name needs
// room for kValueSize characters, the text for kHeaderValueSize, and the reals for
// KV_DXF_HEADER_REALS.
int32_t kv_dxfi_getnxt_header_var(FILE* file, char* name, char* text, int32_t* integer,
                                  double* reals, int32_t* kind, int32_t* code) {
  char line[kHeaderValueSize];
  // A negative code says that no group has been read ahead, which holds for the first call. Later
  // calls start at the line after the group the previous call stopped on.
  if (*code < 0) {
    if (!kv::dxf::readLine(file, line, kHeaderValueSize)) return 0;
    *code = kv::dxf::toInt(line);
  }
  if (!kv::dxf::readLine(file, name, kv::dxf::kValueSize)) return 0;
  // The line after the group is taken before this test. When the previous call stopped on a group
  // 0, this call therefore consumes its value and ends the reading with 0.
  if (*code != 9) return 0;
  int32_t count = 0;
  for (;;) {
    // A file that ends between two pairs still yields the values read so far.
    if (!kv::dxf::readLine(file, line, kHeaderValueSize)) return count;
    *code = kv::dxf::toInt(line);
    // The next variable or the end of the section. Its value line stays unread, and the code tells
    // the next call where it stands. The lines $EXTMIN, 10, 1.0, 20, 2.0, 30, 3.0, 9 give the
    // reals 1, 2, 3 and a count of 3.
    if (*code == 9 || *code == 0) return count;
    if (!kv::dxf::readLine(file, line, kHeaderValueSize)) return 0;
    switch (kindOf(*code)) {
      case kText:
        // The copy fits because the line is read with the same limit that the caller's text buffer
        // must have.
        std::strcpy(text, line);
        *kind = kText;
        break;
      case kInteger:
        *integer = kv::dxf::toInt(line);
        *kind = kInteger;
        break;
      case kReal:
        // Reals beyond the array are counted but not stored.
        if (count < KV_DXF_HEADER_REALS) reals[count] = kv::dxf::toReal(line);
        *kind = kReal;
        break;
      case kNone: break;
    }
    // Values of no kind are counted too, so the count is of pairs read, not of values stored.
    ++count;
  }
}

// Returns the number of variables with one value, or with two or three reals, whether or not a
// table knows their names. Null arguments and a file where the section is not found give 0.
int32_t kv_dxfi_get_header(FILE* file, header* record) {
  if (!file || !record || kv_dxfi_find_header_section(file, 0) != 0) return 0;
  int32_t code = -1;
  int32_t handed = 0;
  char name[kv::dxf::kValueSize] = "";
  char text[kHeaderValueSize] = "";
  int32_t integer = 0;
  for (;;) {
    // A variable whose values are all of no kind hands nothing over.
    int32_t kind = kNone;
    // Cleared for each variable, so a coordinate that the file omits becomes 0 and not the one of
    // the variable before: a point of three values given only 10 and 20 gets z = 0.
    double reals[KV_DXF_HEADER_REALS] = {};
    const int32_t count =
        kv_dxfi_getnxt_header_var(file, name, text, &integer, reals, &kind, &code);
    if (count == 0) break;
    // A single value may be of any kind, and the kind picks the setter. Several values are
    // accepted only as the coordinates of a point.
    if (count == 1) {
      ++handed;
      if (kind == kText) kv_dxfi_set_text_header_var(name, text, record);
      if (kind == kInteger) kv_dxfi_set_int_header_var(name, integer, record);
      if (kind == kReal) kv_dxfi_set_real_header_var(name, reals, record);
    } else if ((count == 2 || count == 3) && kind == kReal) {
      ++handed;
      kv_dxfi_set_real_header_var(name, reals, record);
    }
  }
  // Set last, so that it overrides whatever $HANDLING the file had.
  record->handling = 1;
  return handed;
}

// Turns the count into a status: 0 when at least one variable was handed over, 1 otherwise.
int32_t kv_dxfi_read_header_section(FILE* file, header* record) {
  return kv_dxfi_get_header(file, record) > 0 ? 0 : 1;
}

}  // extern "C"
