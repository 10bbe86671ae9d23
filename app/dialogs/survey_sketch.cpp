// The active sketch window as the survey dialogs see it.

#include "app/dialogs/survey_sketch.h"

#include "app/model/drawable_area.h"
#include "app/model/sketch_window.h"

namespace vorn {

SurveySketch* ActiveSurveySketch() { return dynamic_cast<SurveySketch*>(ActiveSketchWindow()); }

TDrawableArea* CurrentSurveyArea() {
  SurveySketch* sketch = ActiveSurveySketch();
  TDrawableAreaList* areas = sketch ? sketch->SurveyAreaList() : nullptr;
  return areas ? areas->CurrentArea : nullptr;
}

}  // namespace vorn
