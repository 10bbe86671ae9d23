// Name-and-address pick lists: reading them, and "Edit List" with its "Query" entry.

#include "app/ui/pick_list_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/model/settings.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "platform/settings/registry_store.h"
#include "platform/win/cp1252.h"

namespace vorn {
namespace {

constexpr int kNameLength = 30;
constexpr int kAddressLength = 45;

std::string pickListKey(const std::string& nameValue, const std::string& addressValue) {
  return VornwinRegistry->BaseKey() + "Subject Information\\" + nameValue + "\\" + addressValue;
}

std::string pairKey(const std::string& listKey, std::size_t index) {
  return listKey + "\\H" + std::to_string(index);
}

QString fromBytes(const std::string& text) {
  return QString::fromStdString(win::cp1252ToUtf8(text));
}

std::string toBytes(const QString& text) { return win::utf8ToCp1252(text.toStdString()); }

class TTwoInputDialog : public QDialog {
 public:
  TTwoInputDialog(QWidget* parent)
      : QDialog(parent),
        EditLabel(new QLabel),
        EditLabel2(new QLabel),
        EditBox(new TMyEdit),
        EditBox2(new TMyEdit) {
    setObjectName("TTwoInputDialog");
    EditBox->setObjectName("EditBox");
    EditBox2->setObjectName("EditBox2");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{EditLabel, EditBox, EditLabel2, EditBox2, buttons})
      layout->addWidget(widget);
  }

  QLabel* EditLabel;
  QLabel* EditLabel2;
  TMyEdit* EditBox;
  TMyEdit* EditBox2;
};

}  // namespace

std::vector<PickPair> ReadPickList(const std::string& nameValue, const std::string& addressValue) {
  const std::string key = pickListKey(nameValue, addressValue);
  const settings::RegistryTree tree = settings::RegistryStore(settings::Hive::CurrentUser).read();
  std::vector<PickPair> pairs;
  for (std::size_t index = 0;; ++index) {
    PickPair pair{tree.text(pairKey(key, index), nameValue, ""),
                  tree.text(pairKey(key, index), addressValue, "")};
    if (pair.first.empty() && pair.second.empty()) return pairs;
    pairs.push_back(std::move(pair));
  }
}

bool TwoInputDialog(const QString& caption, const QString& prompt, const QString& prompt2,
                    int maxLength2, int maxLength, QString& text2, QString& text) {
  TTwoInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(caption);
  dialog.EditLabel->setText(prompt);
  dialog.EditLabel2->setText(prompt2);
  dialog.EditBox->setMaxLength(maxLength);
  dialog.EditBox2->setMaxLength(maxLength2);
  dialog.EditBox->setText(text);
  dialog.EditBox2->setText(text2);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  text = dialog.EditBox->text();
  text2 = dialog.EditBox2->text();
  return true;
}

TComboBoxEditDialog::TComboBoxEditDialog(QWidget* parent)
    : QDialog(parent),
      Grid(new TMyGrid(1, 2)),
      Insert(new QPushButton("&Insert")),
      Delete(new QPushButton("&Delete")),
      EditButton(new QPushButton("&Edit")) {
  setObjectName("TComboBoxEditDialog");
  setWindowTitle("Edit List");
  Grid->setObjectName("Grid");
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  Grid->horizontalHeader()->setStretchLastSection(true);
  SetCaptions("Name", "Address");
  auto* bar = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                   QDialogButtonBox::Help);
  for (QPushButton* button : {Insert, Delete, EditButton})
    bar->addButton(button, QDialogButtonBox::ActionRole);
  connect(bar, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(bar, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Insert, &QPushButton::clicked, this, [this] { InsertClick(); });
  connect(Delete, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(EditButton, &QPushButton::clicked, this, [this] { EditButtonClick(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Grid);
  layout->addWidget(bar);
}

std::string TComboBoxEditDialog::key() const { return pickListKey(nameValue_, addressValue_); }

QString TComboBoxEditDialog::heading(int column) const {
  return Grid->horizontalHeaderItem(column)->text();
}

void TComboBoxEditDialog::SetCaptions(const QString& nameHeading, const QString& addressHeading) {
  Grid->setHorizontalHeaderLabels({nameHeading, addressHeading});
}

void TComboBoxEditDialog::LoadList(const std::string& nameValue, const std::string& addressValue) {
  nameValue_ = nameValue;
  addressValue_ = addressValue;
  settings::RegistryStore(settings::Hive::CurrentUser).update([this](settings::RegistryTree& tree) {
    if (!tree.keyExists(key())) tree.createKey(key());
  });
  const std::vector<PickPair> pairs = ReadPickList(nameValue, addressValue);
  Grid->setRowCount(std::max(1, int(pairs.size())));
  for (std::size_t row = 0; row < pairs.size(); ++row) {
    Grid->SetCell(0, int(row), fromBytes(pairs[row].first));
    Grid->SetCell(1, int(row), fromBytes(pairs[row].second));
  }
  Grid->selectRow(0);
}

void TComboBoxEditDialog::InsertClick() {
  QString name, address;
  if (!TwoInputDialog("Insert", heading(0) + ":", heading(1) + ":", kAddressLength, kNameLength,
                      address, name))
    return;
  const int row = std::max(0, Grid->currentRow());
  Grid->insertRow(row);
  Grid->SetCell(0, row, name);
  Grid->SetCell(1, row, address);
  Compact();
}

void TComboBoxEditDialog::EditButtonClick() {
  const int row = Grid->currentRow();
  if (row < 0) return;
  QString name = Grid->Cell(0, row), address = Grid->Cell(1, row);
  if (!TwoInputDialog("Edit Item", heading(0) + ":", heading(1) + ":", kAddressLength, kNameLength,
                      address, name))
    return;
  Grid->SetCell(0, row, name);
  Grid->SetCell(1, row, address);
  Compact();
}

void TComboBoxEditDialog::DeleteClick() {
  const int row = Grid->currentRow();
  if (row < 0) return;
  if (Grid->rowCount() < 2) {
    Grid->SetCell(0, 0, QString());
    Grid->SetCell(1, 0, QString());
    Grid->selectRow(0);
    return;
  }
  Grid->removeRow(row);
  Grid->selectRow(std::max(0, row - 1));
}

void TComboBoxEditDialog::Compact() {
  for (int row = Grid->rowCount() - 1; row >= 0; --row)
    if (Grid->Cell(0, row).isEmpty() && Grid->Cell(1, row).isEmpty()) Grid->removeRow(row);
  if (Grid->rowCount() == 0) Grid->setRowCount(1);
}

void TComboBoxEditDialog::accept() {
  settings::RegistryStore(settings::Hive::CurrentUser).update([this](settings::RegistryTree& tree) {
    tree.deleteKey(key());
    tree.createKey(key());
    for (int row = 0; row < Grid->rowCount(); ++row) {
      tree.setValue(pairKey(key(), std::size_t(row)), nameValue_, toBytes(Grid->Cell(0, row)));
      tree.setValue(pairKey(key(), std::size_t(row)), addressValue_, toBytes(Grid->Cell(1, row)));
    }
  });
  QDialog::accept();
}

}  // namespace vorn
