// The standard named dash patterns every drawing of the program carries. A
// line type the drawing has already keeps its own definition.

#include "database/drawing/table_append.h"
#include "database/kvdata.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

struct Pattern {
  const char* name;
  const char* description;
  std::initializer_list<double> dashes;
};

const Pattern kPatterns[] = {
    {"BORDER", "Border", {0.5, -0.25, 0.5, -0.25, 0.0, -0.25}},
    {"BORDER2", "Border 2", {0.25, -0.125, 0.25, -0.125, 0.0, -0.125}},
    {"BORDERX2", "Border X2", {1.0, -0.5, 1.0, -0.5, 0.0, -0.5}},
    {"CENTER", "Center", {1.25, -0.25, 0.25, -0.25}},
    {"CENTER2", "Center 2", {0.75, -0.125, 0.125, -0.125}},
    {"CENTERX2", "Center X2", {2.5, -0.5, 0.5, -0.5}},
    {"DASHDOT", "DashDot", {0.5, -0.25, 0.0, -0.25}},
    {"DASHDOT2", "DashDot 2", {0.25, -0.125, 0.0, -0.125}},
    {"DASHDOTX2", "DashDot X2", {1.0, -0.5, 0.0, -0.5}},
    {"DASHED", "Dashed", {0.5, -0.25}},
    {"DASHED2", "Dashed 2", {0.25, -0.125}},
    {"DASHEDX2", "Dashed X2", {1.0, -0.5}},
    {"DOT", "Dot", {0.0, -0.25}},
    {"DOT2", "Dot 2", {0.0, -0.125}},
    {"DOTX2", "Dot X2", {0.0, -0.5}},
    {"HIDDEN", "Hidden", {0.25, -0.125}},
    {"HIDDEN2", "Hidden 2", {0.125, -0.0625}},
    {"HIDDENX2", "Hidden X2", {0.5, -0.25}},
    {"PHANTOM", "Phantom", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
    {"PHANTOM2", "Phantom 2", {0.625, -0.125, 0.125, -0.125, 0.125, -0.125}},
    {"PHANTOMX2", "Phantom X2", {2.5, -0.5, 0.5, -0.5, 0.5, -0.5}},
    {"BYLAYER", "Line defined by layer", {}},
    {"BYBLOCK", "Line defined by block", {}},
};

// The number every call reports, made or not.
constexpr int32_t kStandardLineTypes = 24;

// The names the table held before the standard ones came, found by bytes as the
// table's add finds them: one walk, where the add walks the table for each name.
class HeldNames {
 public:
  explicit HeldNames(const list_hdr* list) {
    for (list_item* item : vorn::items(list))
      if (const auto* record = static_cast<const ltype_tbl*>(item->data))
        names_.emplace_back(record->name, strnlen(record->name, sizeof record->name));
    std::ranges::sort(names_);
  }
  bool contains(const char* name) const { return std::ranges::binary_search(names_, name); }

 private:
  std::vector<std::string_view> names_;
};

// What the table's add does with the record, the list's cursor left where the add
// leaves it: on the record added, or on the head.
void add(data_area* database, const HeldNames& held, ltype_tbl* record) {
  list_hdr* list = database->ltype_list;
  if (!list) return kv_purge_ltype_tbl(record);
  ll_set_list_currpntr(list, LL_HEAD);
  if (held.contains(record->name))
    kv_purge_ltype_tbl(record);
  else
    kv::appendNewTableRecord(*database, record);
}

}  // namespace

extern "C" {

int32_t kv_create_default_line_types(data_area* database) {
  if (!database) return 0;
  ltype_tbl* continuous = kv_create_ltype_tbl("CONTINUOUS");
  if (!continuous) return 0;
  // The standard names differ from each other, so only the names held before count.
  const HeldNames held(database->ltype_list);
  add(database, held, continuous);
  for (const Pattern& pattern : kPatterns) {
    ltype_tbl* record = kv_create_ltype_tbl(pattern.name);
    if (!record) continue;
    kv_strcpy(record->description, sizeof record->description, pattern.description);
    record->dash_count = static_cast<int32_t>(pattern.dashes.size());
    record->pattern_length =
        std::accumulate(pattern.dashes.begin(), pattern.dashes.end(), 0.0,
                        [](double sum, double d) { return sum + std::fabs(d); });
    int32_t i = 0;
    for (double dash : pattern.dashes) record->elements[i++].dash_length = dash;
    add(database, held, record);
  }
  return kStandardLineTypes;
}

}  // extern "C"
