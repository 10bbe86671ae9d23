// The model's view of the active sketch window: its instance and a redraw.

#include "app/model/sketch_window.h"

#include "app/model/sketch_file.h"

namespace vorn {
namespace {

SketchWindow* activeWindow = nullptr;

}  // namespace

SketchWindow::~SketchWindow() {
  if (activeWindow == this) activeWindow = nullptr;
}

SketchWindow* ActiveSketchWindow() { return activeWindow; }

void SetActiveSketchWindow(SketchWindow* window) { activeWindow = window; }

TSketchFile* ActiveSketch() {
  WindowInstance* instance = activeWindow ? activeWindow->Instance() : nullptr;
  return instance && instance->Block ? instance->Block->SketchFile : nullptr;
}

std::int32_t ActiveSketchUnit() {
  const TSketchFile* sketch = ActiveSketch();
  return sketch ? sketch->Measurement : kUnitFeet;
}

}  // namespace vorn
