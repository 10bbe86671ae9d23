#pragma once
// What a sketch window's menu handlers work on: its window instance's block and the
// current page of its sketch, none before the panel is bound.

#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"

namespace vorn {

inline InstanceBlock* InstanceBlockOf(const TSketchForm& form) {
  return form.Panel ? form.Panel->Instance.Block.get() : nullptr;
}

inline TSketchPage* CurrentPageOf(const TSketchForm& form) {
  const InstanceBlock* block = InstanceBlockOf(form);
  return block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
}

// Every editing handler of the menus counts one change.
inline void CountChange(const TSketchForm& form) {
  if (InstanceBlock* block = InstanceBlockOf(form)) ++block->ChangeCount;
}

}  // namespace vorn
