#pragma once
// "Area Properties": the name, description, line style, width and colour of one code of
// the area code table. Widths are shown and written in feet, as the table keeps them,
// whatever the sketch's unit; a metric sketch only names the buttons in centimetres.

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace vorn {

class TDDA;

class TDDADialog : public QDialog {
 public:
  // Hairline, 1, 2, 3, 4, 6, 8, 10 and 12 inch, and Custom.
  static constexpr std::size_t kHairline = 0;
  static constexpr std::size_t kCustom = 9;
  static constexpr double kHairlineWidth = 0.0001;

  explicit TDDADialog(QWidget* parent = nullptr);

  void Assign(const TDDA& definition);
  void AssignTo(TDDA& definition) const;
  // Feet: the checked button's; 1/3 with none; 0.6 for a custom entry that cannot be read.
  double GetLineWidth() const;
  // Keeps the table file's values in a saved copy unless "Save Default" is checked.
  void accept() override;
  // OK: what the dialog changed is kept and the dialog closes.
  void OKBtnClick();

  QLineEdit* CodeEditBox;
  QLineEdit* AreaName;
  QLabel* DescriptionLabel;
  QLineEdit* AreaDescription;
  QLineEdit* Multiplier;
  QComboBox* Linestyle;
  QComboBox* Color;
  std::array<QRadioButton*, 10> Widths{};
  QLineEdit* meLineWidth;  // whole inches
  QRadioButton* Positive;
  QRadioButton* Negative;
  QRadioButton* AutoSubtract;
  QComboBox* AutoSubtractCombo;
  QCheckBox* Defaults;
  QCheckBox* Hidden;
  QSpinBox* seWallHeight;

 private:
  void LinestyleChange();
};

}  // namespace vorn
