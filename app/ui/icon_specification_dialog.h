#pragma once
// "Icon Specification": the stored defaults of one icon file, its hot spot (the point
// that lands on the cursor), transparency, default size and the unit it was drawn in.
// OK rewrites the file with the hot spot at the origin and the entities in feet.

#include <QDialog>

#include <array>

#include "app/model/temporary_drawing.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorn {

class TIconSelectionDialog;

class TIconSpecificationDialog : public QDialog {
 public:
  explicit TIconSpecificationDialog(QWidget* parent = nullptr);
  ~TIconSpecificationDialog() override;

  // Loads the selection dialog's current icon, when its tree has nodes.
  void Assign(const TIconSelectionDialog& source);
  // The icon file at the path relative to the icon folder.
  void LoadIcon(const QString& folder, const QString& relativePath);
  void ResetClick();
  void OKBtnClick();
  // The checked hot-spot code, 1 to 9; 5 when none is checked.
  int HotSpotCode() const;

  // By code: U/L, Top, U/R, Left, Middle, Right, L/L, Bottom, L/R.
  std::array<QRadioButton*, 9> HotSpots{};
  QLineEdit* Width;
  QLineEdit* Height;
  QComboBox* MeasurementComboBox;
  QPushButton* Button1;
  QRadioButton* Transparent;
  QRadioButton* OpaqueRB;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  QString FullPath;
  double ExtentWidth = 0;
  double ExtentHeight = 0;

 private:
  void freeDrawing();
  // The file into a new drawing; false when no drawing could be made.
  bool readDrawing();

  TemporaryDrawing drawing_;
};

}  // namespace vorn
