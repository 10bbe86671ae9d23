// Setting the current drawing's pen from the definition of an area about to be drawn, and
// back to the neutral defaults.

#include "app/sketch/area_pen.h"

#include "app/model/area_code_table.h"
#include "app/model/sketch_file.h"
#include "app/model/program_state.h"
#include "app/model/drawable_area.h"
#include "database/kvdata.h"

namespace vorn {

void SetPenFromDefinition(const TDDA& definition) {
  kv_set_sys_color(CurrentDataArea(), definition.Color);
  kv_set_sys_ltype(CurrentDataArea(), definition.Linestyle.c_str());
  kv_set_sys_tracewid(CurrentDataArea(), definition.GetWidth(ActiveSketchUnit()));
}

void SetPenFromArea(const TDrawableArea& area) {
  if (!area.State.DDAList) return;
  if (const TDDA* definition = FindAreaType(*area.State.DDAList, area.AreaType))
    SetPenFromDefinition(*definition);
}

void ResetPen() {
  kv_set_sys_color(CurrentDataArea(), 256);
  kv_set_sys_ltype(CurrentDataArea(), "CONTINUOUS");
  kv_set_sys_color(CurrentDataArea(), 0);
  kv_set_sys_tracewid(CurrentDataArea(), 0);
}

}  // namespace vorn
