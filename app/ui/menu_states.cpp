// The frame's menu states that follow the active sketch window: the file commands, its
// page lists, and the area summary and the Filter button, which also follow what its
// sketch announces.

#include "app/model/sketch_file.h"
#include "app/model/window_instance.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/main_form.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace vorn {

void TMainForm::sketchChanged(const TSketchFile& sketch, SketchChange change) {
  if (change == SketchChange::Scale || change == SketchChange::AreaLabels) return;
  const TSketchForm* form = windows_->LiveSketchForm();
  const InstanceBlock* block = form ? form->Block() : nullptr;
  if (block && block->SketchFile == &sketch) ShowPage(sketch.CurrentPage);
}

void TMainForm::ShowPage(const TSketchPage* page) {
  areaSummary_->ShowAreasOf(page);
  filterButton_->setChecked(page && page->FilterActive());
}

void TMainForm::mnuUpdateMenuClick() {
  TSketchForm* form = windows_->LiveSketchForm();
  if (form && form->Panel() && form->Menus().Pages3() &&
      form->Menus().Pages3()->title() == QStringLiteral("&Page(s)"))
    form->Panel()->FillPageMenu(form->Menus().Pages3());
}

void TMainForm::Assign(TSketchForm& form) {
  if (form.Panel() && form.Menus().Pages1()) form.Panel()->FillPageMenu(form.Menus().Pages1());
}

void TMainForm::EnableFileCommands() {
  for (QAction* item : sketchOnlyItems_)
    item->setVisible(!item->property(kSwitchedOffByMacro).toBool());
  for (QAction* item : sketchOnlyCommands_) item->setEnabled(true);
}

void TMainForm::DisableFileCommands() {
  for (QAction* item : sketchOnlyItems_) item->setVisible(false);
  for (QAction* item : sketchOnlyCommands_) item->setEnabled(false);
}

}  // namespace vorn
