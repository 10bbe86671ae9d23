#pragma once
// "File Save": the program's own dialog for saving a sketch, an icon or a picture of
// the page. A name typed without an extension takes the chosen type's; an existing
// file is overwritten only when the user agrees. The dialog keeps its place.

#include "app/ui/shell_dialog.h"

namespace vorn {

class TModernSaveDialog final : public TShellDialog {
 public:
  explicit TModernSaveDialog(QWidget* parent);
  ~TModernSaveDialog() override;

  // The list's folder followed by the name typed.
  std::string GetFullFileName() const;

 protected:
  void RzButton1Click() override;
  // The handheld export.
  void HistoryClick() override;
  std::string subjectFile() const override { return GetFullFileName(); }
};

}  // namespace vorn
