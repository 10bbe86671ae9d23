// The sketch window's file: binding it, the caption built from the file name, the
// current page and its scale, the change counter, and the window's item in the frame's
// window list.

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"

namespace vorn {
namespace {

constexpr const char* kScaleText = "Scale";

}  // namespace

void TSketchForm::SetFileName(const std::string& fileName) {
  if (panel_ && panel_->SetFileName(fileName) == "CLOSEMENOW!") {
    FFileName = "CLOSEMENOW!";
    return;
  }
  if (!State().ImportingSketch) SetFileNameAndCaption(fileName);
  if (InstanceBlock* block = Block()) {
    block->RepaintPending = 1;
    FitCurrentPage();
  }
}

void TSketchForm::SetFileNameAndCaption(const std::string& text) {
  FFileName = text;
  UpdateCaption(text);
}

void TSketchForm::UpdateCaption(const std::string& text) {
  if (text.empty()) {
    FFileName = "NONAME" + Frame::Windows().GetWindowNumberText() + ".VN2";
    Frame::Windows().NextWindowNumber();
  }
  const TSketchFile* sketch = sketchFile();
  const TSketchPage* page = sketch ? sketch->CurrentPage : nullptr;
  if (!page) {
    if (window_) window_->setWindowTitle(QString::fromStdString(text));
    return;
  }
  const std::string title = FFileName.empty() ? GetSubjectTitle() : FFileName;
  std::string suffix;
  if (sketch->Measurement == kUnitMetres && SettingOn(State(), setting::cad::MetricOnTitlebar))
    suffix = " (Metric)";
  else if (SettingOn(State(), setting::cad::EngineeringOnTitlebar))
    suffix = " (Engineering)";
  const std::vector<TSketchPage*> pages = sketch->Pages();
  const auto number = std::find(pages.begin(), pages.end(), page) - pages.begin() + 1;
  // A metric page reads as the ratio its paper shows, in whole numbers as printed.
  const std::string scale = sketch->Measurement == kUnitMetres
                                ? std::to_string(std::llround(page->MetricScaleRatio()))
                                : QString::number(page->PrintScale / 12, 'g', 15).toStdString();
  const std::string caption = title + " (" + std::to_string(number) + " of " +
                              std::to_string(pages.size()) + ")  " + kScaleText + " 1:" + scale +
                              suffix;
  if (window_) window_->setWindowTitle(QString::fromStdString(caption));
}

void TSketchForm::sketchChanged(const TSketchFile& sketch, SketchChange change) {
  if (&sketch != sketchFile()) return;
  if (change == SketchChange::AreaLabels) return RefreshScreen2Click();
  // A window not named yet gets its caption with its name.
  if (change == SketchChange::Areas || FFileName.empty()) return;
  UpdateCaption(FFileName);
}

std::string TSketchForm::GetSubjectTitle() const {
  const TSketchFile* sketch = sketchFile();
  if (!sketch) return "<untitled>";
  for (TSubjectInformation::Field field :
       {TSubjectInformation::PropertyAddress, TSubjectInformation::CaseNo,
        TSubjectInformation::FileNo, TSubjectInformation::Borrower})
    if (!sketch->Subject.Fields[field].empty()) return sketch->Subject.Fields[field];
  return "<untitled>";
}

bool TSketchForm::IsModified() const {
  const InstanceBlock* block = Block();
  return block && block->ChangeCount > 0;
}

void TSketchForm::SetModified(bool value) {
  InstanceBlock* block = Block();
  if (!block) return;
  if (!value)
    block->ChangeCount = 0;
  else if (block->ChangeCount == 0)
    block->ChangeCount = 1;
}

void TSketchForm::NameWindowMenuItem(const std::string& caption) {
  TSketchPanel* panel = panel_;
  if (!panel) return;
  if (!panel->WindowMenuItem) {
    panel->WindowMenuItem = new QAction(panel);
    QObject::connect(panel->WindowMenuItem, &QAction::triggered, panel,
                     [this] { FileSelectionClick(); });
  }
  panel->WindowMenuItem->setText(QString::fromStdString(caption));
}

void TSketchForm::FileSelectionClick() {
  if (!window_) return;
  window_->show();
  if (QMdiArea* area = window_->mdiArea()) area->setActiveSubWindow(window_);
  window_->setFocus();
}

}  // namespace vorn
