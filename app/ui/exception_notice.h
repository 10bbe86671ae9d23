#pragma once
// The notice that shows an exception no handler stopped; the program then goes on.

#include <QDialog>
#include <exception>
#include <string>

class QLabel;
class QPushButton;

namespace vorn {

class TExceptionDialog : public QDialog {
 public:
  explicit TExceptionDialog(QWidget* parent = nullptr);

  void SetClassName(const std::string& text);
  void SetMessage(const std::string& text);
  void HelpBtnClick();
  // Lays the labels and buttons out from the widest label.
  void FormShow();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* OkBtn;
  QPushButton* HelpBtn;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The class name of the exception as the program names its classes, without namespace.
std::string ExceptionClassName(const std::exception& error);

// Fills the notice from the exception, or from none, and shows it modally.
void ShowExceptionNotice(const std::exception* error);

}  // namespace vorn
