// Printing a sketch as one job on the printer object's printer, the paper of that
// printer, and the default printer the profile names.

#include <cstring>

#include "app/model/sketch_file.h"
#include "app/model/sketch_window.h"
#include "app/model/trace.h"
#include "app/output/page_printer.h"
#include "app/model/page_text_helpers.h"
#include "platform/settings/ini_file.h"
#include "platform/settings/locations.h"
#include "platform/print/printer_object.h"

namespace vorn {
namespace {

constexpr double kLetterHeight = 11;
constexpr std::size_t kLongestProfileValue = 1023;

}  // namespace

void TPagePrinter::NewSheet() {
  print::Printer& printer = print::ThePrinter();
  if (printer.Printing() && DC && DC == printer.Handle()) printer.NewPage();
}

std::int16_t TPagePrinter::PrintPages(SketchWindow& window, std::int32_t firstPage) {
  std::int16_t result = kPrintOk;
  // The height comes from the form loaded at construction, and the paper is set before BeginDoc
  // starts the job on it: 11 inches takes letter, 14 takes legal.
  SetPrinterPaperSize(PageHeight > kLetterHeight ? DMPAPER_LEGAL : DMPAPER_LETTER);
  print::Printer& printer = print::ThePrinter();
  // RefDC next holds the printer's own context, so the flag goes with the old one or the
  // destructor would delete a context it does not own.
  if (ownsRefDC_) {
    DeleteDC(RefDC);
    ownsRefDC_ = false;
  }
  try {
    printer.BeginDoc();
    DC = RefDC = printer.Handle();
    Technology = GetDeviceCaps(DC, TECHNOLOGY);
    // The form is loaded again so that the resolution comes from the printer's context.
    // AttachSketch then sets AllPages and PageCount, which the loop's range needs.
    LoadForm();
    AttachSketch(window);
    const std::int32_t first = AllPages ? 0 : firstPage;
    const std::int32_t last = AllPages ? PageCount - 1 : firstPage;
    for (std::int32_t i = first; i <= last; ++i) {
      Printing = true;
      SetWindowOrgEx(DC, 0, 0, nullptr);
      SelectPage(i);
      // A page whose frame failed is reported even when later pages print.
      const std::int16_t code = DrawPageFrame();
      if (code == kPrintOk) DrawSketch(AllPages ? i : -1);
      // The first code other than success is kept: pages giving 1, 27 and 1 return 27.
      if (result == kPrintOk) result = code;
      if (i != last) NewSheet();
    }
    DrawCalculationAddenda(0);
    DrawSurveyAddenda(0);
    printer.EndDoc();
  } catch (...) {
    // The job is aborted only if still open, and the handles are dropped before the exception goes
    // on to the caller.
    if (printer.Printing()) printer.Abort();
    DC = RefDC = nullptr;
    throw;
  }
  DC = RefDC = nullptr;
  if (result != kPrintOk) DebugMessage(GetErrorText(result));
  return result;
}

const char* TPagePrinter::GetDefaultPrinter(DefaultPrinterFields& fields) {
  const settings::IniFile profile(settings::configFolder() / "win.ini");
  std::string device = profile.readString("Windows", "Device", "");
  if (device.size() > kLongestProfileValue) device.resize(kLongestProfileValue);
  if (!device.empty()) {
    GetCsvField(device, fields.Name, ',', 0);
    GetCsvField(device, fields.Driver, ',', 1);
    GetCsvField(device, fields.Port, ',', 2);
    // In a 64-byte field "winspool" leaves room for 55 characters and becomes "winspool.drv"; a
    // driver of 63 characters leaves none and stays as it is.
    const std::size_t length = std::strlen(fields.Driver.data());
    std::strncat(fields.Driver.data(), ".drv", fields.Driver.size() - 1 - length);
  }
  return fields.Driver.data();
}

bool SetPrinterPaperSize(short paperCode) {
  print::Printer& printer = print::ThePrinter();
  std::string device, driver, port;
  DEVMODEA mode{};
  printer.GetPrinter(device, driver, port, mode);
  // The printer's other settings are read and put back unchanged. The flag marks dmPaperSize as
  // filled in.
  mode.dmFields |= DM_PAPERSIZE;
  mode.dmPaperSize = paperCode;
  printer.SetPrinter(device, driver, port, mode);
  return true;
}

std::int16_t PrintSketchPages(SketchWindow& window, std::uint32_t options,
                              std::int32_t currentPage) {
  WindowInstance* instance = window.Instance();
  TSketchFile* sketch = instance && instance->Block ? instance->Block->SketchFile : nullptr;
  if (!sketch) return 0;
  TPagePrinter printer(nullptr, sketch->FormId, sketch->State);
  // Set before PrintPages, because AttachSketch reads the option word there to decide between all
  // pages and the one at currentPage, counted from 0.
  printer.SetPrintOptions(options);
  return printer.PrintPages(window, currentPage);
}

}  // namespace vorn
