// Draw, Define Area and the polylines: a new area whose outline is drawn at once.

#include <utility>

#include <QMdiSubWindow>
#include <QPointer>

#include "app/model/area_code_table.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "platform/stream/filer.h"

namespace vorn {
namespace {

// "Clone First Floor (GLA1) As:"; an area whose code the table lacks shows its own code.
std::string cloneCaption(const TArea& area) {
  const TDDA* definition =
      area.State.DDAList ? FindAreaType(*area.State.DDAList, area.AreaType) : nullptr;
  return "Clone " + area.AreaName + " (" + (definition ? definition->Name() : area.AreaType) +
         ") As:";
}

}  // namespace

void TSketchForm::DefineArea1Click(bool siteRow, const TArea* clone) {
  // The box runs a loop of its own, in which a forms program may end the program and
  // with it this window: nothing of the window is touched then.
  const QPointer<QMdiSubWindow> window = window_;
  const bool onScreen = window_ != nullptr;
  const std::optional<AreaDefinitionChoice> choice = Frame::Dialogs().ChooseAreaDefinitionInStyle(
      siteRow, clone ? cloneCaption(*clone) : std::string());
  if (onScreen && !window) return;
  TSketchPage* page = CurrentPage();
  if (!choice || !panel_ || !page) return;
  const TDDA& definition = *choice->Definition;
  const std::string name = vstream::cutToCharacters(
      choice->NameTabActive ? choice->TypedName : definition.AreaName, kAreaNameLength);
  TCommandSet& commands = panel_->CommandSet();
  if (!commands.ActiveCommand()) commands.Selection().Clear();
  if (!page->AreaList.AddArea(name, definition.Name(), static_cast<std::uint8_t>(choice->PosNeg),
                              "", nullptr, definition.Multiplier))
    return;
  Frame::Status().DisableLineTools();
  if (State().DDAList && State().DDAList->IsInCategory(kSiteCategory, definition))
    EnableSurveyMenus();
  if (std::exchange(firstAreaPending_, false) && !HasEntities(page->DataArea)) CenterCursor1Click();
  if (State().EnvironmentObject->FreeFormMode) FreeFormOn1Click();
  OpenPolyline1Click();
}

void TSketchForm::OpenPolyline1Click() {
  Handled("TSketchForm.OpenPolyline1Click", [&] {
    TSketchPanel* panel = panel_;
    TSketchPage* page = CurrentPage();
    if (!panel || !page) return;
    State().EnvironmentObject->ClosePolylines =
        page->AreaList.CurrentArea &&
        State().VornwinRegistry->Boolean(setting::cad::DrawPolylinesClosed);
    if (TPolylineCommand* polyline = panel->CommandSet().GetPolyline()) polyline->StartPolyline();
  });
}

}  // namespace vorn
