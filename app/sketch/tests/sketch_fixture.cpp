#include "app/sketch/tests/sketch_fixture.h"

#include "app/model/program_state.h"
#include "app/model/tests/display_double.h"
#include "app/model/windows_text.h"
#include "app/ui/fixed_area_types.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"

namespace vorn {
namespace {

// The labels of an outline's vertices are nodes of the page's text list, not engine
// data: they are taken off the vertices before either goes, as a page does when it closes.
void detachVertexLabels(TDrawableAreaList& areas) {
  for (std::size_t i = 0; i < areas.Count(); ++i) {
    entity* outline = areas.Items(i)->Outline;
    if (!outline || !outline->geometry) continue;
    list_hdr* vertices = static_cast<polyline_ent*>(outline->geometry)->vertices;
    for (list_item* item = vertices ? vertices->head : nullptr; item;
         item = item == vertices->tail ? nullptr : item->next)
      SetVertexLabelNode(static_cast<entity*>(item->data), nullptr);
  }
}

}  // namespace

void SketchFixture::SetUp() {
  SettingsFolder::SetUp();
  ResetDisplayDouble();
  registry = std::make_unique<TVornwinRegistry>();
  VornwinRegistry = registry.get();
  environment = std::make_unique<TEnvironment>();
  EnvironmentObject = environment.get();
  CreateFixedAreaTypes();
  mainForm = std::make_unique<TMainForm>();
  page.DataArea = kv_create_data_area();
  page.Drawing = DisplayDouble();
  DisplayState().dataArea = page.DataArea;
  CurrentDataArea = page.DataArea;
  CurrentDrawing = page.Drawing;
  CurrentTextList = &page.TextList;
  sketch.CurrentPage = &page;
  panel = std::make_unique<TSketchPanel>(nullptr);
  panel->resize(200, 100);
  panel->Instance.Block = std::make_unique<InstanceBlock>();
  panel->Instance.Block->SketchFile = &sketch;
  commands().SetData(&panel->Instance);
  CurrentCursor = {};
  KeyboardMoved = SyntheticMovePending = false;
  NoSnapOnce = true;
  LastMousePos = {-1, -1};
}

void SketchFixture::TearDown() {
  panel.reset();
  detachVertexLabels(page.AreaList);
  page.TextList.Clear();
  kv_purge_data_area(page.DataArea);
  CurrentDataArea = nullptr;
  CurrentDrawing = nullptr;
  CurrentTextList = nullptr;
  mainForm.reset();
  FreeFixedAreaTypes();
  EnvironmentObject = nullptr;
  VornwinRegistry = nullptr;
  registry.reset();
  SettingsFolder::TearDown();
}

}  // namespace vorn
