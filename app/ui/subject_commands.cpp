// File, Info, and the subject asked before printing a sketch whose subject is empty.

#include <filesystem>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/trace.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/traced.h"
#include "app/ui/main_form.h"
#include "app/ui/modal_runner.h"
#include "app/ui/subject_dialog.h"

namespace vorn {

// Edits a sketch's subject information in two ways: the Info command hands the active sketch's
// form to the dialog service, while AskSubjectInformation runs the dialog itself and writes the
// answers into the sketch file.
void TMainForm::Info1Click() {
  if (TSketchForm* form = GetActiveSketchForm()) Dialogs().EditSubjectInfo(*form);
}

bool AskSubjectInformation(SketchWindow& window, QWidget* parent) {
  WindowInstance* instance = window.Instance();
  // True tells the caller to go on, so a switched-off setting or a window without a sketch file
  // skips the question. Only a cancelled dialog gives false; an exception is logged and still
  // gives true.
  if (!Program().VornwinRegistry->Boolean(setting::cad::AutoDisplay) || !instance ||
      !instance->Block || !instance->Block->SketchFile)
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
