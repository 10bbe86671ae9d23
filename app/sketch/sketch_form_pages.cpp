// The pages of a sketch as the sketch window shows and changes them: a page change, the
// pages fitted to the window by page width or whole page, and add, insert and delete. A
// sketch never stays without a page, nor gets more than a file can hold. The sizes of
// the current page's areas.

#include <QMdiSubWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "app/model/drawable_area.h"
#include "app/model/drawable_page.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_store.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/selection.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "display/kvviewport.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

constexpr int kFitMargin = 6;

}  // namespace

void TSketchForm::PageChanged() {
  Handled("Sktchfrm.TSketchForm.PageChanged", [&] {
    const InstanceBlock* block = Block();
    if (!block) return;
    UpdateCaption(block->InstanceFileName.empty() ? FFileName : block->InstanceFileName);
    CurrentPageScope::MakeCurrent(CurrentPage());
    RefreshScreen2Click();
    Frame::Status().UpdateMenuItems();
  });
}

void TSketchForm::FitPagesToWindow() {
  TSketchPanel* panel = panel_;
  TSketchFile* sketch = sketchFile();
  if (!panel || !sketch) return;
  if (window_) window_->widget()->setProperty("scrollY", 0);
  for (TSketchPage* page : sketch->Pages())
    LayoutPanel(*page, *panel, Frame::Windows().GetDrawAreaWidth(), page->PageWidth,
                page->PageHeight, Frame::Windows().GetDrawAreaHeight(), kFitMargin);
  if (sketch->CurrentPage && sketch->CurrentPage->ScreenContext)
    kv_resize_vports(sketch->CurrentPage->ScreenContext, panel->width(), panel->height());
  if (panel->isHidden()) {
    panel->show();
    panel->setFocus();
  }
}

void TSketchForm::FitCurrentPage() {
  const TSketchFile* sketch = sketchFile();
  if (sketch && sketch->StaticSketch)
    WholePage1Click();
  else
    PageWidth1Click();
}

void TSketchForm::PageWidth1Click() { TargetForm()->fitPages(false); }

void TSketchForm::WholePage1Click() { TargetForm()->fitPages(true); }

void TSketchForm::fitPages(bool wholePage) {
  menus_.Check("PageWidth1", !wholePage);
  menus_.Check("WholePage1", wholePage);
  if (TSketchFile* sketch = sketchFile()) sketch->StaticSketch = wholePage ? 1 : 0;
  if (State().VornwinRegistry)
    State().VornwinRegistry->SetBoolean(setting::cad::StaticSketch, wholePage);
  FitPagesToWindow();
}

void TSketchForm::Add1Click() { TargetForm()->addPage(false); }

void TSketchForm::Insert1Click() { TargetForm()->addPage(true); }

void TSketchForm::addPage(bool beforeCurrent) {
  TSketchPanel* panel = panel_;
  TSketchFile* sketch =
      panel && panel->Instance.Block ? panel->Instance.Block->SketchFile : nullptr;
  if (!sketch) return;
  if (sketch->Count >= kMaximumPages) {
    MessageBoxA(nullptr, MaximumPagesText().c_str(), beforeCurrent ? "Insert Page" : "Add Page",
                MB_OK | MB_ICONERROR);
    return;
  }
  if (!panel->CommandSet().ActiveCommand()) panel->CommandSet().Selection().Clear();
  if (sketch->CurrentPage) sketch->CurrentPage->AreaList.DropAreasWithoutOutline();
  auto* page = new TSketchPage(sketch, panel->hwnd(), nullptr);
  if (beforeCurrent)
    sketch->InsertBefore(sketch->Find(sketch->CurrentPage), page);
  else
    sketch->Append(page);
  sketch->SetCurrentPage(page);
  PageChanged();
  FitCurrentPage();
  Frame::Status().UpdateMenuItems();
}

void TSketchForm::Delete1Click() {
  TSketchForm* form = TargetForm();
  TSketchPanel* panel = form->Panel();
  InstanceBlock* block = panel ? panel->Instance.Block.get() : nullptr;
  TSketchFile* sketch = block ? block->SketchFile : nullptr;
  if (!sketch || !sketch->CurrentPage) return;
  const std::vector<TSketchPage*> pages = sketch->Pages();
  const auto number =
      std::find(pages.begin(), pages.end(), sketch->CurrentPage) - pages.begin() + 1;
  const std::string question = "Do you wish to delete page " + std::to_string(number) + "?";
  if (MessageBoxA(nullptr, question.c_str(), "Delete Page", MB_YESNO) == IDYES) {
    // The selected areas go with the page.
    panel->CommandSet().Selection().Clear();
    sketch->Delete(sketch->Find(sketch->CurrentPage));
    sketch->SetCurrentPage(sketch->Tail ? static_cast<TSketchPage*>(sketch->Tail->Data) : nullptr);
    if (sketch->CurrentPage)
      form->PageChanged();
    else
      form->addPage(false);
  }
  ++block->ChangeCount;
  form->FitCurrentPage();
  Frame::Status().UpdateMenuItems();
}

void TSketchForm::RecalcAreaSizes() {
  TSketchPanel* panel = panel_;
  TSketchFile* sketch =
      panel && panel->Instance.Block ? panel->Instance.Block->SketchFile : nullptr;
  if (!sketch || !sketch->CurrentPage) return;
  for (TDrawableArea* area : sketch->CurrentPage->AreaList.Areas()) area->CalcSize();
}

}  // namespace vorn
