/*
 * Shows Qt's page setup dialog for the current printer and writes the chosen paper back to it.
 * RunPrinterSetup copies the printer's name and paper into a temporary QPrinter, lets the dialog
 * or the installed script edit that, and calls SetPrinter only after an accepted result. A
 * cancelled dialog therefore leaves the printer object as it was.
 */
#include "app/dialogs/printer_setup.h"

#include <QDialogButtonBox>
#include <QBoxLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScrollArea>

#include <string>
#include <utility>

#include "app/dialogs/screen_fit.h"
#include "platform/print/printer_object.h"

namespace vorn {
namespace {

PrinterSetupScript& script() {
  static PrinterSetupScript instance;
  return instance;
}

// The settings above the buttons scroll where the screen is lower than they are, and the
// buttons stay in view below them.
void fitToScreen(QPageSetupDialog& dialog) {
  auto* column = qobject_cast<QBoxLayout*>(dialog.layout());
  for (int index = 0; column && index < column->count(); ++index) {
    QWidget* settings = column->itemAt(index)->widget();
    if (!settings || qobject_cast<QDialogButtonBox*>(settings)) continue;
    column->removeWidget(settings);
    // Putting the scroll area back at the same index keeps it above the button box. The loop ends
    // here, so one widget is wrapped and the scroll area is not wrapped again.
    column->insertWidget(index, ScrollingContent(settings));
    break;
  }
  SizeWithinScreen(dialog, dialog.sizeHint());
}

}  // namespace

void SetPrinterSetupScript(PrinterSetupScript value) { script() = std::move(value); }

bool RunPrinterSetup(QWidget* parent) {
  print::Printer& printer = print::ThePrinter();
  std::string device, driver, port;
  DEVMODEA mode{};
  printer.GetPrinter(device, driver, port, mode);
  QPrinter shown;
  if (device == print::kPdfPrinter)
    shown.setOutputFormat(QPrinter::PdfFormat);
  else
    shown.setPrinterName(QString::fromStdString(device));
  if (mode.dmFields & DM_PAPERSIZE)
    shown.setPageSize(
        QPageSize(mode.dmPaperSize == DMPAPER_LEGAL ? QPageSize::Legal : QPageSize::Letter));
  QPageSetupDialog dialog(&shown, parent);
  fitToScreen(dialog);
  const int result = script() ? script()(dialog) : dialog.exec();
  if (result != QDialog::Accepted) return false;
  const QPageSize::PageSizeId paper = shown.pageLayout().pageSize().id();
  // Letter and Legal are the sizes stored. With another, such as A4, the printer keeps its old
  // paper and the result is still true.
  if (paper == QPageSize::Letter || paper == QPageSize::Legal) {
    mode.dmFields |= DM_PAPERSIZE;
    mode.dmPaperSize = paper == QPageSize::Legal ? DMPAPER_LEGAL : DMPAPER_LETTER;
    printer.SetPrinter(device, driver, port, mode);
  }
  return true;
}

}  // namespace vorn
