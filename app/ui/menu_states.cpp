// The frame's menu states that follow the active sketch window: its page lists and the
// page indicator.

#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/area_summary.h"
#include "app/ui/main_form.h"

#include <QMenu>
#include <algorithm>

namespace vorn {

void TMainForm::UpdateMenuItems() {
  TSketchForm* form = GetActiveSketchForm();
  TSketchPanel* panel = form ? form->Panel : nullptr;
  const TSketchFile* sketch =
      panel && panel->Instance.Block ? panel->Instance.Block->SketchFile : nullptr;
  if (sketch) {
    if (form->Pages3 && form->Pages3->title() == QStringLiteral("&Page(s)"))
      panel->FillPageMenu(form->Pages3);
    if (form->Pages1) panel->FillPageMenu(form->Pages1);
    const std::vector<TSketchPage*> pages = sketch->Pages();
    const auto current = std::find(pages.begin(), pages.end(), sketch->CurrentPage);
    FillAreaComboBox(AreaComboBox, current != pages.end() ? &(*current)->AreaList : nullptr);
    ShowPageIndicator(current != pages.end() ? static_cast<int>(current - pages.begin()) : 255);
  } else if (SketchForms().empty()) {
    FillAreaComboBox(AreaComboBox, nullptr);
    ShowPageIndicator(255);
  }
}

}  // namespace vorn
