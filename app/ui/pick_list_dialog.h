#pragma once
// Pick lists of name-and-address pairs kept in the registry (lenders or clients,
// appraisers), and "Edit List", which edits one of them as a two-column grid.

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;

namespace vorn {

class TMyEdit;
class TMyGrid;

using PickPair = std::pair<std::string, std::string>;

// The pairs stored under the two value names, up to the first pair whose values are
// both empty, missing or not texts.
std::vector<PickPair> ReadPickList(const std::string& nameValue, const std::string& addressValue);

// "Query": two entries; on OK both texts are returned and the result is true.
bool TwoInputDialog(const QString& caption, const QString& prompt, const QString& prompt2,
                    int maxLength2, int maxLength, QString& text2, QString& text);

class TComboBoxEditDialog : public QDialog {
 public:
  explicit TComboBoxEditDialog(QWidget* parent = nullptr);

  // Remembers the value names, creates the list's key and fills the grid.
  void LoadList(const std::string& nameValue, const std::string& addressValue);
  void SetCaptions(const QString& nameHeading, const QString& addressHeading);
  void InsertClick();
  void DeleteClick();
  void EditButtonClick();
  // Stores the grid in place of the list.
  void accept() override;

  TMyGrid* Grid;
  QPushButton* Insert;
  QPushButton* Delete;
  QPushButton* EditButton;

 private:
  // Removes the rows whose two cells are empty, leaving one empty row at least.
  void Compact();
  std::string key() const;
  QString heading(int column) const;

  std::string nameValue_, addressValue_;
};

}  // namespace vorn
