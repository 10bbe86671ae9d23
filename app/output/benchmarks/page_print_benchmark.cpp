// A Standard Legal page of 40 areas with its summary and breakdown printed to the PDF
// printer, against QPainter drawing the same lines, fills and texts into a QPdfWriter;
// and a job of 20 such pages, whose memory should not grow with each page.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/tests/bound_window.h"
#include "app/output/page_printer.h"
#include "platform/gdi/little_endian.h"
#include "platform/print/printer_object.h"
#include "platform/settings/locations.h"
#include "platform/ui/surface_widget.h"

namespace {

namespace fs = std::filesystem;
constexpr int kAreasPerPage = 40;

// A sketch of so many pages of 40 living areas each, on a window of its own, printing
// to the PDF printer into a file of the benchmark's folder.
class PrintableSketch {
 public:
  explicit PrintableSketch(int pages)
      : folder_(fs::temp_directory_path() / "vorn_page_print_benchmark") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    settings::overrideLocations(folder_);
    setenv("KVLINK", VORN_BINARY_DIR "/data", 1);
    registry_ = std::make_unique<vorn::TVornwinRegistry>();
    vorn::VornwinRegistry = registry_.get();
    table_.LoadDefaults();
    vorn::DDAList = &table_;
    widget_.resize(400, 300);
    window_.instance.Block = std::make_unique<vorn::InstanceBlock>();
    sketch_ = new vorn::TSketchFile();
    window_.instance.Block->SketchFile = sketch_;
    vorn::SetActiveSketchWindow(&window_);
    for (int p = 0; p < pages; ++p) {
      auto* page = new vorn::TSketchPage(sketch_, widget_.hwnd(), nullptr);
      sketch_->Append(page);
      sketch_->CurrentPage = page;
      for (int a = 0; a < kAreasPerPage; ++a) {
        const double x = 6.0 * (a % 8), y = 6.0 * (a / 8);
        page->AreaList.AddArea("Room " + std::to_string(a), a % 2 ? "GLA1" : "GLA2", 1, "", nullptr,
                               1.0);
        vorn::TDrawableArea* area = page->AreaList.CurrentArea;
        for (const pnt_2d& corner :
             {pnt_2d{x, y}, pnt_2d{x + 5, y}, pnt_2d{x + 5, y + 4}, pnt_2d{x, y + 4}})
          area->AddVertex(corner);
        area->CloseArea();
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
    vorn::DDAList = nullptr;
    vorn::VornwinRegistry = nullptr;
    settings::overrideLocations(std::nullopt);
    fs::remove_all(folder_);
  }

  vorn::SketchWindow& window() { return window_; }
  fs::path file(const char* name) const { return folder_ / name; }

  // The first page as a page metafile's records: function, then parameter words.
  std::vector<std::vector<int>> pageRecords() {
    HDC dc = CreateMetaFileA(nullptr);
    {
      vorn::TPagePrinter printer(dc, 256);
      printer.SetPrintOptions(56);
      printer.AttachSketch(window_);
      printer.DrawPageFrame();
      printer.DrawSketch(-1);
    }
    HMETAFILE metafile = CloseMetaFile(dc);
    std::vector<std::uint8_t> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, UINT(bits.size()), bits.data());
    DeleteMetaFile(metafile);
    std::vector<std::vector<int>> records;
    for (std::size_t offset = 18; offset + 6 <= bits.size();) {
      const std::size_t words = gdi::read32(&bits[offset]);
      if (words < 3) break;
      std::vector<int> record;
      for (std::size_t i = 2; i < words; ++i)
        record.push_back(std::int16_t(gdi::read16(&bits[offset + 2 * i])));
      records.push_back(record);
      offset += 2 * words;
    }
    return records;
  }

 private:
  fs::path folder_;
  std::unique_ptr<vorn::TVornwinRegistry> registry_;
  vorn::TDDAList table_;
  ui::SurfaceWidget widget_;
  BoundWindow window_;
  vorn::TSketchFile* sketch_ = nullptr;
};

void PrintPage(benchmark::State& state) {
  PrintableSketch sketch(1);
  for (auto _ : state) benchmark::DoNotOptimize(vorn::PrintSketchPages(sketch.window(), 56, 0));
}

// The same lines, gray fills and texts drawn straight with QPainter at 96 dots an inch.
void QPainterPage(benchmark::State& state) {
  PrintableSketch sketch(1);
  const std::vector<std::vector<int>> records = sketch.pageRecords();
  constexpr int kMoveTo = 0x0214, kLineTo = 0x0213, kPatBlt = 0x061D, kTextOut = 0x0521,
                kPolyline = 0x0325, kPolygon = 0x0324;
  for (auto _ : state) {
    QPdfWriter writer(QString::fromStdString(sketch.file("peer.pdf").string()));
    writer.setPageSize(QPageSize(QPageSize::Legal));
    writer.setResolution(96);
    QPainter painter(&writer);
    painter.setFont(QFont("Liberation Sans", 7));
    QPoint at;
    for (const auto& r : records) {
      switch (r[0]) {
        case kMoveTo: at = QPoint(r[2], r[1]); break;
        case kLineTo:
          painter.drawLine(at, QPoint(r[2], r[1]));
          at = QPoint(r[2], r[1]);
          break;
        case kPatBlt: painter.fillRect(r[6], r[5], r[4], r[3], QColor(240, 240, 240)); break;
        case kPolyline:
        case kPolygon: {
          QPolygon points;
          for (int i = 0; i < r[1]; ++i) points << QPoint(r[2 + 2 * i], r[3 + 2 * i]);
          painter.drawPolyline(points);
          break;
        }
        case kTextOut: {
          const int count = r[1], words = (count + 1) / 2;
          QByteArray text;
          for (int i = 0; i < count; ++i) text.append(char((r[2 + i / 2] >> (i % 2 * 8)) & 0xFF));
          painter.drawText(r[3 + words], r[2 + words], QString::fromLatin1(text));
          break;
        }
        default: break;
      }
    }
  }
  state.counters["records"] = double(records.size());
}

long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// The resident memory a job of 20 pages takes beyond a job of one, per further page.
void PrintTwentyPages(benchmark::State& state) {
  PrintableSketch sketch(20);
  long growth = 0;
  for (auto _ : state) {
    vorn::PrintSketchPages(sketch.window(), 56 & ~vorn::kOptionAllPages, 0);
    const long one = residentKilobytes();
    vorn::PrintSketchPages(sketch.window(), 56, 0);
    growth = residentKilobytes() - one;
  }
  state.counters["kB per page"] = double(growth) / 19;
}

BENCHMARK(PrintPage)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterPage)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintTwentyPages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
