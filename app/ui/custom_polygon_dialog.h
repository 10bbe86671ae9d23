#pragma once
// "Custom Polygon Dialog": the number of sides of a regular polygon. OK with a count a
// polygon cannot hold is refused with a beep and the dialog stays.

#include <QDialog>

#include <optional>

namespace vorn {

class TNumericField;

class TCustomPolygonDialog : public QDialog {
 public:
  static constexpr int kFewestSides = 3;

  explicit TCustomPolygonDialog(QWidget* parent = nullptr);

  // None while the field is empty.
  std::optional<int> SideCount() const;
  void accept() override;

  TNumericField* Sides;
};

}  // namespace vorn
