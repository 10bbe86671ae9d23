/*
 * Holds the choice of printer and mode and runs one document at a time over the device context
 * calls, turning their failing results into exceptions. A document runs exactly while handle_ is
 * set: BeginDoc sets it once the first page is open, and EndDoc and Abort clear it. The chosen
 * printer, mode and output file are read when BeginDoc creates the context.
 */
#include "platform/print/printer_object.h"

#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cstring>

namespace print {
namespace {

// A failed document step names the file or the printer and the reason the system gave.
[[noreturn]] void failDocument(const DocumentFailure& failure, const std::string& device,
                               const std::string& file, const char* step) {
  if (!file.empty())
    throw DocumentError(failure.reason.empty() ? "Could not write \"" + file + "\""
                                               : failure.reason);
  if (failure.refused)
    throw DocumentError("The printer \"" + device + "\" refused the job: " + failure.reason);
  if (!failure.reason.empty())
    throw DocumentError(std::string(step) + " on \"" + device + "\": " + failure.reason);
  throw PrinterError(step);
}

}  // namespace

Printer::Printer() : names_(printerNames()) {
  const auto chosen = std::ranges::find(names_, defaultPrinterName());
  // A default printer that is not in the list falls back to the first entry.
  index_ = chosen == names_.end() ? 0 : int(chosen - names_.begin());
  mode_.dmFields = DM_COPIES;
  mode_.dmCopies = 1;
}

void Printer::SetPrinterIndex(int index) {
  if (index < 0 || index >= int(names_.size())) throw PrinterError("Printer index out of range");
  if (Printing()) throw PrinterError("Printing in progress");
  index_ = index;
}

void Printer::GetPrinter(std::string& device, std::string& driver, std::string& port,
                         DEVMODEA& mode) const {
  device = names_[std::size_t(index_)];
  driver.clear();
  port.clear();
  mode = mode_;
  std::strncpy(mode.dmDeviceName, device.c_str(), sizeof mode.dmDeviceName - 1);
}

void Printer::SetPrinter(const std::string& device, const std::string&, const std::string&,
                         const DEVMODEA& mode) {
  const auto named = std::ranges::find(names_, device);
  if (named == names_.end()) throw PrinterError("Printer selected is not valid");
  // Raises while a document runs, so it comes before the mode is stored and a refused change
  // leaves both as they were.
  SetPrinterIndex(int(named - names_.begin()));
  mode_ = mode;
}

void Printer::SetCopies(int copies) {
  if (Printing()) throw PrinterError("Printing in progress");
  // The mode may have come from SetPrinter without this flag, and applyDeviceMode ignores dmCopies
  // unless it is set.
  mode_.dmFields |= DM_COPIES;
  mode_.dmCopies = short(std::clamp(copies, 1, 999));
}

void Printer::BeginDoc(const std::string& title) {
  if (Printing()) throw PrinterError("Printing in progress");
  const std::string& device = this->device();
  if (device == kPdfPrinter && outputFile_.empty()) throw PrinterError("No file to print to");
  HDC dc = CreateDCA(nullptr, device.c_str(), nullptr, &mode_);
  if (!dc) {
    const std::string problem = device == kPdfPrinter ? std::string() : printerProblem(device);
    if (problem.empty()) throw PrinterError("Printer selected is not valid");
    throw DocumentError("The printer \"" + device + "\" is not there: " + problem);
  }
  const DOCINFOA document{sizeof(DOCINFOA), title.c_str(),
                          outputFile_.empty() ? nullptr : outputFile_.c_str(), nullptr, 0};
  if (StartDocA(dc, &document) <= 0 || StartPage(dc) <= 0) {
    // The context's device keeps the failure, so it is copied out before the context goes. handle_
    // is still null here, so Printing() stays false after the throw.
    const DocumentFailure failure = documentFailure(dc);
    DeleteDC(dc);
    failDocument(failure, device, outputFile_, "Could not start the document");
  }
  handle_ = dc;
}

void Printer::NewPage() {
  requireDocument();
  // A failure leaves handle_ set: the document still counts as running until EndDoc or Abort. If
  // StartPage failed, no page is open, so a following EndDoc fails at EndPage and reports the
  // reason kept from here.
  if (EndPage(handle_) <= 0 || StartPage(handle_) <= 0)
    failDocument(documentFailure(handle_), device(), outputFile_, "Could not start a new page");
}

void Printer::EndDoc() {
  requireDocument();
  const bool ended = EndPage(handle_) > 0 && ::EndDoc(handle_) > 0;
  const DocumentFailure failure = ended ? DocumentFailure{} : documentFailure(handle_);
  // Comes before the throw, so that a document that failed to end does not block the next
  // BeginDoc.
  endContext();
  if (!ended) failDocument(failure, device(), outputFile_, "Could not end the document");
}

void Printer::Abort() {
  requireDocument();
  AbortDoc(handle_);
  endContext();
}

void Printer::requireDocument() const {
  if (!Printing()) throw PrinterError("Printer is not currently printing");
}

void Printer::endContext() {
  DeleteDC(handle_);
  handle_ = nullptr;
}

Printer& ThePrinter() {
  static Printer printer;
  return printer;
}

}  // namespace print
