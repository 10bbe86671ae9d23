#pragma once
// "Restore Backup Files": lists the backups an earlier run left and asks whether to
// load them; its check box turns the question off for later starts.

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace vorn {

class TAutoSaveDialog : public QDialog {
 public:
  explicit TAutoSaveDialog(QWidget* parent = nullptr);
  // Writes "Auto-Save Dialog" as the opposite of the check box, whatever the answer.
  ~TAutoSaveDialog() override;

  bool HasFiles() const;

  QListWidget* ListBox1;
  QPushButton* YesBtn;
  QPushButton* NoBtn;
  QCheckBox* Checkbox;
};

}  // namespace vorn
