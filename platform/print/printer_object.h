#pragma once
// The program's one printer object: the printers there are, the one chosen with its
// device mode (paper, copies, collation), and the document running on it. Its steps
// raise a PrinterError when they cannot be taken; a failed step changes nothing.

#include "platform/print/printing.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace print {

class PrinterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A document could not be printed; the text names the file or the printer and the
// reason the system gave.
class DocumentError : public PrinterError {
 public:
  using PrinterError::PrinterError;
};

class Printer {
 public:
  // The printers of the system at the time, the default one chosen.
  Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  const std::vector<std::string>& Printers() const { return names_; }
  int PrinterIndex() const { return index_; }
  // An index outside the list raises; so does a change while a document runs.
  void SetPrinterIndex(int index);

  // The chosen printer's names and device mode. The driver and port of a printer here
  // are empty.
  void GetPrinter(std::string& device, std::string& driver, std::string& port,
                  DEVMODEA& mode) const;
  // Chooses the printer named by the device, with the mode; a device not listed raises.
  void SetPrinter(const std::string& device, const std::string& driver, const std::string& port,
                  const DEVMODEA& mode);

  int Copies() const { return mode_.dmCopies; }
  void SetCopies(int copies);

  // Where a document goes as a file; the PDF printer needs one.
  void SetOutputFile(std::string file) { outputFile_ = std::move(file); }

  // A document of sheets: BeginDoc opens the first sheet, NewPage the next, EndDoc ends
  // the document and Abort throws it away.
  void BeginDoc(const std::string& title = "");
  void NewPage();
  void EndDoc();
  void Abort();
  bool Printing() const { return handle_ != nullptr; }
  // The running document's context, null outside one.
  HDC Handle() const { return handle_; }

 private:
  const std::string& device() const { return names_[std::size_t(index_)]; }
  void requireDocument() const;
  void endContext();

  std::vector<std::string> names_;
  int index_ = 0;
  DEVMODEA mode_{};
  std::string outputFile_;
  HDC handle_ = nullptr;
};

// The printer object of the program.
Printer& ThePrinter();

}  // namespace print
