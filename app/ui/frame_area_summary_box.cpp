// The area summary box: filled from the current page, lent a line while a text is placed,
// and shown in the free-form mode's colours.

#include "app/ui/frame_area_summary_box.h"

#include <QComboBox>
#include <utility>

#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/ui/area_summary.h"
#include "app/ui/main_form.h"

namespace vorn {
namespace {

// The status bar's panel less a pixel above and below.
constexpr int kBoxHeight = 22;

}  // namespace

FrameAreaSummaryBox::FrameAreaSummaryBox(TMainForm& frame, QWidget& statusPanel)
    : frame_(frame), areaComboBox_(new QComboBox(&statusPanel)) {
  areaComboBox_->setObjectName(QStringLiteral("AreaComboBox"));
  // The summary is only looked at: the keys stay with the sketch window.
  areaComboBox_->setFocusPolicy(Qt::NoFocus);
  areaComboBox_->setToolTip(QStringLiteral("Area Calculations Summary"));
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::TypeWriter);
  areaComboBox_->setFont(fixed);
  areaComboBox_->setGeometry(0, 1, 260, kBoxHeight);
}

void FrameAreaSummaryBox::ShowAreasOf(const TSketchPage* page) {
  // An area closed while its side's label is placed shows once the label is down.
  if (SummaryBoxBusy) {
    missed_ = true;
    return;
  }
  lines_.Fill(areaComboBox_, page ? &page->AreaList : nullptr);
}

void FrameAreaSummaryBox::showLivePage() {
  const TSketchForm* form = frame_.Windows().LiveSketchForm();
  frame_.ShowPage(form ? form->CurrentPage() : nullptr);
}

void FrameAreaSummaryBox::BorrowAreaSummary() {
  SummaryBoxBusy = true;
  const int count = areaComboBox_->count();
  areaComboBox_->addItem(count > 0 ? areaComboBox_->itemText(count - 1) : QString());
}

void FrameAreaSummaryBox::ShowOnBorrowedAreaSummary(const QString& text) {
  const int last = areaComboBox_->count() - 1;
  if (last < 0) return;
  areaComboBox_->setItemText(last, text);
  areaComboBox_->setCurrentIndex(last);
}

void FrameAreaSummaryBox::ReturnAreaSummary() {
  if (areaComboBox_->count() > 0) areaComboBox_->removeItem(areaComboBox_->count() - 1);
  areaComboBox_->setCurrentIndex(areaComboBox_->count() - 1);
  SummaryBoxBusy = false;
  if (std::exchange(missed_, false)) showLivePage();
}

void FrameAreaSummaryBox::ShowFreeFormSummary(bool on) {
  QFont font = areaComboBox_->font();
  font.setBold(on);
  areaComboBox_->setFont(font);
  QPalette colours;
  if (on) {
    colours = areaComboBox_->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
      colours.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
      colours.setColor(role, Qt::yellow);
  }
  areaComboBox_->setPalette(colours);
  // The mode's own line comes or goes.
  showLivePage();
}

}  // namespace vorn
