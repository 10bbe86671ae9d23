#pragma once
// What the survey dialogs ask of the sketch window they type calls into: the areas of
// its current page, whether its outline has its point of beginning, the call applied to
// the drawing, the call edits of its polyline command, Goto Corner and its menu
// shortcuts. The sketch window (app/sketch) implements it; the dialogs reach the active
// one through the model's active window.

#include <cstdint>

#include "app/model/survey_call.h"

namespace vorn {

class TDrawableArea;
class TDrawableAreaList;

class SurveySketch {
 public:
  // The current page's areas, or none.
  virtual TDrawableAreaList* SurveyAreaList() = 0;
  // The current command has a started outline (the pen is down).
  virtual bool OutlineStarted() = 0;
  // Draws the call from the outline's last vertex; `closesTract` then closes the area.
  virtual void ApplySurveyCall(const SurveyCall& call, bool closesTract) = 0;
  // Call n (from 1) of the current site-plan area; false when nothing was changed.
  virtual bool EditCall(std::int16_t n, SurveyCall& call) = 0;
  virtual bool InsertCall(std::int16_t n, SurveyCall& call) = 0;
  virtual bool DeleteCall(std::int16_t n) = 0;
  virtual void GotoCorner1Click() = 0;
  // The one-letter menu shortcuts go while a dialog takes typed letters.
  virtual void ClearShortCuts() = 0;
  virtual void RestoreShortCuts() = 0;
  // The check mark of "&Abbreviate Calls".
  virtual void CheckAbbreviateCalls(bool checked) = 0;

 protected:
  SurveySketch() = default;
  ~SurveySketch() = default;
};

// The active sketch window, or none.
SurveySketch* ActiveSurveySketch();
// The current area of the active sketch window's page, or none.
TDrawableArea* CurrentSurveyArea();

}  // namespace vorn
