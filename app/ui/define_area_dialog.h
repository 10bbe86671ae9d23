#pragma once
// "Define Area": which code a new area gets (a category, or a floor of the first two
// categories by level), its name, its sign and how its sides are labelled; the
// Properties tab changes the code's line attributes in the area code table.

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace ui {
class SurfaceWidget;
}

namespace vorn {

class TArea;
class TDDA;

// The engine line types of the line-style rows, "Solid" first.
extern const std::array<const char*, 11> kLineStyleNames;
extern const std::array<const char*, 11> kLineTypeNames;
// The colour rows of the dialogs, in the order of ListIndexToColorCode.
extern const std::array<const char*, 16> kColourNames;
// The row of a definition's line style: its name up to the NUL, in any case; -1 for none.
int LineStyleRow(const std::string& linestyle);

class TNewDefineAreaDialog : public QDialog {
 public:
  explicit TNewDefineAreaDialog(QWidget* parent = nullptr);
  ~TNewDefineAreaDialog() override;

  TDDA* SelectedDefinition() const;
  // 1 "&Positive", 0 "&Negative", 2 neither.
  int GetPosNeg() const;
  // No area is subtracted from another here: none and an empty name.
  TArea* GetSubtractFromArea() const { return nullptr; }
  std::string GetSubtractFromName() const { return {}; }
  // 0 while the level buttons are disabled or the first is down.
  int Level() const;
  // Feet, from the width buttons.
  double GetLineWidth() const;
  void ShowDefinition();
  void LinestyleChange();
  void SelectRow(int row);
  // An existing area: the row and level of its code, its sign and its name.
  void ShowArea(const TArea& area);
  // The text typed or picked on the Name tab.
  std::string AreaNameText() const;
  bool NameTabActive() const;

  QTabWidget* PageControl;
  QWidget* DefineAreaTab;
  QWidget* NameAreaTab;
  QWidget* PropertiesTab;
  std::array<QAbstractButton*, 10> sbLevel{};
  QButtonGroup* Levels;
  QTreeWidget* lbAreaName;
  QComboBox* cbAreaName;
  QTreeWidget* ExistingAreas;
  QRadioButton* Positive;
  QRadioButton* Negative;
  QRadioButton* AutoSubtract;
  QComboBox* AutoSubtractCombo;
  QRadioButton* Automatic;
  QRadioButton* Manual;
  QRadioButton* DoNotPost;
  QLineEdit* AreaName;
  QLineEdit* Multiplier;
  QComboBox* Linestyle;
  // Hairline, 1, 2, 3, 4, 6, 8, 10 inch and Custom.
  std::array<QRadioButton*, 9> Widths{};
  QLineEdit* meLineWidth;  // whole inches
  QComboBox* Color;
  QCheckBox* Defaults;
  QCheckBox* Hidden;
  ui::SurfaceWidget* pSampleLine;
  bool PropertiesShown = false;
  bool HasNameHistory = false;
  std::vector<std::string> NameHistory;

  void accept() override;
  // OK: on the Define Area tab it moves to the Name tab; then the label placement is
  // kept and the Properties written to the area code table.
  void RzDialogButtons1ClickOk();
  // The name typed joins the code's name history.
  void FormDestroy();
  // The code list of the area code table.
  void LoadDefinitions();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildDefineTab();
  void buildNameTab();
  void buildPropertiesTab();
  void rowChanged();
  void pSampleLinePaint();
  void repaintSample();
  void writeProperties(TDDA& definition);
  void stepLevel(int step);
  bool levelsApply() const;
  // The definition of the selected row itself, before any level.
  TDDA* rowDefinition() const;
};

}  // namespace vorn
