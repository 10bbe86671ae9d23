// The areas a sketch brought with codes the table did not know.

#include "app/ui/unrecognised_areas.h"

#include <QMdiSubWindow>
#include <cstdint>
#include <string>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/area_not_found_dialog.h"
#include "database/kventity.h"
#include "platform/stream/filer.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Settles the areas of the current page that are flagged as having had their code replaced. Each
// one either gets its replaced code back, which also goes to the area code table, or is put to the
// user through a dialog and, on request, the caller's chooser. The flag and the kept code are
// cleared after each area, so a second run finds nothing left to settle. The sketch is marked as
// modified only if at least one area was handled.
constexpr std::size_t kNonCalculatedCategory = 8;
constexpr std::int32_t kHighlightColor = 1;
constexpr std::size_t kNameLength = 20;

// Null when there is no table or it has fewer than nine categories, since index 8 has to exist.
// The table keeps ownership of the result.
const TDDA* nonCalculated() {
  return Program().DDAList && Program().DDAList->Categories.size() > kNonCalculatedCategory
             ? Program().DDAList->Categories[kNonCalculatedCategory].get()
             : nullptr;
}

// The user's choice for the area, asked with its outline in red.
void askForCode(TSketchForm& form, TDrawableAreaList& areas, TDrawableArea& area,
                const AreaCodeChooser& chooseCode) {
  entity* outline = area.Outline;
  const std::int32_t ownColor = outline ? outline->color : 0;
  // The highlight is written into the outline entity itself, so the entity's own colour has to be
  // put back before this function ends.
  if (outline) outline->color = kHighlightColor;
  form.RefreshScreen2Click();
  TDDANotFoundDialog dialog(form.Window());
  dialog.SetAreaName(area.AreaName);
  const TDDA* definition = nonCalculated();
  std::string name = area.AreaName;
  std::uint8_t sign = area.PosNeg;
  // Only IDNO leads to the chooser. Any other answer, a cancelled chooser or a choice without a
  // definition keeps the defaults set above: the non-calculated category with the area's own name
  // and sign.
  if (dialog.exec() == IDNO) {
    if (const std::optional<AreaDefinitionChoice> choice = chooseCode(area);
        choice && choice->Definition) {
      definition = choice->Definition;
      name = vstream::cutToCharacters(choice->TypedName, kNameLength);
      // Any sign other than 0 is stored as 1, so a 2 becomes 1.
      sign = std::uint8_t(choice->PosNeg == 0 ? 0 : 1);
    }
  }
  // Without a definition the area keeps its present type.
  areas.RenameArea(area, name, definition ? definition->Name() : area.AreaType, sign);
  if (outline) outline->color = ownColor;
}

}  // namespace

void ResolveUnrecognisedAreas(TSketchForm& form, const AreaCodeChooser& chooseCode) {
  InstanceBlock* block = form.Block();
  TSketchPage* page = block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
  if (!page) return;
  const bool autoAdd = Program().VornwinRegistry->Boolean(setting::v2::AutoAddAreas);
  bool changed = false;
  for (TDrawableArea* area : page->AreaList.Areas()) {
    if (!area->CodeReplaced) continue;
    // With the setting on but no table loaded, the user is asked instead.
    if (autoAdd && Program().DDAList) {
      page->AreaList.RenameArea(*area, area->AreaName, area->ReplacedCode, area->PosNeg);
      Program().DDAList->AutoAddArea(area->ReplacedCode, area->AreaName, area->AreaDescription);
    } else {
      askForCode(form, page->AreaList, *area, chooseCode);
    }
    // Cleared only now, because the automatic branch reads the replaced code twice.
    area->CodeReplaced = 0;
    area->ReplacedCode.clear();
    changed = true;
  }
  if (!changed) return;
  if (!form.IsModified()) form.SetModified(true);
  // The last outline got its own colour back without a redraw, so this one takes the highlight off
  // the screen.
  form.RefreshScreen2Click();
}

}  // namespace vorn
