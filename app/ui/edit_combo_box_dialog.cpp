// "Edit Items": adding, deleting and editing a combo box's items.

#include "app/ui/edit_combo_box_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/ui/help.h"
#include "app/ui/my_controls.h"
#include "app/ui/one_input_dialog.h"
#include "platform/win/message_box.h"

namespace vorn {

// The dialog works on its own list: Assign copies the items in, the three buttons change that
// copy, and nothing here writes back to the combo box. The length limit is read once, at
// construction, and is 0 without an owner.
TEditComboBoxDialog::TEditComboBoxDialog(TMyComboBox* owner)
    : QDialog(owner),
      ComboBoxItems(new TMyListBox(this)),
      InsertButton(new QPushButton("&Add", this)),
      DeleteButton(new QPushButton("&Delete", this)),
      EditButton(new QPushButton("&Edit", this)),
      maxLength_(owner ? owner->MaxLength() : 0) {
  setObjectName("TEditComboBoxDialog");
  setWindowTitle("Edit Items");
  ComboBoxItems->setObjectName("ComboBoxItems");
  // With sorting on, an item's row can change when it is added or renamed, so the handlers below
  // select by item instead of by a remembered row.
  ComboBoxItems->setSortingEnabled(true);
  auto* bar = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(bar, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(bar, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(bar, &QDialogButtonBox::helpRequested, this, [] { ShowHelpIndex(); });
  connect(InsertButton, &QPushButton::clicked, this, [this] { InsertButtonClick(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
  connect(EditButton, &QPushButton::clicked, this, [this] { EditButtonClick(); });
  auto* side = new QVBoxLayout;
  for (QPushButton* button : {InsertButton, DeleteButton, EditButton}) side->addWidget(button);
  side->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(ComboBoxItems);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(bar);
}

// Delete and Edit are switched together; Assign, a successful add and the removal of the last item
// keep them in step with whether the list has items.
void TEditComboBoxDialog::enableItemButtons(bool enabled) {
  DeleteButton->setEnabled(enabled);
  EditButton->setEnabled(enabled);
}

void TEditComboBoxDialog::Assign(const TMyComboBox& source) {
  ComboBoxItems->Assign(source.Items());
  enableItemButtons(ComboBoxItems->count() > 0);
  if (ComboBoxItems->count() > 0) ComboBoxItems->setCurrentRow(0);
}

void TEditComboBoxDialog::InsertButtonClick() {
  QString text;
  if (!OneInputDialog("Insert Item", "Item:", text, maxLength_)) return;
  // Blank input adds nothing, but the trimming is only for this test: " oak " is stored with its
  // spaces.
  if (text.trimmed().isEmpty()) return;
  auto* item = new QListWidgetItem(text);
  // The list takes ownership of the item and puts it in its sorted place.
  ComboBoxItems->addItem(item);
  ComboBoxItems->setCurrentItem(item);
  enableItemButtons(true);
}

void TEditComboBoxDialog::DeleteButtonClick() {
  const int row = ComboBoxItems->currentRow();
  // Without a current item the row is -1 and there is nothing to remove.
  if (ComboBoxItems->count() == 0 || row < 0) return;
  if (MessageBoxA(nullptr, "Do you wish to delete this item?", "Delete", MB_YESNO) != IDYES) return;
  // takeItem hands ownership back to the caller, so the item must be deleted here.
  delete ComboBoxItems->takeItem(row);
  if (ComboBoxItems->count() == 0) {
    enableItemButtons(false);
    return;
  }
  // The following item moves up into the freed row and becomes current. After the last row goes,
  // the selection steps back: removing row 2 of three leaves two items, and min(2, 1) selects row
  // 1.
  ComboBoxItems->setCurrentRow(std::min(row, ComboBoxItems->count() - 1));
}

void TEditComboBoxDialog::EditButtonClick() {
  QListWidgetItem* item = ComboBoxItems->currentItem();
  if (ComboBoxItems->count() == 0 || !item) return;
  // The input works on a copy, so cancelling leaves the item as it was.
  QString text = item->text();
  if (!OneInputDialog("Edit Item", "Item:", text, maxLength_) || text.isEmpty()) return;
  item->setText(text);
  // The new text may have moved the item in the sorted list; selecting it again keeps it current
  // at its new row.
  ComboBoxItems->setCurrentItem(item);
}

}  // namespace vorn
