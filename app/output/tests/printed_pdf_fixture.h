#pragma once
// A sketch printed as File > Print prints it to a PDF file, and the PDF tools run on
// that file. Base is the fixture that makes the sketch.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/output/tests/page_printer_fixture.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"

template <typename Base>
class PrintedToPdf : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    print::Printer& printer = print::ThePrinter();
    const auto& names = printer.Printers();
    printer.SetPrinterIndex(int(std::ranges::find(names, print::kPdfPrinter) - names.begin()));
    pdf = dir.filePath("sketch.pdf").toStdString();
    printer.SetOutputFile(pdf);
  }
  void TearDown() override {
    print::ThePrinter().SetOutputFile("");
    Base::TearDown();
  }
  // The tool's output on the job's file; "-" sends a converter's to its standard output.
  std::string run(const char* tool, QStringList arguments) {
    arguments << QString::fromStdString(pdf);
    if (std::string_view(tool) != "pdfinfo") arguments << "-";
    const auto ran = gdi::testing::runTool(tool, arguments);
    EXPECT_TRUE(ran.started) << tool << " could not be run";
    return ran.out;
  }
  // The job's first page at 96 dots an inch without smoothing.
  QImage firstPage() {
    const QString picture = dir.filePath("page");
    gdi::testing::runTool("pdftoppm",
                          {"-r", "96", "-aa", "no", "-aaVector", "no", "-f", "1", "-l", "1",
                           "-singlefile", "-png", QString::fromStdString(pdf), picture});
    return QImage(picture + ".png");
  }

  QTemporaryDir dir;
  std::string pdf;
};

using PrintedPdfTest = PrintedToPdf<PagePrinterTest>;
