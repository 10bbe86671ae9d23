#pragma once
// "Filter": hides or shows the texts, dimension labels, icons and free-form lines of a
// page. A class hidden hides the things of it the page holds now; those added later show.

#include <QDialog>

#include <array>

class QRadioButton;

namespace vorn {

class TSketchPage;

class TFilterDialog : public QDialog {
 public:
  // Texts, dimension labels, icons, free-form lines.
  static constexpr std::size_t kClasses = 4;

  explicit TFilterDialog(QWidget* parent = nullptr);

  // Shows the page's filters; none leaves OK without effect.
  void SetPage(TSketchPage* page);
  void SelectAll();
  void DeselectAll();
  // Stores each class's filter in the page and closes.
  void accept() override;
  // OK: what the dialog changed is kept and the dialog closes.
  void OKBtnClick();

  std::array<QRadioButton*, kClasses> Visible{};
  std::array<QRadioButton*, kClasses> Hidden{};

 private:
  TSketchPage* page_ = nullptr;
};

}  // namespace vorn
