#pragma once
// A sketch of pages of 40 living areas each, on a window of its own, printing to the
// PDF printer into a folder of the benchmark's own.

#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/tests/bound_window.h"
#include "app/output/page_printer.h"
#include "app/output/tests/metafile_records.h"
#include "platform/print/printer_object.h"
#include "platform/settings/locations.h"
#include "platform/ui/surface_widget.h"

namespace vorn::benchmarks {

constexpr int kAreasPerPage = 40;
constexpr int kSidesPerArea = 4;
constexpr int kTextOutRecord = 0x0521;
constexpr int kPolylineRecord = 0x0325;
constexpr int kPolygonRecord = 0x0324;

// The characters of a text-out record: count, then the characters two to a word.
inline QByteArray textOf(const std::vector<int>& record) {
  QByteArray text;
  for (int i = 0; i < record[1]; ++i) text.append(char((record[2 + i / 2] >> (i % 2 * 8)) & 0xFF));
  return text;
}

// The rows of the area summary that a printed page shows.
constexpr const char* kSummaryRows[] = {"GLA1", "GLA2", "TOTAL LIVABLE",
                                        "40 Calculations Total (rounded)"};

// The text of a PDF file as pdftotext reads it; empty when it reads none.
inline QString pdfText(const std::filesystem::path& file) {
  QProcess tool;
  tool.start("pdftotext", {QString::fromStdString(file.string()), "-"});
  return tool.waitForFinished() ? QString::fromUtf8(tool.readAllStandardOutput()) : QString();
}

class PrintableSketch {
 public:
  explicit PrintableSketch(int pages)
      : folder_(std::filesystem::temp_directory_path() / "vorn_page_print_benchmark") {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    settings::overrideLocations(folder_);
    setenv("KVLINK", VORN_BINARY_DIR "/data", 1);
    registry_ = std::make_unique<vorn::TVornwinRegistry>();
    state_.VornwinRegistry = registry_.get();
    table_.LoadDefaults();
    state_.DDAList = &table_;
    widget_.resize(400, 300);
    window_.instance.Block = std::make_unique<vorn::InstanceBlock>();
    sketch_ = new vorn::TSketchFile(state_);
    window_.instance.Block->SketchFile = sketch_;
    vorn::SetActiveSketchWindow(&window_);
    for (int p = 0; p < pages; ++p) {
      auto* page = new vorn::TSketchPage(sketch_, widget_.hwnd(), nullptr);
      sketch_->Append(page);
      sketch_->CurrentPage = page;
      const vorn::CurrentPageScope current(page);
      for (int a = 0; a < kAreasPerPage; ++a) {
        const double x = 6.0 * (a % 8), y = 6.0 * (a / 8);
        page->AreaList.AddArea("Room " + std::to_string(a), a % 2 ? "GLA1" : "GLA2", 1, "", nullptr,
                               1.0);
        vorn::TDrawableArea* area = page->AreaList.CurrentArea;
        for (const pnt_2d& corner :
             {pnt_2d{x, y}, pnt_2d{x + 5, y}, pnt_2d{x + 5, y + 4}, pnt_2d{x, y + 4}})
          area->AddVertex(corner);
        area->CloseArea(*page);
      }
    }
    sketch_->CurrentPage = sketch_->Pages().front();
    print::Printer& printer = print::ThePrinter();
    const auto& names = printer.Printers();
    printer.SetPrinterIndex(int(std::ranges::find(names, print::kPdfPrinter) - names.begin()));
    printer.SetOutputFile((folder_ / "sketch.pdf").string());
  }
  ~PrintableSketch() {
    print::ThePrinter().SetOutputFile("");
    vorn::SetActiveSketchWindow(nullptr);
    delete sketch_;
    window_.instance.Block.reset();
    state_.DDAList = nullptr;
    state_.VornwinRegistry = nullptr;
    settings::overrideLocations(std::nullopt);
    std::filesystem::remove_all(folder_);
  }

  vorn::SketchWindow& window() { return window_; }
  std::filesystem::path file(const char* name) const { return folder_ / name; }

  // The texts of the first page's records, in their order.
  std::vector<QString> pageTexts() {
    std::vector<QString> texts;
    for (const std::vector<int>& r : pageRecords())
      if (r[0] == kTextOutRecord) texts.push_back(QString::fromLatin1(textOf(r)));
    return texts;
  }

  // Empty when the first page holds the outline of each area and the summary's rows, on
  // paper as in its records; else what it lacks.
  std::string printedPageFault() {
    const std::vector<std::vector<int>> records = pageRecords();
    // An outline prints its sides as bands, each filled as the two triangles it is cut into.
    const auto triangles = std::ranges::count_if(
        records, [](const std::vector<int>& r) { return r[0] == kPolygonRecord; });
    if (triangles != kAreasPerPage * kSidesPerArea * 2)
      return "the page has " + std::to_string(triangles) + " band triangles for " +
             std::to_string(kAreasPerPage) + " areas of " + std::to_string(kSidesPerArea) +
             " sides";
    const std::vector<QString> texts = pageTexts();
    for (const char* row : kSummaryRows)
      if (std::ranges::find(texts, QString::fromLatin1(row)) == texts.end())
        return std::string("the page lacks the row \"") + row + "\"";
    if (PrintSketchPages(window_, 56, 0) != kPrintOk) return "the page does not print";
    const QString printed = pdfText(file("sketch.pdf"));
    for (const char* row : kSummaryRows)
      if (!printed.contains(QString::fromLatin1(row)))
        return std::string("the printed file lacks the row \"") + row + "\"";
    return {};
  }

  // The first page as a page metafile's records: function, then parameter words.
  std::vector<std::vector<int>> pageRecords() {
    HDC dc = CreateMetaFileA(nullptr);
    {
      vorn::TPagePrinter printer(dc, 256, sketch_->State);
      printer.SetPrintOptions(56);
      printer.AttachSketch(window_);
      printer.DrawPageFrame();
      printer.DrawSketch(-1);
    }
    HMETAFILE metafile = CloseMetaFile(dc);
    std::vector<std::vector<int>> records = metafileRecords(metafile);
    DeleteMetaFile(metafile);
    return records;
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<vorn::TVornwinRegistry> registry_;
  vorn::ProgramState state_;
  vorn::TDDAList table_{state_};
  ui::SurfaceWidget widget_;
  BoundWindow window_{state_};
  vorn::TSketchFile* sketch_ = nullptr;
};

}  // namespace vorn::benchmarks
