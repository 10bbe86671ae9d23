#pragma once
// "Edit Items": the sorted list of a combo box's items, with Add, Delete and Edit.

#include <QDialog>

class QPushButton;

namespace vorn {

class TMyComboBox;
class TMyListBox;

class TEditComboBoxDialog : public QDialog {
 public:
  // The combo box's length limit bounds added and edited items.
  explicit TEditComboBoxDialog(TMyComboBox* owner);
  // The combo box's items, the first selected; Delete and Edit only with items.
  void Assign(const TMyComboBox& source);

  void InsertButtonClick();
  void DeleteButtonClick();
  void EditButtonClick();

  TMyListBox* ComboBoxItems;
  QPushButton* InsertButton;
  QPushButton* DeleteButton;
  QPushButton* EditButton;

 private:
  void enableItemButtons(bool enabled);
  int maxLength_ = 0;
};

}  // namespace vorn
