// The model's view of the active sketch window: its instance and a redraw.

#include "app/model/sketch_window.h"

#include <utility>

#include "app/model/sketch_file.h"

namespace vorn {
namespace {

SketchWindow* activeWindow = nullptr;
const TSketchFile* describedSketch = nullptr;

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
  const TSketchFile* sketch = describedSketch ? describedSketch : ActiveSketch();
  return sketch ? sketch->Measurement : kUnitFeet;
}

SketchUnitScope::SketchUnitScope(const TSketchFile& sketch)
    : previous_(std::exchange(describedSketch, &sketch)) {}

SketchUnitScope::~SketchUnitScope() { describedSketch = previous_; }

}  // namespace vorn
