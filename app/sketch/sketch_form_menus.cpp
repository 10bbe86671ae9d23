// The sketch window's menu states that follow the work: the one-letter shortcuts,
// which a dialog or command typing letters takes away for a while, and the survey
// items that need a site-plan area.

#include "app/sketch/sketch_form.h"

namespace vorn {

void TSketchForm::ClearShortCuts() { menus_.ClearLetterShortcuts(); }

void TSketchForm::RestoreShortCuts() { menus_.RestoreLetterShortcuts(); }

void TSketchForm::EnableSurveyMenus() {
  menus_.Enable("SetPOB1", true);
  menus_.Enable("CloseWithError1", true);
  menus_.Enable("ReverseCalls1", false);
}

void TSketchForm::DisableSurveyMenus() {
  for (const char* name : {"SetPOB1", "ReverseCalls1", "CloseWithError1"})
    menus_.Enable(name, false);
}

}  // namespace vorn
