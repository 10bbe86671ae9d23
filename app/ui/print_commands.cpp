// File, Print, Print Preview and Printer Setup.

#include <QMdiSubWindow>

#include <filesystem>
#include <optional>
#include <string>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/dialogs/print_dialog.h"
#include "app/output/printer_choice.h"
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

// Each command works on the active sketch window and runs its body through Handled under its own
// name. Printing and preview both draw on the printer choice and printing services held by
// Windows(), and printer setup refreshes that choice from the printer object. Without an active
// sketch, printing and preview do nothing.
void TMainForm::mnuPrintClick() { PrintActiveSketch(); }

bool TMainForm::PrintActiveSketch() {
  TSketchForm* form = GetActiveSketchForm();
  // No active sketch counts as success, so false means that there was a sketch and it did not
  // print.
  if (!form) return true;
  bool printed = false;
  const bool handled = Handled("Virovir.TMainForm.mnuPrintClick", [&] {
    printed = PrintSketchWindow(form->State(), *form, Windows().ChosenPrinter(),
                                Windows().PrintingServices(), this);
  });
  if (form->Window()) form->Window()->setFocus();
  return handled && printed;
}

void TMainForm::PrintPreview1Click() {
  TSketchForm* form = GetActiveSketchForm();
  if (!form) return;
  Handled("Virovir.TMainForm.PrintPreview1Click", [&] {
    TPreviewForm preview(form->State(), Windows().ChosenPrinter(), this);
    preview.Services = Windows().PrintingServices();
    preview.setWindowTitle(QStringLiteral("Vornay Windows Print Preview"));
    preview.SetSketchForm(*form);
    preview.exec();
  });
}

void TMainForm::mnuPrintSetupClick() {
  Handled("Virovir.TMainForm.mnuPrintSetupClick", [&] {
    RunPrinterSetup(this);
    PrinterChoice& choice = Windows().ChosenPrinter();
    // The old cached mode is freed before the new one takes its place, and the printer is read
    // only after the setup dialog has ended, so the cache holds what was chosen there.
    choice.FreeCachedDevMode();
    print::Printer& printer = print::ThePrinter();
    std::string device, driver, port;
    DEVMODEA mode{};
    printer.GetPrinter(device, driver, port, mode);
    choice.CachedDevMode = mode;
    choice.CurrentPrinterIndex = printer.PrinterIndex();
  });
}

}  // namespace vorn
