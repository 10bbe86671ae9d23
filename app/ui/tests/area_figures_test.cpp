// One area, one figure: areas of exact halves of the last decimal shown, drawn so that
// a recalculation leaves some of them a hair below the half, read from every place the
// program hands an area out (the DDE text items, the binary records, the printed page
// and the INI answer), before and after a print.

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "app/dialogs/print_dialog.h"
#include "app/ui/tests/file_fixture.h"
#include "app/ui/tests/item_bytes.h"
#include "platform/dde/tests/child_process.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"
#include "platform/stream/streams.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// An area whose size is a half of the last of two decimals, and how a client shows it.
struct Half {
  const char* code;
  const char* name;
  std::vector<pnt_2d> corners;
  bool negative;
  // The size that the print's recalculation leaves a hair off the half.
  bool recalculatedTwin;
  const char* shown;
  // The figure of the other neighbour of the half, which no output may show.
  const char* neighbour;
  // The signed size itself, as the AreaSummary record carries its code's total.
  double exact;
};

const Half kHalves[] = {
    {"GLA1",
     "Hall",
     {{0, 0}, {44.5, 0}, {44.5, 2.25}, {0, 2.25}},
     false,
     false,
     "100.13",
     "100.12",
     100.125},
    {"GLA2",
     "Den",
     {{0, 0}, {11.5, 0}, {5.5, 8.75}, {0.5, 5.6}},
     false,
     true,
     "63.53",
     "63.52",
     63.525},
    {"GBA1",
     "Loft",
     {{0, 0}, {15, 0}, {8.8, 5.5}, {0.5, 7}},
     false,
     true,
     "70.68",
     "70.67",
     70.675},
    {"GBA2",
     "Shed",
     {{0, 0}, {11.5, 0}, {3.3, 21.75}, {0.5, 5.6}},
     true,
     true,
     "-128.87",
     "-128.86",
     -128.865},
};

std::string bytesAsText(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// The sizes of the area records of a PageList stream, by area name.
std::map<std::string, double> pageListSizes(const std::vector<std::uint8_t>& list) {
  std::map<std::string, double> sizes;
  for (std::size_t at = 0; at + 4 <= list.size();) {
    const std::int32_t tag = int32At(list, at);
    at += 4;
    if (tag == 5 && at + 20 <= list.size()) {
      at += 20 + std::size_t(int32At(list, at + 16));
    } else if (tag == 2 && at + 64 <= list.size()) {
      sizes[reinterpret_cast<const char*>(list.data() + at)] = doubleAt(list, at + 32);
      at += 64;
    } else if (tag == 3) {
      at += 26;
    } else {
      break;
    }
  }
  return sizes;
}

class AreaFigures : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    house = root / "house.vn2";
    exchange = root / "exchange.ini";
  }

  // house.vn2 with the halves, opened from an INI exchange file as a forms program opens
  // it: bound to the DDE client, and answered in the INI file when it closes.
  void startWithTheHalves() {
    start();
    for (const Half& half : kHalves) {
      TSketchPage& page = *sketchOf(active()).CurrentPage;
      CurrentPageScope::MakeCurrent(&page);
      page.AreaList.AddArea(half.name, half.code, 1, "", nullptr, 1.0);
      TDrawableArea* area = page.AreaList.CurrentArea;
      for (const pnt_2d& corner : half.corners) area->AddVertex(corner);
      area->PosNeg = half.negative ? 0 : 1;
      area->CloseArea(page);
    }
    active()->SetModified(true);
    saves.push_back(house.string());
    frame->mnuSaveClick();
    program.reset();
    std::ofstream(exchange) << "[ImportData]\nSketchfileName=" << house.string()
                            << "\nDeleteScriptFile=1\n";
    startWith({exchange.string(), "x"});
    ASSERT_NE(active(), nullptr);
  }

  std::map<std::string, double> sizes() {
    std::map<std::string, double> found;
    for (const TSketchPage* page : sketchOf(active()).Pages())
      for (const TDrawableArea* area : page->AreaList.Areas()) found[area->AreaName] = area->SqFt;
    return found;
  }

  std::vector<std::uint8_t> item(const char* topic, const char* name) {
    const fs::path file = root / name;
    fs::remove(file);
    QStringList arguments{"--folder", QString::fromStdString(ddeFolder.string()), "Vornwin", topic};
    if (std::string_view(topic) == "Integrate")
      arguments << "format"
                << "VornSoftware";
    dde::testing::runChild(DDECLIENT,
                           arguments << "save" << name << QString::fromStdString(file.string()));
    return fs::exists(file) ? vstream::loadFile(file) : std::vector<std::uint8_t>{};
  }

  std::string printed() { return printedWords("house"); }

  // Every item a forms program reads the sizes from shows each half as its own figure.
  void expectTheItemsShowTheHalves() {
    std::map<std::string, std::vector<std::string>> records;
    const std::vector<std::string> pageList =
        itemFields(bytesAsText(item("IntegrateText", "PageListText")));
    for (std::size_t at = 1; at + 6 <= pageList.size(); at += 6)
      records[pageList[at]] = {pageList.begin() + std::ptrdiff_t(at),
                               pageList.begin() + std::ptrdiff_t(at + 6)};
    std::map<std::string, std::string> totals;
    for (const std::string& field :
         itemFields(bytesAsText(item("IntegrateText", "AreaSummaryText"))))
      totals[field.substr(0, field.find('='))] = field.substr(field.find('=') + 1);
    const std::map<std::string, double> listed = pageListSizes(item("Integrate", "PageList"));
    const std::vector<std::uint8_t> summary = item("Integrate", "AreaSummary");
    std::multiset<double> summed;
    for (std::size_t at = 8; at + 8 <= summary.size(); at += 8)
      if (const double total = doubleAt(summary, at); total != 0) summed.insert(total);

    std::multiset<double> exact;
    for (const Half& half : kHalves) {
      SCOPED_TRACE(half.name);
      exact.insert(half.exact);
      ASSERT_EQ(records[half.name].size(), 6u) << ::testing::PrintToString(pageList);
      EXPECT_EQ(records[half.name][2], half.shown) << "PageListText";
      EXPECT_EQ(totals[half.code], half.shown) << "AreaSummaryText";
      EXPECT_EQ(listed.at(half.name), std::strtod(half.shown, nullptr)) << "PageList";
    }
    EXPECT_EQ(summed, exact) << "AreaSummary";
  }

  fs::path house;
  fs::path exchange;
};

TEST_F(AreaFigures, OneAreaHasOneFigureEverywhereBeforeAndAfterAPrint) {
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print ? "printed" : "not printed");
    startWithTheHalves();
    const std::map<std::string, double> drawn = sizes();
    {
      SCOPED_TRACE("before a print");
      expectTheItemsShowTheHalves();
    }
    if (print) {
      for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE("print " + std::to_string(time));
        const std::string page = printed();
        for (const Half& half : kHalves) {
          EXPECT_NE(page.find(half.shown), std::string::npos) << half.name << "\n" << page;
          EXPECT_EQ(page.find(half.neighbour), std::string::npos) << half.name << "\n" << page;
        }
        SCOPED_TRACE("after a print");
        expectTheItemsShowTheHalves();
      }
      for (const Half& half : kHalves)
        ASSERT_EQ(sizes().at(half.name) != drawn.at(half.name), half.recalculatedTwin)
            << half.name << ": the print's recalculation no longer leaves the size it is "
            << "tested with";
    }
    active()->SetModified(true);
    answers = {IDYES};
    active()->Window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::ifstream answer(exchange);
    std::map<std::string, std::string> floorAreas;
    std::string name;
    for (std::string line; std::getline(answer, line);) {
      if (line.ends_with('\r')) line.pop_back();
      if (line.starts_with("Name=")) name = line.substr(5);
      if (line.starts_with("Floor_area=")) floorAreas[name] = line.substr(11);
    }
    // The answer gives the size without its sign.
    for (const Half& half : kHalves)
      EXPECT_EQ(floorAreas[half.name], std::string(half.shown).substr(half.negative ? 1 : 0))
          << half.name << " in the INI answer";
    program.reset();
  }
}

}  // namespace
}  // namespace vorn
