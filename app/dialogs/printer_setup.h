#pragma once
// The printer setup dialog on the printer object's current printer. Of what it shows,
// the paper is what printing here keeps. Tests stand in a script for the user.

#include <functional>

class QPageSetupDialog;
class QWidget;

namespace vorn {

// The dialog's result, QDialog::Accepted or QDialog::Rejected; an empty script brings
// back the dialog's own loop.
using PrinterSetupScript = std::function<int(QPageSetupDialog& dialog)>;
void SetPrinterSetupScript(PrinterSetupScript script);

// True when confirmed; the printer then takes the paper chosen.
bool RunPrinterSetup(QWidget* parent);

}  // namespace vorn
