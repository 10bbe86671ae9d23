/*
 * Keeps one unowned pointer to the active form for the whole program and reads the measurement
 * unit through it.
 */
#include "app/model/sketch_form.h"

#include "app/model/sketch_file.h"

namespace vorn {
namespace {

TSketchForm* activeForm = nullptr;

}  // namespace

TSketchForm::~TSketchForm() {
  if (activeForm == this) activeForm = nullptr;
}

void TSketchForm::Activate() { activeForm = this; }

TSketchForm* GetActiveSketchForm() { return activeForm; }

std::int32_t ActiveSketchUnit() {
  const InstanceBlock* block = activeForm && activeForm->Panel ? activeForm->Panel->Instance.Block.get() : nullptr;
  // Feet is the answer when any link from form to sketch is null.
  return block && block->SketchFile ? block->SketchFile->Measurement : kUnitFeet;
}

}  // namespace vorn
