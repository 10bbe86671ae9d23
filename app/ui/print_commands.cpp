// File, Print, Print Preview and Printer Setup.

#include <QMdiSubWindow>

#include <filesystem>
#include <optional>
#include <string>

#include "app/model/settings.h"
#include "app/dialogs/print_dialog.h"
#include "app/output/page_printer.h"
#include "app/dialogs/print_preview.h"
#include "app/dialogs/printer_setup.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/traced.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/file_types.h"
#include "app/ui/help.h"
#include "app/ui/main_form.h"
#include "platform/print/printer_object.h"

namespace vorn {

PrintServices TMainForm::PrintingServices() {
  PrintServices services;
  services.AskSubject = [this](SketchWindow& window) {
    return AskSubjectInformation(window, this);
  };
  // The PDF printer writes the file chosen here; the sketch's own name is proposed.
  services.AskOutputFile = [this](SketchWindow& window) -> std::optional<std::string> {
    const auto& form = static_cast<TSketchForm&>(window);
    const std::string folder = VornwinRegistry->Text(setting::directories::SaveFileDirectory);
    const std::string proposed = std::filesystem::path(form.FileName()).stem().string() + ".pdf";
    const std::optional<std::string> chosen =
        RunTypedSaveDialog(this, {"Print to File", "(*.PDF) PDF files", "pdf", folder, proposed});
    return chosen ? std::optional<std::string>(InFolder(folder, *chosen)) : std::nullopt;
  };
  services.ShowHelp = [] { ShowHelpIndex(); };
  return services;
}

void TMainForm::mnuPrintClick() { PrintActiveSketch(); }

bool TMainForm::PrintActiveSketch() {
  TSketchForm* form = GetActiveSketchForm();
  if (!form) return true;
  bool printed = false;
  const bool handled = Handled("Virovir.TMainForm.mnuPrintClick", [&] {
    printed = PrintSketchWindow(*form, PrintingServices(), this);
  });
  if (form->Window()) form->Window()->setFocus();
  return handled && printed;
}

void TMainForm::PrintPreview1Click() {
  TSketchForm* form = GetActiveSketchForm();
  if (!form) return;
  Handled("Virovir.TMainForm.PrintPreview1Click", [&] {
    TPreviewForm preview(this);
    preview.Services = PrintingServices();
    preview.setWindowTitle(QStringLiteral("Vornay Windows Print Preview"));
    preview.SetSketchForm(*form);
    preview.exec();
  });
}

void TMainForm::mnuPrintSetupClick() {
  Handled("Virovir.TMainForm.mnuPrintSetupClick", [&] {
    RunPrinterSetup(this);
    FreeCachedDevMode();
    print::Printer& printer = print::ThePrinter();
    std::string device, driver, port;
    DEVMODEA mode{};
    printer.GetPrinter(device, driver, port, mode);
    CachedDevMode = mode;
    CurrentPrinterIndex = printer.PrinterIndex();
  });
}

}  // namespace vorn
