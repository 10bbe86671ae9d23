// Edit, Reopen Closed Area of the sketch window.

#include "app/model/area_code_table.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "platform/win/message_box.h"

namespace vorn {

// Delete with nothing selected comes here too.
void TSketchForm::ReopenClosedArea1Click() {
  // The target may be another window, so all that follows goes through form and not through this.
  TSketchForm* form = TargetForm();
  TSketchPanel* panel = form->Panel();
  if (!panel) return;
  TCommandSet& set = panel->CommandSet();
  TDrawableArea* area = nullptr;
  bool noneToReopen = false;
  try {
    // Three outcomes: an exception when there is nothing to choose from, null when no area was
    // chosen, or the area.
    area = form->ChooseArea(true);
  } catch (const EAreaNotFound&) {
    noneToReopen = true;
  } catch (const ENoClosedAreasFound&) {
    noneToReopen = true;
  }
  if (noneToReopen) {
    MessageBoxA(panel->hwnd(), "No available areas to reopen.", "Reopen Closed Area",
                MB_OK | MB_ICONINFORMATION);
    return;
  }
  // No choice is no error: the command ends and the pointer returns without a message.
  if (!area) {
    set.Terminate();
    form->GotoLastValidPoint();
    return;
  }
  const std::string question = "Do you wish to reopen area " + area->AreaName + "?";
  if (MessageBoxA(panel->hwnd(), question.c_str(), "Reopen Closed Area", MB_YESNO) != IDYES) {
    set.Terminate();
    return;
  }
  // The category is read before the polyline command takes the area over, and a site area switches
  // the survey menus on for the drawing that follows.
  if (AreaInCategory(area, kSiteCategory)) form->EnableSurveyMenus();
  if (TPolylineCommand* polyline = set.GetPolyline()) polyline->ReopenClosedPolygon(area);
}

}  // namespace vorn
