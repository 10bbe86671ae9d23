/*
 * Lists the printers through Qt with the PDF printer added at the end, and asks CUPS over IPP what
 * is wrong with one of them. The CUPS functions are looked up by name in a single library object
 * that is made on first use and kept until the process ends. When one of them cannot be found,
 * printerProblem answers with a fixed text instead of sending a request.
 */
#include "platform/print/printing.h"
#include "platform/print/print_system.h"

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

win::LateLibrary& printSystem() {
  static win::LateLibrary library(PRINT_SYSTEM_LIBRARY);
  return library;
}

std::string printerProblem(const std::string& name) {
  win::LateLibrary& cups = printSystem();
  auto* newRequest = cups.function<decltype(ippNewRequest)>("ippNewRequest");
  auto* assembleUri = cups.function<decltype(httpAssembleURIf)>("httpAssembleURIf");
  auto* addString = cups.function<decltype(ippAddString)>("ippAddString");
  auto* doRequest = cups.function<decltype(cupsDoRequest)>("cupsDoRequest");
  auto* lastError = cups.function<decltype(cupsLastError)>("cupsLastError");
  auto* lastErrorText = cups.function<decltype(cupsLastErrorString)>("cupsLastErrorString");
  auto* findAttribute = cups.function<decltype(ippFindAttribute)>("ippFindAttribute");
  auto* stringOf = cups.function<decltype(ippGetString)>("ippGetString");
  auto* deleteMessage = cups.function<decltype(ippDelete)>("ippDelete");
  if (!newRequest || !assembleUri || !addString || !doRequest || !lastError || !lastErrorText ||
      !findAttribute || !stringOf || !deleteMessage)
    return "the print system cannot be reached";
  ipp_t* request = newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  // The coding flag percent-encodes the name, so "Front Desk" becomes /printers/Front%20Desk.
  assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
              name.c_str());
  addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  addString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
            "printer-state-message");
  // cupsDoRequest frees the request whatever the outcome, so only the response is deleted below.
  ipp_t* response = doRequest(CUPS_HTTP_DEFAULT, request, "/");
  std::string problem;
  // IPP's success codes end with this one; anything above it is a failure.
  if (lastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    problem = lastErrorText();
  } else if (ipp_attribute_t* state =
                 findAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
    // The text belongs to the response and has to be copied before deleteMessage.
    const char* text = stringOf(state, 0, nullptr);
    problem = text ? text : "";
  }
  deleteMessage(response);
  return problem;
}

}  // namespace print
