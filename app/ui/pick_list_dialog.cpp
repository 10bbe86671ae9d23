// The pick-list editor: the list read from and written to the registry, and the
// grid's insert, edit, delete and compacting.

#include "app/ui/pick_list_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/my_controls.h"
#include "app/ui/two_input_dialog.h"
#include "platform/settings/registry_store.h"

namespace vorn {
namespace {

// Edits a registry list of text pairs in a two-column grid. LoadList keeps the two value names,
// from which the list's key is built, and fills the grid through ReadPickList; the buttons then
// change the grid alone, until OK replaces the stored list. Reading stops at the first empty pair,
// so Compact runs after loading, inserting and editing to keep such rows out of the list. Between
// calls the grid holds at least one row, which lets the row helpers rely on row 0.
constexpr int kNameLength = 30;
constexpr int kAddressLength = 45;

settings::RegistryStore store() { return settings::RegistryStore(settings::Hive::CurrentUser); }

std::string pairKey(const std::string& key, int row) { return key + "\\H" + std::to_string(row); }

// No separator is put after the base key, so it has to end with its own.
std::string listKey(const std::string& name, const std::string& name2) {
  return Program().VornwinRegistry->BaseKey() + "Subject Information\\" + name + "\\" + name2;
}

}  // namespace

TComboBoxEditDialog::TComboBoxEditDialog(QWidget* parent)
    : QDialog(parent), Grid(new TMyGrid(1, 2, this)) {
  setWindowTitle(QStringLiteral("Edit List"));
  Grid->setObjectName("Grid");
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells cannot be typed into directly; changes go through the buttons, whose handlers keep the
  // grid compact.
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  Grid->horizontalHeader()->setStretchLastSection(true);
  SetCaptions(QStringLiteral("Name"), QStringLiteral("Address"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Insert = buttons->addButton(QStringLiteral("&Insert"), QDialogButtonBox::ActionRole);
  Delete = buttons->addButton(QStringLiteral("&Delete"), QDialogButtonBox::ActionRole);
  EditButton = buttons->addButton(QStringLiteral("&Edit"), QDialogButtonBox::ActionRole);
  Insert->setObjectName("Insert");
  Delete->setObjectName("Delete");
  EditButton->setObjectName("EditButton");
  connect(Insert, &QPushButton::clicked, this, [this] { InsertClick(); });
  connect(Delete, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(EditButton, &QPushButton::clicked, this, [this] { EditButtonClick(); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grid);
  layout->addWidget(buttons);
  selectRow(0);
}

std::vector<PickPair> ReadPickList(const std::string& name, const std::string& name2) {
  const std::string key = listKey(name, name2);
  const auto tree = store().read();
  std::vector<PickPair> pairs;
  // The end is found by reading, as no count is stored. With H0, H1 and H3 present, the missing H2
  // reads as two empty texts and two pairs are returned.
  for (int row = 0;; ++row) {
    PickPair pair{tree->text(pairKey(key, row), name, ""),
                  tree->text(pairKey(key, row), name2, "")};
    if (pair.first.empty() && pair.second.empty()) return pairs;
    pairs.push_back(std::move(pair));
  }
}

std::string TComboBoxEditDialog::key() const { return listKey(name_, name2_); }

void TComboBoxEditDialog::LoadList(const std::string& name, const std::string& name2) {
  // The names are set first because key() is built from them.
  name_ = name;
  name2_ = name2;
  store().update([&](settings::RegistryTree& tree) {
    if (!tree.keyExists(key())) tree.createKey(key());
  });
  const std::vector<PickPair> pairs = ReadPickList(name_, name2_);
  // Dropping the old rows keeps a second load from adding to the first.
  Grid->setRowCount(0);
  for (const auto& [first, second] : pairs) {
    const int row = Grid->rowCount();
    Grid->insertRow(row);
    setRow(row, QString::fromStdString(first), QString::fromStdString(second));
  }
  // A list without pairs leaves no rows at this point; Compact adds the empty one that selectRow
  // needs.
  Compact();
  selectRow(0);
}

void TComboBoxEditDialog::SetCaptions(const QString& heading, const QString& heading2) {
  Grid->setHorizontalHeaderLabels({heading, heading2});
}

// The grid reports -1 when no cell is current, which counts as row 0 here.
int TComboBoxEditDialog::selectedRow() const { return std::max(Grid->currentRow(), 0); }

void TComboBoxEditDialog::selectRow(int row) { Grid->setCurrentCell(row, 0); }

void TComboBoxEditDialog::setRow(int row, const QString& name, const QString& name2) {
  Grid->SetCell(0, row, name);
  Grid->SetCell(1, row, name2);
}

bool TComboBoxEditDialog::askPair(const QString& caption, QString& text, QString& text2) {
  // The prompts follow the headings, so SetCaptions changes them too: "Name" asks "Name:".
  const QString prompt = Grid->horizontalHeaderItem(0)->text() + ':';
  const QString prompt2 = Grid->horizontalHeaderItem(1)->text() + ':';
  // The prompts go in column order, but the lengths and texts go second column first: 45 with
  // text2, then 30 with text.
  return TwoInputDialog(caption, prompt, prompt2, kAddressLength, kNameLength, text2, text);
}

void TComboBoxEditDialog::InsertClick() {
  QString text, text2;
  if (!askPair(QStringLiteral("Insert"), text, text2)) return;
  const int row = selectedRow();
  // The new row takes the selected row's place and pushes that one down. If both texts are empty,
  // Compact removes it again.
  Grid->insertRow(row);
  setRow(row, text, text2);
  selectRow(row);
  Compact();
}

void TComboBoxEditDialog::EditButtonClick() {
  const int row = selectedRow();
  QString text = Grid->Cell(0, row), text2 = Grid->Cell(1, row);
  if (!askPair(QStringLiteral("Edit Item"), text, text2)) return;
  setRow(row, text, text2);
  Compact();
}

void TComboBoxEditDialog::DeleteClick() {
  const int row = selectedRow();
  // The last row is emptied rather than removed, so that the grid keeps one.
  if (Grid->rowCount() < 2) {
    setRow(0, {}, {});
    selectRow(0);
    return;
  }
  Grid->removeRow(row);
  // The selection moves to the row above, from 3 to 2, and stays at 0 when the top row goes.
  selectRow(std::max(row - 1, 0));
}

void TComboBoxEditDialog::Compact() {
  // Going from the bottom up, a removal shifts just the rows already checked.
  for (int row = Grid->rowCount() - 1; row >= 0; --row)
    if (Grid->Cell(0, row).isEmpty() && Grid->Cell(1, row).isEmpty()) Grid->removeRow(row);
  if (Grid->rowCount() == 0) {
    Grid->setRowCount(1);
    setRow(0, {}, {});
  }
  // Removals can leave the selection past the end: with three rows left, row 4 becomes row 2.
  selectRow(std::min(selectedRow(), Grid->rowCount() - 1));
}

void TComboBoxEditDialog::OKBtnClick() {
  // One change of the store, so that a failure leaves the stored list as it was.
  store().update([&](settings::RegistryTree& tree) {
    // Deleting the whole key also drops pairs beyond the new end: five stored pairs and three rows
    // leave H0 to H2. A lone empty row is stored as an empty H0, which reads back as no pairs.
    tree.deleteKey(key());
    tree.createKey(key());
    for (int row = 0; row < Grid->rowCount(); ++row) {
      tree.setValue(pairKey(key(), row), name_, Grid->Cell(0, row).toStdString());
      tree.setValue(pairKey(key(), row), name2_, Grid->Cell(1, row).toStdString());
    }
  });
  accept();
}

}  // namespace vorn
