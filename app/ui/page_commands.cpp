// The frame's page commands: the page indicator's "<" and ">" buttons, the page items
// and the choice of a page for a building sketch or a survey.

#include <algorithm>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/ui/main_form.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// The index of the sketch's current page among its pages.
std::int16_t currentIndex(const TSketchFile& sketch) {
  const std::vector<TSketchPage*> pages = sketch.Pages();
  // Positions count from 0; a current page missing from the list gives the page count itself.
  return static_cast<std::int16_t>(std::find(pages.begin(), pages.end(), sketch.CurrentPage) -
                                   pages.begin());
}

// Null when the form, its panel or the instance's block is missing, so callers need to test one
// pointer before using the form and panel too.
TSketchFile* sketchOf(const TSketchForm* form) {
  return form && form->Panel() && form->Panel()->Instance.Block
             ? form->Panel()->Instance.Block->SketchFile
             : nullptr;
}

}  // namespace

void TMainForm::sbPageLeftClick() { stepPage(-1); }

void TMainForm::sbPageRightClick() { stepPage(1); }

void TMainForm::stepPage(int step) {
  TSketchForm* form = GetActiveSketchForm();
  const TSketchFile* sketch = sketchOf(form);
  if (!sketch) return;
  const std::int16_t index = currentIndex(*sketch);
  const auto count = static_cast<std::int16_t>(sketch->Pages().size());
  // The first page has nothing before it, so "<" offers to insert a page there instead of moving.
  if (step < 0 && index == 0) {
    if (MessageBoxA(Handle(), "Do you wish to insert a page?", "Query", MB_YESNO) == IDYES)
      form->Insert1Click();
  } else if (step > 0 && index == count - 1) {
    // With three pages, index 2 equals count - 1 and ">" offers to add one; from index 1 it moves
    // on to index 2.
    if (MessageBoxA(Handle(), "Do you wish to add a page?", "Query", MB_YESNO) == IDYES)
      form->Add1Click();
  } else if (form->Panel()->GotoPage(static_cast<std::int16_t>(index + step))) {
    // Reached after GotoPage reports success, so a refused move leaves the indicator on the old
    // page.
    statusLine_->ShowPageIndicator(index + step);
  }
}

void TMainForm::PageMenuItemClick(QObject* sender) {
  if (TSketchForm* form = GetActiveSketchForm(); form && form->Panel())
    form->Panel()->PageMenuItemClick(sender);
}

void TMainForm::SelectPageAndDefineArea(bool survey, bool force) {
  Handled("Virovir.TMainForm.SelectPageAndDefineArea", [&] {
    TSketchForm* form = GetActiveSketchForm();
    TSketchFile* sketch = sketchOf(form);
    if (!sketch) return;
    // The call below takes all three flags, but chosen is the one read afterwards.
    bool noBuildingArea = false;
    bool noSiteArea = false;
    bool chosen = false;
    if (TSketchPage* page = sketch->FindPageForKind(survey, noBuildingArea, noSiteArea, chosen)) {
      // The list is fetched after the search, so that a page added by it is counted in the index.
      const std::vector<TSketchPage*> pages = sketch->Pages();
      const auto index =
          static_cast<std::int16_t>(std::find(pages.begin(), pages.end(), page) - pages.begin());
      // A page added for the kind joins the page lists first.
      statusLine_->UpdateMenuItems();
      if (form->Panel()->GotoPage(index)) statusLine_->ShowPageIndicator(index);
    }
    // With force the dialog opens even if no page was found; otherwise a page must have been
    // chosen and the setting be on, and the registry is tested before it is read.
    if (force || (chosen && Program().VornwinRegistry &&
                  Program().VornwinRegistry->Boolean(setting::cad::ShowDefineAreaDialogOnStartup)))
      form->DefineArea1Click(survey);
  });
}

}  // namespace vorn
