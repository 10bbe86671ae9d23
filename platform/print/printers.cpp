#include "platform/print/printing.h"

#include <QPrinterInfo>

#include <cups/cups.h>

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

std::string printerProblem(const std::string& name) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", name.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "printer-state-message");
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  std::string problem;
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    problem = cupsLastErrorString();
  } else if (ipp_attribute_t* state =
                 ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
    const char* text = ippGetString(state, 0, nullptr);
    problem = text ? text : "";
  }
  ippDelete(response);
  return problem;
}

}  // namespace print
