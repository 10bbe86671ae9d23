#pragma once
// "Define Area Dialog", the define-area style that groups the codes under four category
// buttons; the area it starts is always called "My First Floor".

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QTreeWidget;
class QToolButton;

namespace vorn {

class TDDA;
class TDDAList;

class TDefineAreaDlg : public QDialog {
 public:
  // "G&LA", "G&BA", "&Land", "&Other".
  enum Category { kLiving, kBuilding, kLand, kOther };

  explicit TDefineAreaDlg(QWidget* parent = nullptr);

  void Assign(TDDAList& table) { table_ = &table; }
  void ShowCategory(Category category);
  TDDA* GetSelected() const;
  static std::string GetDefaultName() { return "My First Floor"; }
  // Stores "Dimension Placement" when "Auto-Dimension" was clicked, then closes.
  void accept() override;
  // OK: what the dialog changed is kept and the dialog closes.
  void RzDialogButtons1ClickOk();

  QTreeWidget* ListView;
  std::array<QToolButton*, 4> CategoryButtons{};
  QComboBox* LineWidth;
  QComboBox* Linestyle;
  QComboBox* FillPattern;
  QCheckBox* AutoDimension;

 private:
  void showProperties();

  TDDAList* table_ = nullptr;
  bool autoDimensionClicked_ = false;
};

}  // namespace vorn
