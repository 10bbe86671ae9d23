#pragma once
// "File Open": the program's own dialog for opening sketches. Several files may be
// chosen; a folder typed into the name box is shown instead of accepted.

#include "app/ui/shell_dialog.h"

namespace vorn {

class TMainForm;

// Over the frame, into which its Handheld button's imports open.
class TModernOpenDialog final : public TShellDialog {
 public:
  explicit TModernOpenDialog(TMainForm& frame);

  // The tree starts at the folder, opened, and the list shows it.
  void SetFolder(const std::string& folder);

  // The full path of the list's current item; empty when there is none.
  std::string GetSelectedPath() const;
  // What the dialog was accepted with: the selected files, else the name typed.
  std::vector<std::string> ChosenFiles() const;

 protected:
  void RzButton1Click() override;
  // The handheld import; sketches it copied show once it ends with OK.
  void HistoryClick() override;
  std::string subjectFile() const override { return GetSelectedPath(); }
  bool showsFileDetails() const override { return true; }

 private:
  TMainForm& frame_;
};

}  // namespace vorn
