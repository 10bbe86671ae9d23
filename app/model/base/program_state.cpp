// The program-wide current values of the sketch model: data area, drawing and texts.

#include "app/model/program_state.h"

namespace vorn {
namespace {

data_area* currentDataArea = nullptr;
scrn_glb* currentDrawing = nullptr;
TTextList* currentTextList = nullptr;

}  // namespace

data_area* CurrentDataArea() { return currentDataArea; }
scrn_glb* CurrentDrawing() { return currentDrawing; }
TTextList* CurrentTextList() { return currentTextList; }

void SetCurrentPageValues(data_area* area, scrn_glb* drawing, TTextList* texts) {
  currentDataArea = area;
  currentDrawing = drawing;
  currentTextList = texts;
}

}  // namespace vorn
