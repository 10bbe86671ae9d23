// The OBJECTS section's multi-line styles.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/import_names.h"
#include "database/dxf/entity_reading.h"
#include "database/dxf/list_items.h"

namespace {

using kv::dxf::readInt;
using kv::dxf::readReal;

// The engine's colours: 0 is the block's colour, 7 its own default.
int32_t styleColor(const char* value) {
  // Both tests look at the file's number, not at a converted one: 7 becomes 0 and stays 0, while a
  // 0 from the file becomes 9008. Other numbers pass unchanged, so 3 stays 3.
  const int32_t color = kv::dxf::toInt(value);
  return color == 0 ? 9008 : color == 7 ? 0 : color;
}

// Element groups 49, 62 (after the fill colour) and 6 each run through the
// elements on their own; groups past the last element are dropped.
class MlstyleReading {
 public:
  explicit MlstyleReading(mlstyle_tbl& style) : style_(style) {}

  void read(int32_t code, const char* value) {
    mlstyle_tbl& s = style_;
    switch (code) {
      case 2: kv::dxf::readName(TABLE_MLSTYLE, s.name, value); break;
      case 3: kv_strcpy(s.description, kDescription + 1, value); break;
      case 5: s.handle = kv_hex2uint(value); break;
      case 70: readInt(s.flags, value); break;
      case 51: readReal(s.start_angle, value); break;
      case 52: readReal(s.end_angle, value); break;
      case 71: readInt(s.element_count, value); break;
      case 62:
        // An empty value is neither taken as the fill colour nor counted as an element's colour,
        // so the colours after it do not shift.
        if (!*value) break;
        // The first colour is the fill, the later ones belong to elements. Groups 62 with 1, 3 and
        // 5 give fill colour 1, element 0 colour 3 and element 1 colour 5.
        if (fill_read_) {
          if (mlstyle_element* e = element(colors_)) e->color = styleColor(value);
        } else {
          s.fill_color = styleColor(value);
          fill_read_ = true;
        }
        break;
      case 49:
        if (mlstyle_element* e = element(offsets_)) readReal(e->offset, value);
        break;
      case 6:
        if (mlstyle_element* e = element(linetypes_))
          kv_strcpy(e->linetype, sizeof e->linetype, value);
        break;
      default: break;
    }
  }

 private:
  static constexpr int32_t kDescription = 253;

  // Hands out the next element for one kind of group and advances that kind's counter. At
  // KV_MLSTYLE_ELEMENTS the counter stops and null comes back, which keeps a long file from
  // writing past the array. Because colours, offsets and linetypes count apart, the second 49
  // reaches element 1 however many 62 or 6 came before it.
  mlstyle_element* element(int& next) {
    return next < KV_MLSTYLE_ELEMENTS ? &style_.elements[next++] : nullptr;
  }

  mlstyle_tbl& style_;
  bool fill_read_ = false;
  int colors_ = 0;
  int offsets_ = 0;
  int linetypes_ = 0;
};

// The groups of another object, up to the next group 0; false when the file ends first.
bool skipObject(FILE* file, int32_t* code, char* value) {
  // Reads before it tests, so the group 0 the caller stands on is passed over. The one that stops
  // the loop stays in code and value as the start of the next object.
  while (kv_dxfi_read_grpval(file, code, value) == 0)
    if (*code == 0) return true;
  return false;
}

}  // namespace

int32_t kv_dxfi_get_object(FILE* file, mlstyle_tbl* record, int32_t* code, char* value) {
  if (!file) return -1;
  // A negative code means that no pair is at hand yet. Otherwise the current pair is taken as the
  // start of the object, and after -3 for a foreign object it is still current, so the caller can
  // skip from there.
  if (*code < 0 && kv_dxfi_read_grpval(file, code, value) != 0) return -2;
  if (*code != 0 || !kv::dxf::startsWith(value, "MLINESTYLE")) return -3;
  return kv_dxfi_get_mlstyle(file, record, code, value) == 0 ? TABLE_MLSTYLE : -3;
}

extern "C" {

int32_t kv_dxfi_get_mlstyle(FILE* file, mlstyle_tbl* record, int32_t* code, char* value) {
  if (!record) return -1;
  MlstyleReading reading(*record);
  // There is no entity behind a style, hence the null record. Codes such as 5, 6 and 62 are the
  // style's own here and have to reach the reading object rather than be taken as common groups.
  return kv::dxf::readEntityGroups(
      file, nullptr, code, value, [&](int32_t c, const char* v) { reading.read(c, v); },
      kv::dxf::takesNoCommonGroup);
}

int32_t kv_dxfi_find_objects_section(FILE* file, int32_t from_here) {
  return kv::dxf::findSection(file, from_here, "OBJECTS", false);
}

void kv_dxfi_read_objects_section(FILE* file, data_area* database) {
  list_hdr* styles = database ? kv_get_data_list(database, TABLE_MLSTYLE) : nullptr;
  if (!styles || kv_dxfi_find_objects_section(file, 0) != 0) return;
  // Makes the first kv_dxfi_get_object read a pair for itself; later rounds start from the group 0
  // that the round before left.
  int32_t code = -1;
  char value[kv::dxf::kValueSize] = "";
  // Only a section that begins with a multi-line style is read.
  for (bool first = true;; first = false) {
    // Each round creates a style before knowing whether an object will fill it. It then either
    // goes to the list, where appendOwned frees it if the list refuses it, or is purged below.
    mlstyle_tbl* style = kv_create_mlstyle_tbl("NONAME");
    if (!style) return;
    if (kv_dxfi_get_object(file, style, &code, value) == TABLE_MLSTYLE) {
      kv::dxf::appendOwned(styles, style, TABLE_MLSTYLE);
    } else {
      kv_purge_mlstyle_tbl(style);
      if (first || !skipObject(file, &code, value)) return;
    }
    // Tested after either branch, since both leave the name of what comes next in value.
    if (kv::dxf::startsWith(value, "ENDSEC") || kv::dxf::startsWith(value, "EOF")) return;
  }
}

}  // extern "C"
