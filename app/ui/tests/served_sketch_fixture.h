#pragma once
// A started program whose sketches are read as forms programs read them: the items its
// DDE server serves, and the page File > Print gives on the PDF printer.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/tests/file_fixture.h"
#include "platform/dde/tests/child_process.h"
#include "platform/stream/streams.h"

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
  std::string printed() { return printedPdfText(root / "printed.pdf", true); }
};

}  // namespace vorn
