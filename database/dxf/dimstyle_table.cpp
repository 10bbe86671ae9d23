// The DIMSTYLE table, read and written.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/table_records.h"

#include <cstddef>
#include <cstring>

namespace {

using kv::dxf::toInt;
using kv::dxf::toReal;

// Reals and integers by group, in the order they are written.
struct Group {
  int32_t code;
  // Byte offset in dimstyle_tbl. The row doesn't tell the field's type; the array that holds it
  // does.
  size_t offset;
};

#define G(code, field) \
  { code, offsetof(dimstyle_tbl, field) }
// Every field here must be a double, because at<double> reads and writes eight bytes at the offset
// without a check.
constexpr Group kReals[] = {
    G(40, dimscale), G(41, dimasz),  G(42, dimexo),   G(43, dimdli),   G(44, dimexe),
    G(45, dimrnd),   G(46, dimdle),  G(47, dimtp),    G(48, dimtm),    G(140, dimtxt),
    G(141, dimcen),  G(142, dimtsz), G(143, dimaltf), G(144, dimlfac), G(145, dimtvp),
    G(146, dimtfac), G(147, dimgap),
};
// Every field here must be an int32_t, for the same reason. A field put in the wrong array would
// be misread and could overwrite its neighbours.
constexpr Group kIntegers[] = {
    G(71, dimtol),   G(72, dimlim),    G(73, dimtih),    G(74, dimtoh),   G(75, dimse1),
    G(76, dimse2),   G(77, dimtad),    G(78, dimzin),    G(170, dimalt),  G(171, dimaltd),
    G(172, dimtofl), G(173, dimsah),   G(174, dimtix),   G(175, dimsoxd), G(176, dimclrd),
    G(177, dimclre), G(178, dimclrt),  G(270, dimunit),  G(271, dimdec),  G(272, dimtdec),
    G(273, dimaltu), G(274, dimalttd), G(275, dimaunit), G(280, dimjust), G(281, dimsd1),
    G(282, dimsd2),  G(283, dimtolj),  G(284, dimtzin),  G(285, dimaltz), G(286, dimalttz),
    G(287, dimfit),  G(288, dimupt),
};
#undef G

template <class Value>
Value& at(dimstyle_tbl& record, size_t offset) {
  return *reinterpret_cast<Value*>(reinterpret_cast<char*>(&record) + offset);
}

template <class Value>
Value at(const dimstyle_tbl& record, size_t offset) {
  Value value;
  std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset, sizeof value);
  return value;
}

// The groups of dimclrd, dimclre and dimclrt, which are converted on reading and on writing.
bool isColour(int32_t code) { return code >= 176 && code <= 178; }

// Names, texts and handles are settled in the switch; other codes are looked up in the two arrays,
// and one found in neither is dropped. An empty value line stores 0 in a number field, unlike
// readReal and readInt, which leave the field alone.
void store(dimstyle_tbl& r, int32_t code, const char* value) {
  switch (code) {
    case 105: r.handle = kv_hex2uint(value); return;
    case 2: kv::dxf::readName(TABLE_DIMSTYLE, r.name, value); return;
    case 70: r.flags = toInt(value); return;
    case 3: kv_strcpy(r.dimpost, sizeof r.dimpost, value); return;
    case 4: kv_strcpy(r.dimapost, 32, value); return;
    case 5: kv::dxf::readName(TABLE_BLOCK, r.dimblk, value); return;
    case 6: kv::dxf::readName(TABLE_BLOCK, r.dimblk1, value); return;
    case 7: kv::dxf::readName(TABLE_BLOCK, r.dimblk2, value); return;
    case 340: r.dimtxsty = kv_hex2uint(value); return;
    default: break;
  }
  for (const auto& g : kReals)
    if (g.code == code) at<double>(r, g.offset) = toReal(value);
  for (const auto& g : kIntegers)
    if (g.code == code) {
      const int32_t n = toInt(value);
      // Colours change on the way in: 7 is stored as 0, 0 as 9008, and 3 stays 3. The single
      // expression keeps a 7 that has become 0 from turning into 9008. In other groups a 7 stays
      // 7.
      at<int32_t>(r, g.offset) = isColour(code) ? (n == 7 ? 0 : n == 0 ? 9008 : n) : n;
    }
}

// Trimming works in place and the record is const, so a local copy of at most 31 characters is
// trimmed.
void putTrimmed(kv::dxf::Writer& out, int32_t code, const char* field) {
  char text[32];
  kv_strcpy(text, sizeof text, field);
  kv_dxfo_trim_blanks(text);
  out.text(code, text);
}

}  // namespace

void kv_dxfo_trim_blanks(char* text) {
  // The end is found first and bounds the search for the start. Text of blanks only gives 0 for
  // both and becomes empty; "  a b  " gives 5 and 2, which leaves "a b".
  size_t end = std::strlen(text);
  while (end > 0 && text[end - 1] == ' ') --end;
  size_t start = 0;
  while (start < end && text[start] == ' ') ++start;
  // Source and target overlap, so memcpy would not do. The terminator isn't moved and is set
  // afterwards.
  std::memmove(text, text + start, end - start);
  text[end - start] = '\0';
}

extern "C" {

void kv_dxfi_get_dimstyle_tbl(FILE* file, list_hdr* list) {
  kv::dxf::readTableRecords(
      file, list, "DIMSTYLE", kv_create_dimstyle_tbl, kv_purge_dimstyle_tbl, store,
      [list](dimstyle_tbl& r) { ll_add_list_item(list, LL_TAIL, &r, TABLE_DIMSTYLE); });
}

int32_t kv_dxfo_put_dimstyle_tbl(FILE* file, const dimstyle_tbl* record) {
  if (!file || !record) return 1;
  const dimstyle_tbl& r = *record;
  kv::dxf::Writer out(file, true);
  out.text(0, "DIMSTYLE");
  // The handle takes group 105 because group 5 holds dimblk in this record; store reads them the
  // same way.
  out.hex(105, r.handle);
  out.text(100, "AcDbSymbolTableRecord");
  out.text(100, "AcDbDimStyleTableRecord");
  out.text(2, r.name);
  out.integer(70, r.flags, 3);
  putTrimmed(out, 3, r.dimpost);
  putTrimmed(out, 4, r.dimapost);
  putTrimmed(out, 5, r.dimblk);
  putTrimmed(out, 6, r.dimblk1);
  putTrimmed(out, 7, r.dimblk2);
  for (const auto& g : kReals) out.real(g.code, at<double>(r, g.offset));
  for (const auto& g : kIntegers) {
    const int32_t n = at<int32_t>(r, g.offset);
    // Only the three colours pass through kv_dxfo_map_color; the other integers go out as stored.
    out.integer(g.code, isColour(g.code) ? kv_dxfo_map_color(n) : n, 3);
  }
  return 0;
}

}  // extern "C"
