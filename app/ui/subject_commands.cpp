// File, Info, and the subject asked before printing a sketch whose subject is empty.

#include <filesystem>

#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/trace.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/traced.h"
#include "app/ui/main_form.h"
#include "app/ui/modal_runner.h"
#include "app/ui/subject_dialog.h"

namespace vorn {

void TMainForm::Info1Click() {
  if (TSketchForm* form = GetActiveSketchForm()) EditSubjectInfo(*form);
}

void TMainForm::EditSubjectInfo(TSketchForm& form) {
  WindowInstance* instance = form.Instance();
  if (!instance || !instance->Block || !instance->Block->SketchFile) return;
  Handled("Virovir.TMainForm.Info1Click", [&] {
    TSketchFile& sketch = *instance->Block->SketchFile;
    TSubjectInformationDialog dialog(this);
    dialog.SetDetailsVisible(true);
    dialog.LoadFromSubject(sketch.Subject, instance);
    // A sketch never saved has no file to tell of.
    std::error_code error;
    const bool saved = !form.FileName().empty() && std::filesystem::exists(form.FileName(), error);
    dialog.ShowFileDetails(saved ? instance->Block->Header.get() : nullptr, form.FileName());
    if (RunModal(dialog) != QDialog::Accepted) return;
    dialog.AssignTo(sketch.Subject);
    ++instance->Block->ChangeCount;
  });
}

bool AskSubjectInformation(SketchWindow& window, QWidget* parent) {
  WindowInstance* instance = window.Instance();
  if (!VornwinRegistry->Boolean(setting::cad::AutoDisplay) || !instance || !instance->Block ||
      !instance->Block->SketchFile)
    return true;
  try {
    TSubjectInformation& subject = instance->Block->SketchFile->Subject;
    TSubjectInformationDialog dialog(parent);
    dialog.LoadFromSubject(subject, instance);
    if (RunModal(dialog) != QDialog::Accepted) return false;
    dialog.AssignTo(subject);
    ++instance->Block->ChangeCount;
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception handled in Virovir.TMainForm.DoSubjectInformationBox: ") +
                 error.what());
  }
  return true;
}

}  // namespace vorn
