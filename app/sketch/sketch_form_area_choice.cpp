// Which area a menu item works on: the areas whose outline is selected, else one the
// page's area list picks.

#include "app/model/drawable_area.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"

namespace vorn {

TDrawableArea* TSketchForm::ChooseArea(bool clearSelection) {
  TSketchPage* page = CurrentPage();
  if (!page) throw EAreaNotFound();
  TSelection& selection = panel_->CommandSet().Selection();
  const std::vector<TDrawableArea*> areas = selection.AreasOfSelection(page->AreaList);
  if (clearSelection) selection.Clear();
  return areas.size() == 1 ? areas.front() : page->AreaList.SelectArea(ChooseAreaInFrame);
}

}  // namespace vorn
