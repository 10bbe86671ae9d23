#pragma once
// What a sketch window's menu handlers work on: the panel, the sketch and its current
// page, and the window's change counter.

#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"

namespace vorn {

// Every editing handler of the menus counts one change.
inline void CountChange(const TSketchForm& form) {
  if (form.Panel() && form.Panel()->Instance.Block) ++form.Panel()->Instance.Block->ChangeCount;
}

}  // namespace vorn
