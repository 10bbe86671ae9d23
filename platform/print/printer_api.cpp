// The calls that make printer contexts and run their documents.

#include "platform/gdi/api_guard.h"
#include "platform/print/printer_device.h"

#include <QGuiApplication>

#include <algorithm>

using gdi::DeviceContext;
using print::PrinterDevice;

namespace {

constexpr int kPdfResolution = 600;  // dots per inch, as laser printers have

std::unique_ptr<QPrinter> printerNamed(const std::string& name) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (name != print::kPdfPrinter) {
    printer->setPrinterName(QString::fromStdString(name));
    return printer;
  }
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setResolution(kPdfResolution);
  printer->setPageSize(QPageSize(QPageSize::Letter));
  return printer;
}

// The page printer takes every printer to keep a quarter inch at the sides and a tenth
// of an inch at top and bottom; the PDF printer keeps the same margins, so that its
// pages come out where they would on paper. Other printers tell their own.
QMargins unprintableMargins(const std::string& name, const QPrinter& printer) {
  if (name == print::kPdfPrinter)
    return QMargins(kPdfResolution / 4, kPdfResolution / 10, kPdfResolution / 4,
                    kPdfResolution / 10);
  const QPageLayout layout = printer.pageLayout();
  const QRect paper = layout.fullRectPixels(printer.resolution());
  const QRect printable = layout.paintRectPixels(printer.resolution());
  return QMargins(printable.left() - paper.left(), printable.top() - paper.top(),
                  paper.right() - printable.right(), paper.bottom() - printable.bottom());
}

// The PDF printer is always there; whether another is, only the print system can tell,
// at the cost of a question to its scheduler.
bool isPrinter(const std::string& name) {
  if (name == print::kPdfPrinter) return true;
  const std::vector<std::string> names = print::printerNames();
  return std::ranges::find(names, name) != names.end();
}

// Runs a document step on a printer context: a positive result, or SP_ERROR.
template <class Step>
int documentStep(HDC dc, Step step) {
  return gdi::withDC(dc, SP_ERROR, [&](DeviceContext& context) {
    auto* printer = dynamic_cast<PrinterDevice*>(&context.device());
    return printer && step(*printer) ? 1 : SP_ERROR;
  });
}

}  // namespace

HDC CreateDCA(LPCSTR, LPCSTR device, LPCSTR, const DEVMODEA* mode) {
  return vorn::guarded(HDC(nullptr), [&]() -> HDC {
    if (!device || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    if (!isPrinter(device)) return nullptr;
    std::unique_ptr<QPrinter> printer = printerNamed(device);
    if (mode) print::applyDeviceMode(*printer, *mode);
    const QMargins unprintable = unprintableMargins(device, *printer);
    return gdi::registerAs<HDC>(std::make_shared<DeviceContext>(
        OBJ_DC, std::make_unique<PrinterDevice>(std::move(printer), unprintable)));
  });
}

int StartDocA(HDC dc, const DOCINFOA* document) {
  return documentStep(dc, [&](PrinterDevice& printer) {
    return document && printer.startDocument(document->lpszDocName ? document->lpszDocName : "",
                                             document->lpszOutput ? document->lpszOutput : "");
  });
}

int StartPage(HDC dc) {
  return documentStep(dc, [](PrinterDevice& printer) { return printer.startPage(); });
}

int EndPage(HDC dc) {
  return documentStep(dc, [](PrinterDevice& printer) { return printer.endPage(); });
}

int EndDoc(HDC dc) {
  return documentStep(dc, [](PrinterDevice& printer) { return printer.endDocument(); });
}

int AbortDoc(HDC dc) {
  return documentStep(dc, [](PrinterDevice& printer) { return printer.abortDocument(); });
}

print::DocumentFailure print::documentFailure(HDC dc) {
  return gdi::withDC(dc, DocumentFailure{}, [](DeviceContext& context) {
    auto* printer = dynamic_cast<PrinterDevice*>(&context.device());
    return printer ? printer->failure() : DocumentFailure{};
  });
}
