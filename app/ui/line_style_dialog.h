#pragma once
// "Line/Wall Style": the line style, width and colour of one area's outline, or of the
// selected entities and polyline sides of a sketch window. Widths are chosen in feet and
// stand in the drawing in the sketch's own unit.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace ui {
class SurfaceWidget;
}

namespace vorn {

class TDrawableArea;
class TSelection;

class TLineWallStyleDialog : public QDialog {
 public:
  // Hairline, 1, 2, 3, 4, 6, 8, 10 and 12 inch, and Custom.
  static constexpr std::size_t kCustom = 9;

  explicit TLineWallStyleDialog(QWidget* parent = nullptr);

  // Shows the outline's values; none keeps the dialog for a selection.
  void SetArea(TDrawableArea* area);
  void LoadSelection(TSelection* selection);
  std::int32_t GetColorCode() const;
  // Feet: the checked button's, 0 without one, 0.6 for a custom entry that cannot be read.
  double GetWidth() const;
  // Writes the choice into the area or the selection and closes.
  void accept() override;
  // OK: what the dialog changed is kept and the dialog closes.
  void bOKClick();

  QComboBox* cbLineStyle;
  std::array<QRadioButton*, 10> Widths{};
  QLineEdit* meLineWidth;  // whole inches
  QComboBox* cbFontColor;
  QSpinBox* seWallHeight;
  ui::SurfaceWidget* pSampleLine;

 private:
  // From a width in the sketch's unit.
  void showWidth(double width);
  void showLineStyle(const char* lineType);
  void showColor(std::int32_t color);
  void lineStyleChanged();
  void widthClicked();
  void FormPaint();
  std::string lineType() const;

  TDrawableArea* area_ = nullptr;
  TSelection* selection_ = nullptr;
  // Sketch units in a foot.
  double unitsPerFoot_ = 1;
};

}  // namespace vorn
