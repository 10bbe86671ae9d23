// The page printer's set-up: option word and settings, the form and its titles, lengths
// in device units, resolution and printers, error texts, the logo and the font cache.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/model/settings.h"
#include "app/output/page_font_file.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"
#include "platform/print/printer_object.h"

namespace vorn {
namespace {

using PagePrinterSetup = PagePrinterTest;

// The texts are compared letter by letter. Code 1 is the one for success, while 0, 30 and -1 share
// the fallback text, as codes outside the table.
TEST_F(PagePrinterSetup, EveryErrorCodeHasItsText) {
  struct Case {
    std::int32_t code;
    const char* text;
  };
  const Case cases[] = {
      {1, "No error was encountered."},
      {2, "Could not find font in font file."},
      {3, "Could not create specified font."},
      {4, "Could not select font into context."},
      {5, "Could not delete specified font."},
      {6, "Could not create bitmap handle."},
      {7, "Could not select bitmap into context."},
      {8, "Could not delete bitamp handle."},
      {9, "Could not create device context."},
      {10, "Could not delete device context."},
      {11, "Could not BltBit bitmap to context."},
      {12, "Could not write text to context."},
      {13, "Could not color bitmap background."},
      {14, "Could not set viewport extents."},
      {15, "Could not set window extents."},
      {16, "Could not set specified color."},
      {17, "Could not setup for printer."},
      {18, "Could not load printer driver."},
      {19, "LoadLibrary is not a valid function."},
      {20, "Could not start printer document."},
      {21, "Could not allocate DeviceMode handle."},
      {22, "Could not lock Device Mode memory."},
      {23, "Printer DC was not valid."},
      {24, "Could not end printer document."},
      {25, "Could not start new printer page."},
      {26, "Could not end printer page."},
      {27, "Could not find metafile."},
      {28, "Could not load specified metafile."},
      {29, "Could not display the metafile."},
      {1280, "Could allocate sufficient memory."},
      {0, "An undocumented error has occured."},
      {30, "An undocumented error has occured."},
      {-1, "An undocumented error has occured."},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPagePrinterErrorText(c.code), c.text) << c.code;
}

TEST_F(PagePrinterSetup, OptionsAndSettingsChooseWhatAPageShows) {
  struct Case {
    std::uint32_t options;
    std::int32_t labelStyle;
    bool frame, blocks, subject, sectionLabels, logoSuppressed, calcAddendum, surveyAddendum;
  };
  // Styles 0 and 1 give the same page; style 2 drops the section labels unless 0x80 asks for them.
  // 0x10 brings the frame and the subject without the page blocks. 0x1, 0x2 and 0x4 each suppress
  // the logo, and 0x4 also turns on the calculation addendum.
  const Case cases[] = {
      {56, 0, true, true, true, true, false, false, false},
      {56, 1, true, true, true, true, false, false, false},
      {56, 2, true, true, true, false, false, false, false},
      {0x10, 2, true, false, true, false, false, false, false},
      {0x80, 2, false, false, false, true, false, false, false},
      {0x40, 0, false, false, true, false, false, false, false},
      {0x1, 0, false, false, false, false, true, false, false},
      {0x2, 0, false, false, false, false, true, false, false},
      {0x4, 0, false, false, false, false, true, true, false},
      {0x1000, 0, false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    state.VornwinRegistry->SetInteger(setting::printing::TextLabelStyle, c.labelStyle);
    // No device context is needed, as the flags follow from the option word and the settings
    // alone. The style is written first because the printer has to find it there.
    TPagePrinter printer(nullptr, 256, state);
    printer.SetPrintOptions(c.options);
    const std::string where = std::to_string(c.options) + " style " + std::to_string(c.labelStyle);
    EXPECT_EQ(printer.Options, c.options) << where;
    EXPECT_EQ(printer.ShowFrame, c.frame) << where;
    EXPECT_EQ(printer.ShowPageBlocks, c.blocks) << where;
    EXPECT_EQ(printer.ShowSubject, c.subject) << where;
    EXPECT_EQ(printer.ShowSectionLabels, c.sectionLabels) << where;
    EXPECT_EQ(printer.LogoSuppressed, c.logoSuppressed) << where;
    EXPECT_EQ(printer.CalcAddendum, c.calcAddendum) << where;
    EXPECT_EQ(printer.SurveyAddendum, c.surveyAddendum) << where;
    // Without the logo file a logo that is not suppressed cannot be found.
    EXPECT_EQ(printer.DrawLogo(), c.logoSuppressed ? kPrintOk : kMetafileNotFound) << where;
  }
}

// The logo is a Windows metafile beside the program, played over the page only with the
// frame; the codes say what kept it off the page.
TEST_F(PagePrinterSetup, TheLogoIsPlayedWithTheFrameFromItsFile) {
  const std::string logo = (root / "logo.wmf").string();
  // A metafile context with a file name records straight to disk. Deleting the handle afterwards
  // frees only the memory and leaves the file in place.
  HDC recorder = CreateMetaFileA(logo.c_str());
  Rectangle(recorder, 10, 20, 110, 70);
  DeleteMetaFile(CloseMetaFile(recorder));
  constexpr int kRectangle = 0x041B, kSetMapMode = 0x0103;
  // The single rectangle in the logo serves as its mark: the number of rectangles in the page's
  // records is the number of times the logo was played.
  const auto played = [](const std::vector<std::vector<int>>& records) {
    return std::ranges::count_if(records, [](const auto& r) { return r[0] == kRectangle; });
  };
  struct Case {
    std::uint32_t options;
    std::string file;
    std::int16_t code;
    long rectangles;
  };
  // The logo appears only with the frame shown and no suppressing bit. Leaving it out for either
  // reason is still kPrintOk. A file that is absent and a file that exists but is no metafile give
  // different codes.
  const Case cases[] = {
      {kOptionShowFrame, logo, kPrintOk, 1},
      {0, logo, kPrintOk, 0},
      {kOptionShowFrame | 0x1, logo, kPrintOk, 0},
      {kOptionShowFrame, (root / "none.wmf").string(), kMetafileNotFound, 0},
      {kOptionShowFrame, "", kMetafileNotFound, 0},
      {kOptionShowFrame, (root / "fonts.vfl").string(), kMetafileNotLoaded, 0},
  };
  // Written before the loop, since the last row needs a file that is there but cannot be loaded.
  std::ofstream(root / "fonts.vfl") << "not a metafile";
  for (const Case& c : cases) {
    std::int16_t code = -1;
    const auto records = recordedBy([&](HDC dc) {
      TPagePrinter printer(dc, 256, state);
      printer.SetPrintOptions(c.options);
      printer.LogoFileName = c.file;
      printer.SetZoom(2.0);
      code = printer.DrawLogo();
      // At zoom 2 the scale is half the resolution, 96 / 2 = 48 on a metafile. It is expected even
      // where the file turns out to be missing or unreadable.
      if (!printer.LogoSuppressed) {
        EXPECT_DOUBLE_EQ(printer.LogoScaleX, printer.DpiX / 2.0);
        EXPECT_DOUBLE_EQ(printer.LogoScaleY, printer.DpiY / 2.0);
      }
      printer.DrawExtras();  // draws nothing more
    });
    const std::string where = std::to_string(c.options) + " " + c.file;
    EXPECT_EQ(code, c.code) << where;
    EXPECT_EQ(played(records), c.rectangles) << where;
    if (c.rectangles) {
      // The mapping mode is set for the logo and given back after it.
      ASSERT_GE(records.size(), 3u);
      EXPECT_EQ(records.front(), (std::vector<int>{kSetMapMode, MM_ISOTROPIC})) << where;
      // The last record only marks the end of the metafile, so the restored mapping mode is the
      // one before it.
      EXPECT_EQ(records[records.size() - 2][0], kSetMapMode) << where << ", before the end";
    }
  }
}

TEST_F(PagePrinterSetup, InitTakesItsNumbersFromTheSettings) {
  struct Case {
    std::int32_t precision, areaDecimals;
  };
  // The areas get twice the decimals of the dimensions, but no more than 4: precision 3 gives 4,
  // not 6.
  for (const Case c : {Case{1, 2}, Case{2, 4}, Case{3, 4}}) {
    state.VornwinRegistry->SetInteger(setting::survey::SurveyUnitOfPrecision, c.precision);
    // The settings are read while the printer is constructed, so each change of a setting needs a
    // new printer.
    const TPagePrinter printer(nullptr, 256, state);
    EXPECT_EQ(printer.DimensionDecimals, c.precision);
    EXPECT_EQ(printer.AreaDecimals, c.areaDecimals) << c.precision;
  }
  state.VornwinRegistry->SetInteger(setting::printing::YOffset, 25);
  state.VornwinRegistry->SetInteger(setting::printing::FontScalePercentage, 80);
  const TPagePrinter printer(nullptr, 256, state);
  // The offset is stored in hundredths of an inch and the font scale in percent, so 25 becomes
  // 0.25 and 80 becomes 0.8.
  EXPECT_DOUBLE_EQ(printer.PageOffsetY, 0.25);
  EXPECT_DOUBLE_EQ(printer.FontScale, 0.8);
  // This shift is what every horizontal position gets before it is turned into device units.
  EXPECT_DOUBLE_EQ(printer.XShift, 0.01);
  EXPECT_DOUBLE_EQ(printer.Zoom, 1.0);
  // Both files are found in the folder that KVLINK names, which the fixture points at the build's
  // data.
  EXPECT_EQ(printer.FontFileName, VORN_BINARY_DIR "/data/default.vfl");
  EXPECT_EQ(printer.LogoFileName, VORN_BINARY_DIR "/data/vrn8100.wmf");
}

TEST_F(PagePrinterSetup, TitlesComeFromTheFormUnlessASettingRenamesThem) {
  // The setting replaces the sketch title only; the other three titles still come from the form.
  state.VornwinRegistry->SetText(setting::printing::FormSketchLabel, "GARAGE PLAN");
  const TPagePrinter legal(nullptr, 256, state);
  EXPECT_EQ(legal.SketchTitle, "GARAGE PLAN");
  EXPECT_EQ(legal.FormTitle, "SKETCH/AREA TABLE ADDENDUM");
  EXPECT_EQ(legal.SubjectTitle, "SUBJECT");
  EXPECT_EQ(legal.SummaryTitle, "AREA CALCULATIONS");
  EXPECT_DOUBLE_EQ(legal.PageHeight, 14);
  EXPECT_DOUBLE_EQ(legal.SketchRect.Height, 6.2);
  // The frame starts at 0.95, so it ends at 13.40 and leaves 0.6 inch of the 14 inch page for the
  // footer.
  EXPECT_DOUBLE_EQ(legal.FrameRect.Height, 12.45);
  EXPECT_DOUBLE_EQ(legal.PrintMarginLeft, 0.25);
  EXPECT_DOUBLE_EQ(legal.PrintMarginTop, 0.1);
  // The renamed label is still in the settings, but it can only replace a title: a form without a
  // sketch label does not gain one.
  const TPagePrinter picture(nullptr, 1, state);
  EXPECT_EQ(picture.SketchTitle, "") << "the form has no sketch label";
  EXPECT_EQ(picture.FormTitle, "");
}

TEST_F(PagePrinterSetup, LengthsBecomeDeviceUnitsAtTheTargetsResolutionAndZoom) {
  // The surface's size plays no part here; it is wanted for its 96 dots an inch.
  RasterSurface surface(10, 10);
  TPagePrinter printer(surface.dc(), 256, state);
  ASSERT_EQ(printer.DpiX, 96);
  // 0.28 + 0.01 = 0.29, times 96 is 27.84, rounded to 28. Heights and widths go without the shift:
  // 0.95 gives 91 and 0.84 gives 81.
  EXPECT_EQ(printer.DeviceX(0.28), 28) << "x gets XShift";
  EXPECT_EQ(printer.DeviceY(0.95), 91);
  EXPECT_EQ(printer.DeviceWidth(0.84), 81);
  // SetZoom returns the zoomed page size in one number, the width in the high word and the height
  // in the low one: 816 / 2 = 408 and 1344 / 2 = 672.
  EXPECT_EQ(printer.SetZoom(2.0), 408 * 65536 + 672);
  // Zoom divides: 0.29 * 96 / 2 = 13.92, rounded to 14.
  EXPECT_EQ(printer.DeviceX(0.28), 14);
  printer.SetZoom(1.0);
  // Setting the factor is followed by UpdateResolution, which works out the new DpiX: 96 * 2 =
  // 192. The factor is still 2 when Printing is set, and printing ignores it.
  printer.ResolutionFactor = 2;
  printer.UpdateResolution();
  EXPECT_EQ(printer.DpiX, 192) << "a screen target times its factor";
  printer.Printing = true;
  printer.UpdateResolution();
  EXPECT_EQ(printer.DpiX, 96) << "printing takes the target's own";
}

TEST_F(PagePrinterSetup, ResolutionIsTheScreensOnAMetafileAndThePrintersOnAPrinter) {
  HDC metafile = CreateMetaFileA(nullptr);
  {
    const TPagePrinter printer(metafile, 256, state);
    EXPECT_EQ(printer.Technology, DT_METAFILE);
    // For a metafile the printer keeps a reference context, and the resolution is the screen's 96.
    EXPECT_NE(printer.RefDC, nullptr);
    EXPECT_EQ(printer.DpiX, 96);
    EXPECT_EQ(printer.DpiY, 96);
  }
  // The scope above has already ended the printer, so nothing holds the context when it is closed.
  DeleteMetaFile(CloseMetaFile(metafile));
  HDC pdf = CreateDCA(nullptr, print::kPdfPrinter, nullptr, nullptr);
  ASSERT_NE(pdf, nullptr);
  {
    const TPagePrinter printer(pdf, 256, state);
    // A real printer context answers for itself, so there is no reference context and the
    // resolution is the device's 600.
    EXPECT_EQ(printer.RefDC, nullptr);
    EXPECT_EQ(printer.DpiX, 600);
    EXPECT_EQ(printer.DpiY, 600);
  }
  DeleteDC(pdf);
  const TPagePrinter none(nullptr, 256, state);
  // Without any context the resolution is 0, so lengths cannot be converted until there is a
  // target.
  EXPECT_EQ(none.DpiX, 0);
}

TEST_F(PagePrinterSetup, ThePrinterListIsThePrinterObjectsInItsOrder) {
  TPagePrinter printer(nullptr, 256, state);
  EXPECT_EQ(printer.Printers, print::ThePrinter().Printers());
  EXPECT_EQ(printer.Printers, print::printerNames());
  ASSERT_FALSE(printer.Printers.empty());
  EXPECT_EQ(printer.Printers.back(), print::kPdfPrinter);
  EXPECT_EQ(printer.FindPrinter(print::kPdfPrinter), std::int32_t(printer.Printers.size() - 1));
  // The list is replaced to get a duplicate name. For an unknown name the answer is 0, the same as
  // for the first entry, so the result alone does not show whether the name was found.
  printer.Printers = {"A", "B", "A"};
  EXPECT_EQ(printer.FindPrinter("A"), 2) << "the later of two";
  EXPECT_EQ(printer.FindPrinter("C"), 0);
}

TEST_F(PagePrinterSetup, TwentyFontsAreCachedAndLaterOnesReadAtEveryUse) {
  const std::filesystem::path file = root / "fonts.vfl";
  LOGFONTA font{};
  std::strcpy(font.lfFaceName, "Arial");
  // Each font's height equals its number, so a later read shows at once which version of which
  // record it came from.
  for (std::int16_t id = 1; id <= 21; ++id) {
    font.lfHeight = id;
    ASSERT_TRUE(WritePageFont(file, id, font, false));
  }
  TPagePrinter printer(nullptr, 256, state);
  printer.FontFileName = file.string();
  LOGFONTA read{};
  // Reading in this order fills the twenty places of the cache with fonts 1 to 20 and leaves none
  // for 21.
  for (std::int16_t id = 1; id <= 21; ++id) ASSERT_TRUE(printer.ReadElementFont(id, read)) << id;
  font.lfHeight = 99;
  // Both records now hold height 99 in the file. Saving does not touch the copy in the cache, so
  // font 20 keeps reading as 20 from this printer.
  for (std::int16_t id : {20, 21}) ASSERT_TRUE(printer.SaveElementFont(id, font));
  ASSERT_TRUE(printer.ReadElementFont(20, read));
  EXPECT_EQ(read.lfHeight, 20) << "the cached font stays";
  ASSERT_TRUE(printer.ReadElementFont(21, read));
  EXPECT_EQ(read.lfHeight, 99) << "the 21st is read again";
  // Saving switches the write mode on only for its own duration.
  EXPECT_FALSE(printer.FontWriteMode);

  const auto size = std::filesystem::file_size(file);
  // Outside a save an existing record is not overwritten, and the file keeps its length. A number
  // not yet in the file is appended, which adds 52 bytes.
  EXPECT_FALSE(printer.WriteElementFontRecord(21, font)) << "present, and not saving";
  EXPECT_EQ(std::filesystem::file_size(file), size);
  EXPECT_TRUE(printer.WriteElementFontRecord(22, font));
  EXPECT_EQ(std::filesystem::file_size(file), size + 52);
  EXPECT_FALSE(printer.ReadElementFont(23, read));

  // Only writing makes the file.
  const std::filesystem::path fresh = root / "fresh.vfl";
  printer.FontFileName = fresh.string();
  // Font 5 is already in the cache from the old file, yet the save still goes to the file named
  // now and creates it with one record.
  ASSERT_TRUE(printer.SaveElementFont(5, font));
  EXPECT_EQ(std::filesystem::file_size(fresh), kPageFontHeaderBytes + kPageFontRecordBytes);
  // Read straight from the file, because the printer would answer from its cache with the old
  // height 5.
  EXPECT_EQ(ReadPageFont(fresh, 5)->lfHeight, 99);
}

TEST_F(PagePrinterSetup, AMissingFontFailsTheRestOfThePage) {
  TPagePrinter printer(nullptr, 256, state);
  LOGFONTA font{};
  ASSERT_TRUE(printer.GetElementFont(font, kSectionLabel));
  // Escapement counts tenths of a degree, so 900 turns the section labels by 90 degrees to run up
  // their bars.
  EXPECT_EQ(font.lfEscapement, 900);
  // A number without a record sets FontFailed. From then on even fonts that exist are refused,
  // until DrawPageFrame clears the flag.
  EXPECT_FALSE(printer.GetElementFont(font, 999));
  EXPECT_TRUE(printer.FontFailed);
  EXPECT_FALSE(printer.GetElementFont(font, kSectionLabel)) << "failed until the next page frame";
  // The frame reports success even with no context and no sketch attached; what counts here is
  // that it resets the failure.
  EXPECT_EQ(printer.DrawPageFrame(), kPrintOk);
  EXPECT_TRUE(printer.GetElementFont(font, kSectionLabel));
}

TEST_F(PagePrinterSetup, AttachingASketchCountsItsPages) {
  // The page is added before AttachSketch, which is where the pages are counted.
  addPage();
  TPagePrinter printer(nullptr, 256, state);
  printer.SetPrintOptions(kOptionAllPages);
  printer.AttachSketch(window);
  EXPECT_EQ(printer.PageCount, 2);
  // The total is the sketch's two pages, as these options bring no addendum pages.
  EXPECT_EQ(printer.TotalPages, 2);
  EXPECT_TRUE(printer.AllPages);
  EXPECT_EQ(printer.Page, sketch->CurrentPage);
  EXPECT_EQ(AddendumPageCount(printer), 0);
  // SelectPage counts from 0, while CurrentPageNo counts from 1.
  printer.SelectPage(0);
  EXPECT_EQ(printer.Page, page);
  EXPECT_EQ(printer.CurrentPageNo, 1);
}

}  // namespace
}  // namespace vorn
