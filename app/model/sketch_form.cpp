#include "app/model/sketch_form.h"

namespace vorn {
namespace {

TSketchForm* activeForm = nullptr;

}  // namespace

TSketchForm::~TSketchForm() {
  if (activeForm == this) activeForm = nullptr;
}

void TSketchForm::Activate() { activeForm = this; }

TSketchForm* GetActiveSketchForm() { return activeForm; }

}  // namespace vorn
