/*
 * Keeps a borrowed pointer to the form activated last and reaches the open sketch and its unit
 * through that form's panel.
 */
#include "app/model/sketch_form.h"

#include "app/model/sketch_file.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

TSketchForm* activeForm = nullptr;

}  // namespace

bool SavedForIntegration = false;

TSketchForm::~TSketchForm() {
  // Freeing a form that is no longer the active one leaves the newer form active.
  if (activeForm == this) activeForm = nullptr;
}

void TSketchForm::Activate() { activeForm = this; }

void TSketchForm::RefreshScreen2Click() {
  if (!Panel) return;
  WindowInstance& instance = Panel->Instance;
  if (instance.Block) instance.Block->RepaintPending = 1;
  if (instance.Window) InvalidateRect(instance.Window, nullptr, FALSE);
}

TSketchForm* GetActiveSketchForm() { return activeForm; }

TSketchFile* ActiveSketch() {
  const InstanceBlock* block = activeForm && activeForm->Panel ? activeForm->Panel->Instance.Block.get() : nullptr;
  return block ? block->SketchFile : nullptr;
}

std::int32_t ActiveSketchUnit() {
  const TSketchFile* sketch = ActiveSketch();
  // Without an active form, panel, block or sketch the answer is feet, code 5.
  return sketch ? sketch->Measurement : kUnitFeet;
}

}  // namespace vorn
