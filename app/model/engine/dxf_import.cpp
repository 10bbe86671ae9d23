// Reading a DXF file into a page's drawing through the engine's DXF reader.

#include "app/model/dxf_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/model/entity_extents.h"
#include "app/model/entity_records.h"
#include "app/model/entity_tables.h"
#include "app/model/list_walk.h"
#include "app/model/entity_transforms.h"
#include "app/model/vertex_forms.h"
#include "database/kvdxf.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// kv_update_entity_list's operation that takes an entity out of the drawing and frees it.
constexpr std::int32_t kRemoveEntity = 2;
// The reader's kind of a header variable held in an integer group.
constexpr std::int32_t kIntegerVariable = 2;

constexpr double kInchesPerMetre = 1000 / 25.4;
constexpr double kInchesPerSurveyFoot = 1200.0 / 3937 * kInchesPerMetre;

// The length in inches of each unit the drawing header's $INSUNITS can declare, by its
// code; 0 declares no unit.
constexpr std::array<double, 25> kInchesPerDeclaredUnit = {
    1,                                        // unitless
    1,                                        // inches
    12,                                       // feet
    63360,                                    // miles
    kInchesPerMetre / 1000,                   // millimetres
    kInchesPerMetre / 100,                    // centimetres
    kInchesPerMetre,                          // metres
    kInchesPerMetre * 1000,                   // kilometres
    1e-6,                                     // microinches
    1e-3,                                     // mils
    36,                                       // yards
    kInchesPerMetre * 1e-10,                  // angstroms
    kInchesPerMetre * 1e-9,                   // nanometres
    kInchesPerMetre * 1e-6,                   // microns
    kInchesPerMetre / 10,                     // decimetres
    kInchesPerMetre * 10,                     // decametres
    kInchesPerMetre * 100,                    // hectometres
    kInchesPerMetre * 1e9,                    // gigametres
    kInchesPerMetre * 149597870700,           // astronomical units
    kInchesPerMetre * 9460730472580800,       // light years
    kInchesPerMetre * 3.0856775814913673e16,  // parsecs
    kInchesPerSurveyFoot,                     // US survey feet
    kInchesPerSurveyFoot / 12,                // US survey inches
    kInchesPerSurveyFoot * 3,                 // US survey yards
    kInchesPerSurveyFoot * 5280,              // US survey miles
};

// The length in inches of the drawing unit the file's header declares: an inch where it
// declares none, or a code outside the table.
double declaredUnitInInches(FILE* file) {
  if (kv_dxfi_find_header_section(file, 0) != 0) return 1;
  char name[256] = "";
  char text[512] = "";
  std::array<double, KV_DXF_HEADER_REALS> reals{};
  std::int32_t integer = 0, kind = 0, code = -1;
  while (kv_dxfi_getnxt_header_var(file, name, text, &integer, reals.data(), &kind, &code) > 0) {
    if (std::strcmp(name, "$INSUNITS") != 0 || kind != kIntegerVariable) continue;
    const bool known = integer >= 0 && integer < static_cast<int>(kInchesPerDeclaredUnit.size());
    return known ? kInchesPerDeclaredUnit[static_cast<std::size_t>(integer)] : 1;
  }
  return 1;
}

// The reader puts each block's second name (DXF group 3) where the program keeps an icon's
// anchor code and transparency flag, which would make a block of a short name opaque. A
// drawing's block is no icon: its inserts draw what it holds and blank nothing.
void takeBlocksAsDrawn(const data_area* area) {
  for (list_item* item : ListItems(area->blocks)) {
    auto* block = static_cast<block_ent*>(item->data);
    if (!block || OnIconLayer(item)) continue;
    std::memset(block->alt_name, 0, sizeof block->alt_name);
    block->alt_name[kBlockTransparencyByte] = 1;
  }
}

// The entities whose figures, scaled to feet, pass what a number holds: their boxes, which
// take in every point, radius, height and scale of them, are no numbers. None of them can
// be drawn or stored; they are left out, and the user is told how many.
void leaveOutOverflowed(data_area* area) {
  RecomputeEntityBoundaries(EntitiesOf(area));
  std::vector<entity*> overflowed;
  for (list_item* item : ListItems(EntitiesOf(area))) {
    auto* record = static_cast<entity*>(item->data);
    if (record && !std::all_of(std::begin(record->bdry), std::end(record->bdry),
                               [](double figure) { return std::isfinite(figure); }))
      overflowed.push_back(record);
  }
  if (overflowed.empty()) return;
  for (entity* record : overflowed) kv_update_entity_list(area, kRemoveEntity, record);
  const std::string text = std::to_string(overflowed.size()) +
                           (overflowed.size() == 1 ? " entity" : " entities") +
                           " of the drawing reach farther, in feet, than a number holds; "
                           "the drawing is opened without them.";
  MessageBoxA(nullptr, text.c_str(), "Import DXF", MB_OK | MB_ICONWARNING);
}

}  // namespace

int ImportDxfFile(const std::string& fileName, data_area* area) {
  FILE* file = kv_dxf_open(fileName.c_str(), 0);
  if (!file) return DXF_NOTHING_READ;
  const int result = kv_dxfi_load_dxf_file(file, area);
  const double unit = declaredUnitInInches(file);
  kv_dxf_close(file);
  ExpandVertexForms(area);
  takeBlocksAsDrawn(area);
  // A file whose header declares its unit comes in inches first.
  if (unit != 1) ScaleEntityListBy(EntitiesOf(area), unit);
  // Drawings come in unit 5 and sketches measure in unit 4.
  ScaleEntityList(EntitiesOf(area), 5, 4);
  leaveOutOverflowed(area);
  return result;
}

}  // namespace vorn
