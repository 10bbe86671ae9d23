// The printer object: its printers, the choice of one, and documents of sheets on the
// PDF printer.

#include "platform/gdi/gdi.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using print::Printer;
using print::PrinterError;

// When the name is missing this gives the size of the list, an index that SetPrinterIndex refuses,
// so a lost PDF printer shows up as an exception.
int pdfIndex(const Printer& printer) {
  const auto& names = printer.Printers();
  return int(std::ranges::find(names, print::kPdfPrinter) - names.begin());
}

TEST(PrinterObject, ListsThePrintersAndKeepsItsChoiceAgainstABadIndex) {
  Printer printer;
  EXPECT_EQ(printer.Printers(), print::printerNames());
  EXPECT_EQ(printer.Printers()[std::size_t(printer.PrinterIndex())], print::defaultPrinterName());
  printer.SetPrinterIndex(pdfIndex(printer));
  // The bad indexes lie just outside the list at either end; the choice made before must survive
  // both throws.
  for (int bad : {-1, int(printer.Printers().size())}) {
    EXPECT_THROW(printer.SetPrinterIndex(bad), PrinterError) << bad;
    EXPECT_EQ(printer.PrinterIndex(), pdfIndex(printer));
  }
  DEVMODEA mode{};
  std::string device, driver, port;
  // An unknown name must leave the choice alone too, so GetPrinter still reports the PDF printer,
  // both as the device and inside the mode.
  EXPECT_THROW(printer.SetPrinter("No such printer", "", "", mode), PrinterError);
  printer.GetPrinter(device, driver, port, mode);
  EXPECT_EQ(device, print::kPdfPrinter);
  EXPECT_STREQ(mode.dmDeviceName, print::kPdfPrinter);
  EXPECT_EQ(printer.Copies(), 1);
  printer.SetCopies(3);
  printer.GetPrinter(device, driver, port, mode);
  EXPECT_EQ(mode.dmCopies, 3);
  EXPECT_TRUE(mode.dmFields & DM_COPIES);
}

TEST(PrinterObject, RunsDocumentsOfSheetsOnlyWithAFileForThePdfPrinter) {
  QTemporaryDir dir;
  Printer printer;
  printer.SetPrinterIndex(pdfIndex(printer));
  // A BeginDoc that throws must not leave a document half open, hence NewPage and EndDoc are
  // refused after it.
  EXPECT_THROW(printer.BeginDoc("Sketch"), PrinterError) << "no file";
  EXPECT_FALSE(printer.Printing());
  EXPECT_THROW(printer.NewPage(), PrinterError);
  EXPECT_THROW(printer.EndDoc(), PrinterError);

  const QString pdf = dir.filePath("sheets.pdf");
  printer.SetOutputFile(pdf.toStdString());
  printer.BeginDoc("Sketch");
  ASSERT_TRUE(printer.Printing());
  HDC dc = printer.Handle();
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
  EXPECT_THROW(printer.BeginDoc("Again"), PrinterError);
  EXPECT_THROW(printer.SetPrinterIndex(0), PrinterError) << "not while printing";
  Rectangle(dc, 100, 100, 600, 600);
  // BeginDoc has already opened the first sheet, so a single NewPage makes the two pages that
  // pdfinfo counts.
  printer.NewPage();
  Rectangle(dc, 100, 100, 600, 600);
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
  EXPECT_EQ(printer.Handle(), nullptr);
  const auto info = gdi::testing::runTool("pdfinfo", {pdf});
  EXPECT_NE(info.out.find("Pages:           2\n"), std::string::npos) << info.out;

  // The output file is still set from the first document, so BeginDoc does not throw here.
  printer.BeginDoc("Thrown away");
  printer.Abort();
  EXPECT_FALSE(printer.Printing());
}

}  // namespace
