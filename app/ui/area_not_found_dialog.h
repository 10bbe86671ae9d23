#pragma once
// "Area Not Recognized": a sketch brought an area whose code the area code table lacks;
// the user makes it non-calculated (Yes) or defines its code (No). It has no close box.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace vorn {

class TDDANotFoundDialog : public QDialog {
 public:
  explicit TDDANotFoundDialog(QWidget* parent = nullptr);

  void SetAreaName(const std::string& name);

  QLabel* AreaLabel;
  QPushButton* NonCalculated;
  QPushButton* DefineArea;
};

}  // namespace vorn
