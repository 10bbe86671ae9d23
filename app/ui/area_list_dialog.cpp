// The "Select Area" dialog: a page's areas one row each, chosen by click or by typed
// digits.

#include "app/ui/area_list_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/program/program.h"

namespace vorn {
namespace {

// Lets the user pick one of a page's areas. Loading fills the table and rowAreas_ in step, so that
// a row's index finds its area; SelectArea then answers from that vector, showing the dialog only
// when there are several. The vector borrows its pointers, so the areas must outlive the dialog.
// Without a code table no area counts as a SITE one.
bool isSiteDefinition(const TDrawableArea& area) {
  TDDA* definition = Program().DDAList ? FindAreaType(*Program().DDAList, area.AreaType) : nullptr;
  return definition && definition->Name() == "SITE";
}

}  // namespace

TAreaListDialog::TAreaListDialog(QWidget* parent)
    : QDialog(parent), AreaListBox(new QTableWidget(0, 3, this)) {
  setWindowTitle("Select Area");
  AreaListBox->setHorizontalHeaderLabels({"No.", "Code", "Description"});
  AreaListBox->setColumnWidth(0, 35);
  AreaListBox->setColumnWidth(1, 56);
  AreaListBox->setColumnWidth(2, 185);
  AreaListBox->verticalHeader()->hide();
  AreaListBox->setSelectionBehavior(QAbstractItemView::SelectRows);
  AreaListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  AreaListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(AreaListBox, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(AreaListBox);
  layout->addWidget(buttons);
  // A key press goes to the widget with the focus, so the filter sits on the list and on each
  // button; digits then work from any of them.
  AreaListBox->installEventFilter(this);
  for (QAbstractButton* button : buttons->buttons()) button->installEventFilter(this);
  AreaListBox->setFocus();
}

bool TAreaListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // isDigit also accepts digits of other scripts, while the row numbers are plain ASCII, hence
    // the limit of 128. Returning true keeps the digit from the table's own key handling.
    if (text.size() == 1 && text.front().isDigit() && text.front().unicode() < 128) {
      selectRowStartingWith(text.front());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// With twelve rows and row 1 current, typing 1 selects 10, then 11, then 12, then 1 again.
void TAreaListDialog::selectRowStartingWith(QChar digit) {
  const int rows = AreaListBox->rowCount();
  const int selected = AreaListBox->currentRow();
  // The last step comes back to the current row, so a sole match stays selected. With no current
  // row the index is -1 and the search starts at row 0; an empty table skips the loop and its
  // modulo.
  for (int step = 1; step <= rows; ++step) {
    const int row = (selected + step) % rows;
    const QTableWidgetItem* number = AreaListBox->item(row, 0);
    if (number && number->text().trimmed().startsWith(digit)) {
      AreaListBox->selectRow(row);
      return;
    }
  }
}

void TAreaListDialog::LoadAreas(const TDrawableAreaList& list) { load(list, false); }

void TAreaListDialog::LoadSiteAreas(const TDrawableAreaList& list) { load(list, true); }

void TAreaListDialog::load(const TDrawableAreaList& list, bool siteAreasOnly) {
  AreaListBox->setRowCount(0);
  rowAreas_.clear();
  for (TDrawableArea* area : list.Areas()) {
    // The list's current area is never offered.
    if (area == list.CurrentArea || (siteAreasOnly && !isSiteDefinition(*area))) continue;
    // Taken before the push, so the table row and the vector index agree. Numbers count the rows
    // shown, not the page's areas, and skipped areas leave no gap.
    const int row = static_cast<int>(rowAreas_.size());
    rowAreas_.push_back(area);
    AreaListBox->insertRow(row);
    AreaListBox->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    AreaListBox->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(area->AreaType)));
    AreaListBox->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(area->AreaName)));
  }
  // The last area loaded is preselected, so OK at once picks it.
  if (!rowAreas_.empty()) AreaListBox->selectRow(static_cast<int>(rowAreas_.size()) - 1);
}

TDrawableArea* TAreaListDialog::SelectArea() {
  if (rowAreas_.empty()) return nullptr;
  if (rowAreas_.size() == 1) return rowAreas_.front();
  if (exec() != QDialog::Accepted) return nullptr;
  const int row = AreaListBox->currentRow();
  // The current row is -1 when there is none, which gives null like a cancel.
  return row >= 0 && row < static_cast<int>(rowAreas_.size())
             ? rowAreas_[static_cast<std::size_t>(row)]
             : nullptr;
}

TDrawableArea* ChooseAreaInDialog(const TDrawableAreaList& list, bool siteAreasOnly) {
  TAreaListDialog dialog;
  if (siteAreasOnly)
    dialog.LoadSiteAreas(list);
  else
    dialog.LoadAreas(list);
  // The pointer returned belongs to the list, so it stays valid after this dialog is destroyed.
  return dialog.SelectArea();
}

}  // namespace vorn
