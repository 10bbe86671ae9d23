#include "platform/print/printing.h"

#include <QPrinterInfo>

namespace print {

std::vector<std::string> printerNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    names.push_back(name.toStdString());
  names.emplace_back(kPdfPrinter);
  return names;
}

std::string defaultPrinterName() {
  const QString name = QPrinterInfo::defaultPrinterName();
  return name.isEmpty() ? kPdfPrinter : name.toStdString();
}

}  // namespace print
