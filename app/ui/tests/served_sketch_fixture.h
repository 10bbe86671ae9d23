#pragma once
// A started program whose sketches are read as forms programs read them: the items its
// DDE server serves, and the page File > Print gives on the PDF printer.

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs/print_dialog.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/dde/tests/child_process.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"
#include "platform/stream/streams.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {

class ServedSketchTest : public FileCommandTest {
 protected:
  // The item of the topic as a DDE client of the program gets it; empty when none.
  std::vector<std::uint8_t> item(const char* topic, const char* name) {
    const std::filesystem::path file = root / name;
    std::filesystem::remove(file);
    QStringList arguments{"--folder", QString::fromStdString(ddeFolder.string()), "Vornwin", topic};
    if (std::string_view(topic) == "Integrate")
      arguments << "format"
                << "VornSoftware";
    dde::testing::runChild(DDECLIENT,
                           arguments << "save" << name << QString::fromStdString(file.string()));
    return std::filesystem::exists(file) ? vstream::loadFile(file) : std::vector<std::uint8_t>{};
  }

  // File > Print on the PDF printer; the words of the page as pdftotext reads them.
  std::string printed() {
    // The page's texts are drawn in the page font, found where KVLINK points.
    const ScopedEnvironment data("KVLINK", VORN_BINARY_DIR "/data");
    const auto& printers = print::ThePrinter().Printers();
    Program().VornwinRegistry->SetInteger(
        setting::printing::PrinterIndex,
        int(std::ranges::find(printers, print::kPdfPrinter) - printers.begin()));
    Program().VornwinRegistry->SetBoolean(setting::cad::AutoDisplay, false);
    const std::filesystem::path pdf = root / "printed.pdf";
    std::filesystem::remove(pdf);
    saves.push_back(pdf.string());
    QTimer::singleShot(0, [] {
      auto* dialog = dynamic_cast<TPrintDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "&OK") return button->click();
      ADD_FAILURE() << "no OK button";
    });
    frame->mnuPrintClick();
    print::ThePrinter().SetOutputFile("");
    const auto text = gdi::testing::runTool(
        "pdftotext", {"-layout", QString::fromStdString(pdf.string()), QStringLiteral("-")});
    EXPECT_TRUE(text.started) << "pdftotext could not be run";
    return text.out;
  }
};

}  // namespace vorn
