#include "platform/print/printer_object.h"

#include "platform/gdi/gdi.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace print {
namespace {

// Why the document's file could not be written, as the system tells it for its folder.
std::string unwritableReason(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  const std::string name = folder.empty() ? std::string(".") : folder.string();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::strerror(ENOENT);
  if (error) return error.message();
  if (!std::filesystem::is_directory(status)) return std::strerror(ENOTDIR);
  if (::access(name.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return "the file could not be written";
}

[[noreturn]] void failDocument(const std::string& file, const char* failure) {
  if (file.empty()) throw PrinterError(failure);
  throw OutputFileError("Could not write \"" + file + "\": " + unwritableReason(file));
}

}  // namespace

Printer::Printer() : names_(printerNames()) {
  const auto chosen = std::ranges::find(names_, defaultPrinterName());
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
  SetPrinterIndex(int(named - names_.begin()));
  mode_ = mode;
}

void Printer::SetCopies(int copies) {
  if (Printing()) throw PrinterError("Printing in progress");
  mode_.dmFields |= DM_COPIES;
  mode_.dmCopies = short(std::clamp(copies, 1, 999));
}

void Printer::BeginDoc(const std::string& title) {
  if (Printing()) throw PrinterError("Printing in progress");
  const std::string& device = names_[std::size_t(index_)];
  if (device == kPdfPrinter && outputFile_.empty()) throw PrinterError("No file to print to");
  HDC dc = CreateDCA(nullptr, device.c_str(), nullptr, &mode_);
  if (!dc) throw PrinterError("Printer selected is not valid");
  const DOCINFOA document{sizeof(DOCINFOA), title.c_str(),
                          outputFile_.empty() ? nullptr : outputFile_.c_str(), nullptr, 0};
  if (StartDocA(dc, &document) <= 0 || StartPage(dc) <= 0) {
    DeleteDC(dc);
    failDocument(outputFile_, "Could not start the document");
  }
  handle_ = dc;
}

void Printer::NewPage() {
  requireDocument();
  if (EndPage(handle_) <= 0 || StartPage(handle_) <= 0)
    throw PrinterError("Could not start a new page");
}

void Printer::EndDoc() {
  requireDocument();
  const bool ended = EndPage(handle_) > 0 && ::EndDoc(handle_) > 0;
  endContext();
  if (!ended) failDocument(outputFile_, "Could not end the document");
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
