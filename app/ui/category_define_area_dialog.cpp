// The category define-area dialog.

#include "app/ui/category_define_area_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/sketch_file.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/my_controls.h"

namespace vorn {
namespace {

// The table's categories each button lists, in order.
const std::array<std::vector<std::size_t>, 4> kCategoryIndexes = {
    {{0}, {1}, {5, 6}, {2, 3, 4, 7, 8}}};
// Captions and index lists share the order of Category, so all of them must change together. The
// ampersand marks the letter that presses the button with Alt, as L in "G&LA".
constexpr std::array<const char*, 4> kButtonCaptions = {"G&LA", "G&BA", "&Land", "&Other"};

// Each row carries a plain pointer to its table entry in the user data of column 0, so the table
// must outlive the rows. No item gives null.
TDDA* definitionOf(const QTreeWidgetItem* item) {
  return item ? static_cast<TDDA*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

}  // namespace

TDefineAreaDlg::TDefineAreaDlg(QWidget* parent)
    : QDialog(parent),
      ListView(new QTreeWidget(this)),
      LineWidth(new QComboBox(this)),
      Linestyle(new QComboBox(this)),
      FillPattern(new QComboBox(this)),
      AutoDimension(new QCheckBox("Auto-Dimension", this)) {
  setWindowTitle("Define Area Dialog");
  ListView->setRootIsDecorated(false);
  ListView->setHeaderLabels({"Description", "Modifies", "Pos/Neg"});
  ListView->setColumnWidth(0, 200);
  ListView->setColumnWidth(1, 92);
  ListView->setColumnWidth(2, 40);
  auto* buttonPanel = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  for (std::size_t i = 0; i < CategoryButtons.size(); ++i) {
    CategoryButtons[i] = new QToolButton(this);
    CategoryButtons[i]->setText(kButtonCaptions[i]);
    CategoryButtons[i]->setCheckable(true);
    group->addButton(CategoryButtons[i]);
    buttonPanel->addWidget(CategoryButtons[i]);
    // The button's position is cast straight to Category, which holds only while buttons and enum
    // values keep the same order.
    connect(CategoryButtons[i], &QToolButton::clicked, this,
            [this, i] { ShowCategory(Category(i)); });
  }
  auto* properties = new QGroupBox("Properties", this);
  auto* fields = new QFormLayout(properties);
  // setEditText works only on an editable combo box, and showProperties relies on it to fill these
  // three.
  for (QComboBox* box : {LineWidth, Linestyle, FillPattern}) {
    box->setEditable(true);
    KeepTypedCase(*box);
  }
  fields->addRow("Line Width:", LineWidth);
  fields->addRow("Linestyle:", Linestyle);
  fields->addRow("Fill Pattern:", FillPattern);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // accept is virtual, so this pointer to QDialog::accept still runs the override in this class.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListView);
  layout->addLayout(buttonPanel);
  layout->addWidget(properties);
  layout->addWidget(AutoDimension);
  layout->addWidget(buttons);

  // A stored 0 means checked and any other value unchecked; OK writes 0 or 1 by the same rule.
  AutoDimension->setChecked(Program().VornwinRegistry->Integer(setting::cad::DimensionPlacement) ==
                            0);
  // clicked comes from the user and not from setChecked, so the initial state set above doesn't
  // count as a change.
  connect(AutoDimension, &QCheckBox::clicked, this, [this] { autoDimensionClicked_ = true; });
  connect(ListView, &QTreeWidget::currentItemChanged, this, [this] { showProperties(); });
  connect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { QDialog::accept(); });
}

// Without a table the list is left empty. A category with children is listed through them and one
// without stands for itself: if category 5 has no children and category 6 has two, Land shows
// three rows.
void TDefineAreaDlg::ShowCategory(Category category) {
  ListView->clear();
  // This matters when the call comes from code and not from a click. setChecked emits no clicked
  // signal, so ShowCategory is not entered again.
  CategoryButtons[category]->setChecked(true);
  if (!table_) return;
  const auto addRow = [this](TDDA& definition) {
    auto* row = new QTreeWidgetItem(ListView);
    row->setText(0, QString::fromStdString(definition.AreaName));
    row->setText(2, definition.Positive == 1 ? "+" : "-");
    row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&definition)));
  };
  for (std::size_t index : kCategoryIndexes[category]) {
    // A shorter table is allowed: with five categories Other lists 2, 3 and 4 and passes over 7
    // and 8.
    if (index >= table_->Categories.size()) continue;
    TDDA& parent = *table_->Categories[index];
    if (parent.Children.empty()) addRow(parent);
    for (const auto& child : parent.Children) addRow(*child);
  }
  // Making the first row current fires currentItemChanged, and that fills the property boxes.
  if (ListView->topLevelItemCount() > 0) ListView->setCurrentItem(ListView->topLevelItem(0));
}

TDDA* TDefineAreaDlg::GetSelected() const { return definitionOf(ListView->currentItem()); }

void TDefineAreaDlg::showProperties() {
  const TDDA* definition = GetSelected();
  if (!definition) return;
  LineWidth->setEditText(QString::number(definition->GetWidth(ActiveSketchUnit())));
  // The stored name can carry a NUL at its end, which must not reach the edit box. Without a NUL
  // find gives npos and substr keeps the whole name.
  Linestyle->setEditText(
      QString::fromStdString(definition->Linestyle.substr(0, definition->Linestyle.find('\0'))));
  FillPattern->setEditText(QString::number(definition->Fill));
}

void TDefineAreaDlg::accept() { RzDialogButtons1ClickOk(); }

void TDefineAreaDlg::RzDialogButtons1ClickOk() {
  // An untouched check box leaves the stored setting as it is.
  if (autoDimensionClicked_)
    Program().VornwinRegistry->SetInteger(setting::cad::DimensionPlacement,
                                          AutoDimension->isChecked() ? 0 : 1);
  if (!ListView->currentItem() && ListView->topLevelItemCount() > 0)
    ListView->setCurrentItem(ListView->topLevelItem(0));
  // The call must stay qualified: a plain accept() would run the override, which comes back here
  // without end.
  QDialog::accept();
}

}  // namespace vorn
