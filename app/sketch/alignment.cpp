// Arming and ending the alignment guides for a figure command.

#include "app/sketch/alignment.h"

#include "app/model/sketch_page.h"
#include "app/sketch/dc_command_processor.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/sketch_panel.h"

namespace vorn {

void ArmAlignment(TDCCommandProcessor& command) {
  TSketchPanel* panel = command.Panel();
  TSketchPage* page = command.CurrentPage();
  if (panel && page) panel->GeoSnap().Activate(command.SketchDC(), &page->AreaList);
}

void EndAlignment(TDCCommandProcessor& command) {
  if (TSketchPanel* panel = command.Panel()) panel->GeoSnap().Deactivate();
}

}  // namespace vorn
