#pragma once
// The editor of a pick list of name-and-address pairs kept in the registry (the
// lenders or clients, the appraisers): a grid of two columns, rows inserted, edited and
// deleted, stored on OK. The list's key is the settings' base key, "Subject
// Information", then the two value names; each pair is a sub-key H0, H1, ... holding
// the two values.

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QPushButton;

namespace vorn {

class TMyGrid;

using PickPair = std::pair<std::string, std::string>;

// The pairs of the list under the two value names, up to the first pair whose values
// are both empty, missing or not texts.
std::vector<PickPair> ReadPickList(const std::string& name, const std::string& name2);

class TComboBoxEditDialog : public QDialog {
 public:
  explicit TComboBoxEditDialog(QWidget* parent = nullptr);

  // Makes the list's key when missing and fills the grid; a list without pairs shows
  // one empty row.
  void LoadList(const std::string& name, const std::string& name2);
  void SetCaptions(const QString& heading, const QString& heading2);
  void InsertClick();
  void EditButtonClick();
  void DeleteClick();
  // Removes the rows whose two cells are empty, keeping one empty row at least.
  void Compact();
  // Replaces the stored list by the grid's rows in one change of the registry.
  void OKBtnClick();

  TMyGrid* Grid;
  QPushButton* Insert;
  QPushButton* Delete;
  QPushButton* EditButton;

 private:
  std::string key() const;
  int selectedRow() const;
  void selectRow(int row);
  void setRow(int row, const QString& name, const QString& name2);
  bool askPair(const QString& caption, QString& text, QString& text2);

  std::string name_;
  std::string name2_;
};

}  // namespace vorn
