// Pages drawn by the page printer into metafiles and printed as jobs on the PDF printer.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/model/settings.h"
#include "app/model/sketch_form_layout.h"
#include "app/output/page_pictures.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"
#include "app/output/tests/printed_pdf_fixture.h"
#include "platform/print/printer_object.h"

namespace vorn {
namespace {

using Records = std::vector<std::vector<int>>;

// The sketch has two pages that differ in content, so the number of records tells which one was
// drawn. Tests go through build(), which hands back plain records and leaves no metafile to free.
class PagePictures : public PagePrinterTest {
 protected:
  // The area lands on the added second page. Setting CurrentPage back to the first afterwards is
  // what lets index -1 and index 1 give different pictures.
  void SetUp() override {
    PagePrinterTest::SetUp();
    second = addPage();
    drawArea({{10, 10}, {40, 10}, {40, 30}, {10, 30}}, true);
    sketch->CurrentPage = page;
  }
  // What one call gave back. The metafile behind picture.hMF is already deleted by then, so the
  // handle is good only for a test against null.
  struct Built {
    std::int32_t index;
    METAFILEPICT picture;
    Records records;
  };
  Built build(std::int32_t index, std::uint32_t options = 56,
              const PartnerRendering& partner = {}) {
    // The picture starts zeroed. BuildPageMetafile changes the index it is given into the number
    // of pages, so it works on the copy held here.
    Built built{index, {}, {}};
    BuildPageMetafile(window, built.index, options, built.picture, partner);
    // The caller owns the metafile and frees it once the records are read. Without a metafile the
    // records stay empty.
    if (built.picture.hMF) {
      built.records = metafileRecords(built.picture.hMF);
      DeleteMetaFile(built.picture.hMF);
    }
    return built;
  }
  static long countOf(const Records& records, int function) {
    return std::ranges::count_if(records, [&](const auto& r) { return r[0] == function; });
  }

  TSketchPage* second = nullptr;
};

// The paper at 96 dots an inch: 8.5 * 96 = 816 wide and 14 * 96 = 1344 high for the legal form.
TEST_F(PagePictures, ThePictureIsThePaperInScreenPixelsOnWhite) {
  const Built current = build(-1);
  EXPECT_EQ(current.index, 2) << "the number of pages";
  EXPECT_EQ(current.picture.mm, MM_TEXT);
  EXPECT_EQ(current.picture.xExt, 816);
  EXPECT_EQ(current.picture.yExt, 1344);
  // Stops the test before the fixed indexes below could reach past the end.
  ASSERT_GE(current.records.size(), 6u);
  // The opening records must come in this order: window origin, window extent with the height
  // first, a new brush, its selection, then the fill.
  EXPECT_EQ(current.records[0], (std::vector<int>{0x20B, 0, 0}));
  EXPECT_EQ(current.records[1], (std::vector<int>{0x20C, 1344, 816}));
  // The colour is stored as two signed words: the low word 0xFFFF reads as -1, and the high word
  // 0x00FF as 255.
  EXPECT_EQ(current.records[2], (std::vector<int>{0x2FC, BS_SOLID, -1, 255, 0}))
      << "a white brush, named in the file";
  EXPECT_EQ(current.records[3], (std::vector<int>{0x12D, 0}));
  // The raster operation PATCOPY, 0x00F00021, is split with its low word first.
  EXPECT_EQ(current.records[4], (std::vector<int>{0x61D, 0x21, 0xF0, 1344, 816, 0, 0}))
      << "the brush over the paper";

  // Played over black, the paper comes out white.
  METAFILEPICT picture{};
  std::int32_t index = 0;
  BuildPageMetafile(window, index, 56, picture);
  RasterSurface surface(100, 100);
  const RECT all{0, 0, 100, 100};
  FillRect(surface.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Black is selected on the target as well, so the paper turns white only if the metafile brings
  // and selects its own brush.
  SelectObject(surface.dc(), GetStockObject(BLACK_BRUSH));
  ASSERT_TRUE(PlayMetaFile(surface.dc(), picture.hMF));
  EXPECT_EQ(surface.pixel(50, 50), RGB(255, 255, 255));
  DeleteMetaFile(picture.hMF);

  // Form 257 is on letter paper, as wide as legal but 11 * 96 = 1056 high.
  sketch->FormId = 257;
  const Built letter = build(0);
  EXPECT_EQ(letter.picture.xExt, 816);
  EXPECT_EQ(letter.picture.yExt, 1056);
}

TEST_F(PagePictures, AnIndexDrawsItsPageWhichNamesTheMetafileOnlyMeanwhile) {
  const Built first = build(0);
  const Built secondPage = build(1);
  ASSERT_NE(secondPage.records.size(), 0u);
  EXPECT_EQ(secondPage.index, 2);
  EXPECT_GT(secondPage.records.size(), first.records.size()) << "the second page holds the area";
  EXPECT_EQ(build(-1).records.size(), first.records.size()) << "-1 is the current page, the first";
  // A page holds the metafile's context only while it is being drawn; afterwards the field must be
  // null again on both pages.
  EXPECT_EQ(page->MetafileDC, nullptr);
  EXPECT_EQ(second->MetafileDC, nullptr);

  // 2 is the first index past the two pages and 7 lies well beyond. The index still comes back as
  // the page count, while the picture stays all zero.
  for (std::int32_t beyond : {2, 7}) {
    const Built none = build(beyond);
    EXPECT_EQ(none.index, 2);
    EXPECT_EQ(none.picture.mm, 0);
    EXPECT_EQ(none.picture.xExt, 0);
    EXPECT_EQ(none.picture.yExt, 0);
    EXPECT_EQ(none.picture.hMF, nullptr);
  }
}

TEST_F(PagePictures, ThePartnersPicturesHaveTheirOwnExtents) {
  const Built partner = build(0, 56 | kOptionIntegrationPicture, renderingForPartner(""));
  ASSERT_GE(partner.records.size(), 2u);
  // The partner's metafile starts with the mapping mode, 8 being MM_ANISOTROPIC, where the
  // ordinary one starts with its origin. The extent after it is 890 by 1350, not the paper's size.
  EXPECT_EQ(partner.records[0], (std::vector<int>{0x103, 8})) << "anisotropic";
  EXPECT_EQ(partner.records[1], (std::vector<int>{0x20C, 1350, 890}));
  // Only a fill whose last two numbers, y and x, are both 0 counts as the paper's fill. Fills
  // elsewhere on the page are allowed.
  EXPECT_TRUE(std::ranges::none_of(partner.records, [](const auto& r) {
    return r[0] == 0x61D && r[r.size() - 1] == 0 && r[r.size() - 2] == 0;
  })) << "no white fill over the paper";

  // The class name of the partner's window selects the extents: "Static" gives 724 by 938.
  const PartnerRendering toStatic = renderingForPartner("Static");
  const Built stationary = build(0, 56 | kOptionIntegrationPicture, toStatic);
  EXPECT_EQ(stationary.records[1], (std::vector<int>{0x20C, 938, 724}));

  // Partner rendering without the picture option writes neither a mapping mode nor a window
  // extent, not even the paper's 816 by 1344.
  const Built plain = build(0, 56, toStatic);
  EXPECT_EQ(countOf(plain.records, 0x103), 0);
  EXPECT_EQ(countOf(plain.records, 0x20C), 0);
  EXPECT_NE(plain.picture.xExt, 0) << "still drawn";
}

TEST_F(PagePictures, CountingTheCalculationAddendaAsksNoSheetOutsideAJob) {
  const Built built = build(0, 56 | kOptionCalcAddendum);
  EXPECT_NE(built.picture.xExt, 0);
  EXPECT_GT(built.records.size(), 3u);
  EXPECT_FALSE(print::ThePrinter().Printing());

  // Printing is set by hand on a metafile context while no job is running. NewSheet must then
  // leave the printer alone instead of failing.
  HDC dc = CreateMetaFileA(nullptr);
  TPagePrinter printer(dc, 256, state);
  printer.Printing = true;
  EXPECT_NO_THROW(printer.NewSheet()) << "no job runs on this context";
  DeleteMetaFile(CloseMetaFile(dc));
}

TEST_F(PagePictures, TheSummaryBlockSetsItsExtent) {
  HDC dc = CreateMetaFileA(nullptr);
  // Starts at a size that cannot be the result, so the check shows that the call replaced it.
  SIZE extent{5, 5};
  DrawAreaSummaryBlock(dc, window, 25, 0, 0, true, extent);
  HMETAFILE metafile = CloseMetaFile(dc);
  const Records records = metafileRecords(metafile);
  DeleteMetaFile(metafile);
  // The summary (3.775 wide, 25 rows and the living total: 4.525 high), the gap of 0.2
  // and the breakdown (2.925 wide), at 96 dots an inch.
  EXPECT_EQ(extent.cx, 662);
  // Across, 3.775 + 0.2 + 2.925 = 6.9 inches gives 662. Down, 4.525 inches gives 434. The first
  // record repeats both as the window extent, height first.
  EXPECT_EQ(extent.cy, 434);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], (std::vector<int>{0x20C, 434, 662}));
}

// These tests run real jobs and then inspect the PDF file. info() runs pdfinfo anew at each call,
// so it describes the file as it stands at that moment.
class PrintJobs : public PrintedPdfTest {
 protected:
  std::string info() { return run("pdfinfo", {}); }
};

TEST_F(PrintJobs, ThePaperSizeReachesTheJob) {
  struct Case {
    short paper;
    const char* size;
  };
  // Points are 72 to the inch, so legal paper is 8.5 * 72 = 612 by 14 * 72 = 1008.
  for (const Case c :
       {Case{DMPAPER_LEGAL, "612 x 1008 pts"}, Case{DMPAPER_LETTER, "612 x 792 pts"}}) {
    // The size is set before BeginDoc, so that the job's first sheet has it. Nothing is drawn, yet
    // the file still holds a page whose size can be read.
    EXPECT_TRUE(SetPrinterPaperSize(c.paper));
    print::ThePrinter().BeginDoc("Sketch");
    print::ThePrinter().EndDoc();
    EXPECT_NE(info().find(std::string("Page size:       ") + c.size), std::string::npos) << info();
  }
}

TEST_F(PrintJobs, OnlyTheJobsOwnContextAsksForSheets) {
  print::Printer& job = print::ThePrinter();
  job.BeginDoc("Sketch");
  HDC dc = CreateMetaFileA(nullptr);
  {
    // Its own scope ends the page printer before its context is closed. Printing is true and a job
    // is running, but the context is not the job's, so no sheet may be added.
    TPagePrinter picture(dc, 256, state);
    picture.Printing = true;
    picture.NewSheet();
  }
  DeleteMetaFile(CloseMetaFile(dc));
  TPagePrinter printing(job.Handle(), 256, state);
  printing.NewSheet();
  job.EndDoc();
  // BeginDoc opens the first sheet and the printer on the job's handle adds the second. A third
  // would mean that the metafile's request had got through.
  EXPECT_NE(info().find("Pages:           2\n"), std::string::npos) << info();
}

TEST_F(PrintJobs, EveryPageOfTheSketchGoesOnASheetOfTheFormsPaper) {
  addPage();
  sketch->FormId = 257;
  // With AllPages in the option word the page index 0 does not limit the job, and both pages are
  // printed.
  EXPECT_EQ(PrintSketchPages(window, 56, 0), kPrintOk) << "56 holds AllPages";
  EXPECT_NE(info().find("Pages:           2\n"), std::string::npos) << info();
  EXPECT_NE(info().find("612 x 792 pts"), std::string::npos);
  EXPECT_FALSE(print::ThePrinter().Printing());

  sketch->FormId = 256;
  // With the bit cleared the index counts: page 1 alone goes out, on the legal paper of form 256.
  EXPECT_EQ(PrintSketchPages(window, 56 & ~kOptionAllPages, 1), kPrintOk);
  EXPECT_NE(info().find("Pages:           1\n"), std::string::npos) << "the one page only";
  EXPECT_NE(info().find("612 x 1008 pts"), std::string::npos);

  print::ThePrinter().SetOutputFile("");
  EXPECT_THROW(PrintSketchPages(window, 56, 0), print::PrinterError)
      << "the PDF printer needs a file";
  // A job that failed to start must not leave the printer object marked as printing.
  EXPECT_FALSE(print::ThePrinter().Printing());
}

}  // namespace
}  // namespace vorn
