// The frame's menu states that follow the active sketch window: the file commands, its
// page lists and the page indicator, and the area summary and the Filter button, which
// also follow what its sketch announces.

#include "app/model/sketch_file.h"
#include "app/model/window_instance.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/area_summary.h"
#include "app/ui/main_form.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace vorn {

void TMainForm::UpdateMenuItems() {
  const std::vector<TSketchForm*> open = SketchForms();
  TSketchForm* form = GetActiveSketchForm();
  // A window being closed is no longer the active one.
  if (std::find(open.begin(), open.end(), form) == open.end()) form = nullptr;
  TSketchPanel* panel = form ? form->Panel() : nullptr;
  const TSketchFile* sketch =
      panel && panel->Instance.Block ? panel->Instance.Block->SketchFile : nullptr;
  if (sketch) {
    EnableFileCommands();
    mnuUpdateMenuClick();
    Assign(*form);
    const std::vector<TSketchPage*> pages = sketch->Pages();
    const auto current = std::find(pages.begin(), pages.end(), sketch->CurrentPage);
    showPage(current != pages.end() ? *current : nullptr);
    ShowPageIndicator(current != pages.end() ? static_cast<int>(current - pages.begin()) : 255);
  } else if (open.empty()) {
    DisableFileCommands();
    showPage(nullptr);
    ShowPageIndicator(255);
  }
}

void TMainForm::sketchChanged(const TSketchFile& sketch, SketchChange change) {
  if (change == SketchChange::Scale || change == SketchChange::AreaLabels) return;
  const TSketchForm* form = liveSketchForm();
  const InstanceBlock* block = form ? form->Block() : nullptr;
  if (block && block->SketchFile == &sketch) showPage(sketch.CurrentPage);
}

void TMainForm::showPage(const TSketchPage* page) {
  FillAreaComboBox(AreaComboBox, page ? &page->AreaList : nullptr);
  FilterButton->setChecked(page && page->FilterActive());
}

void TMainForm::mnuUpdateMenuClick() {
  TSketchForm* form = liveSketchForm();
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
