// File, Print: the print dialog on the active sketch window.

#include <QMdiSubWindow>

#include <filesystem>
#include <optional>
#include <string>

#include "app/model/settings.h"
#include "app/output/print_dialog.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/traced.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/file_types.h"
#include "app/ui/main_form.h"

namespace vorn {

void TMainForm::mnuPrintClick() {
  TSketchForm* form = GetActiveSketchForm();
  if (!form) return;
  Handled("Virovir.TMainForm.mnuPrintClick", [&] {
    TPrintDlg dialog(this);
    dialog.SetSketchForm(*form);
    // The PDF printer writes the file chosen here; the sketch's own name is proposed.
    dialog.AskOutputFile = [this, form]() -> std::optional<std::string> {
      const std::string folder = VornwinRegistry->Text("Directories", "Save File Directory");
      const std::string proposed = std::filesystem::path(form->FFileName).stem().string() + ".pdf";
      const std::optional<std::string> chosen = RunSaveDialog(this, folder, proposed);
      return chosen ? std::optional<std::string>(InFolder(folder, *chosen)) : std::nullopt;
    };
    const WindowInstance* instance = form->Instance();
    if (instance && instance->Block && (instance->Block->IntegrationFlags & kBatchPrint))
      dialog.SendSketchToPrinter();
    else
      dialog.exec();
  });
  if (form->Window) form->Window->setFocus();
}

}  // namespace vorn
