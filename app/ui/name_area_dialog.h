#pragma once
// "Name Area": the name and the sign of a new area of a chosen code, the names of the
// code's areas on the current page offered in the list.

#include <QDialog>

#include <string>

class QComboBox;
class QRadioButton;

namespace vorn {

class TDDA;
struct WindowInstance;

class TNameAreaDialog : public QDialog {
 public:
  static constexpr int kNameLength = 20;

  explicit TNameAreaDialog(QWidget* parent = nullptr);

  // The window whose current page's areas give the list of names.
  void SetAreaTable(WindowInstance* instance) { instance_ = instance; }
  // Shows the name (or the definition's own), runs the dialog; the dialog's result.
  int Execute(int level, const std::string& name, const TDDA& definition);
  // 1 positive, 0 negative, 2 neither.
  int GetSign() const;
  std::string AreaName() const;

  QRadioButton* Positive;
  QRadioButton* Negative;
  QComboBox* cbAreaName;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TDDA* definition_ = nullptr;
  WindowInstance* instance_ = nullptr;
};

}  // namespace vorn
