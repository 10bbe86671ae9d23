// The filter dialog: four classes, each visible or hidden.

#include "app/ui/filter_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/sketch_page.h"
#include "database/kvdata.h"

namespace vorn {
namespace {

// Lets the user hide classes of things on a page and stores the choice in the page's filters. A
// filter of 0 means visible; any other value is the number of things of that class when it was
// hidden. SetPage loads the filters into the radio buttons, the two wide buttons only change
// those, and the page is written on OK alone. Captions, filters and counts are matched by index,
// so their order must agree.
constexpr std::array<const char*, TFilterDialog::kClasses> kCaptions = {"Text", "Dimensions",
                                                                        "Icons", "Free Form"};

// Hands out pointers into the page, so the same array serves SetPage for reading and OK for
// writing.
std::array<std::int32_t*, TFilterDialog::kClasses> filtersOf(TSketchPage& page) {
  return {&page.TextFilter, &page.DimensionFilter, &page.IconFilter, &page.FreeFormFilter};
}

}  // namespace

TFilterDialog::TFilterDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Filter");
  auto* groups = new QGridLayout;
  // Runs one step past the classes to add a fifth, disabled group. That one has no caption in
  // kCaptions and no place in Visible or Hidden, so it must leave the loop before they are filled.
  for (std::size_t i = 0; i <= kClasses; ++i) {
    const bool fill = i == kClasses;
    auto* group = new QGroupBox(fill ? "Fill Patterns" : kCaptions[i], this);
    auto* buttons = new QVBoxLayout(group);
    auto* visible = new QRadioButton("Visible", group);
    auto* hidden = new QRadioButton("Hidden", group);
    buttons->addWidget(visible);
    buttons->addWidget(hidden);
    // Three groups to a row: index 3 goes to row 1, column 0. Row 2 stays free for the two
    // buttons.
    groups->addWidget(group, int(i / 3), int(i % 3));
    if (fill) {
      group->setEnabled(false);
      continue;
    }
    visible->setChecked(true);
    Visible[i] = visible;
    Hidden[i] = hidden;
  }
  auto* selectAll = new QPushButton("Select &All", this);
  auto* deselectAll = new QPushButton("&Deselect All", this);
  connect(selectAll, &QPushButton::clicked, this, [this] { SelectAll(); });
  connect(deselectAll, &QPushButton::clicked, this, [this] { DeselectAll(); });
  groups->addWidget(selectAll, 2, 0);
  groups->addWidget(deselectAll, 2, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addWidget(buttons);
}

void TFilterDialog::SetPage(TSketchPage* page) {
  page_ = page;
  if (!page) return;
  const auto filters = filtersOf(*page);
  for (std::size_t i = 0; i < kClasses; ++i)
    (*filters[i] != 0 ? Hidden[i] : Visible[i])->setChecked(true);
}

void TFilterDialog::SelectAll() {
  // Selecting means choosing for hiding. Checking one button of a group unchecks its partner, so
  // Visible needs no step here.
  for (QRadioButton* button : Hidden) button->setChecked(true);
}

void TFilterDialog::DeselectAll() {
  for (QRadioButton* button : Visible) button->setChecked(true);
}

void TFilterDialog::accept() { OKBtnClick(); }

void TFilterDialog::OKBtnClick() {
  if (page_) {
    // A page without a data area is counted with a null entity list.
    const list_hdr* entities = page_->DataArea ? page_->DataArea->entities : nullptr;
    const std::array<std::int32_t, kClasses> counts = {
        CountTexts(page_->TextList), CountDimensions(page_->TextList),
        CountInsertEntities(entities), CountFreeFormLines(*page_, entities)};
    const auto filters = filtersOf(*page_);
    // Hiding 3 texts stores 3. Hiding a class the page has none of stores 0, so it shows as
    // visible the next time.
    for (std::size_t i = 0; i < kClasses; ++i)
      *filters[i] = Visible[i]->isChecked() ? 0 : counts[i];
  }
  QDialog::accept();
}

}  // namespace vorn
