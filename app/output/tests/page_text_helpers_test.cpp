// The page text helpers: shortened texts, comma-separated fields, texts measured and
// placed on printers and metafiles, and the files of exported page pictures.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/model/trace.h"
#include "app/model/page_text_helpers.h"
#include "app/model/rotated_text.h"
#include "app/output/tests/page_printer_fixture.h"
#include "platform/win/beep.h"

namespace vorn {
namespace {

// Pins down the helpers that shorten, split, measure and place text, and the names of the page
// picture files. The first two tests are plain tables of input and expected result. The fixture's
// tests take their expected text sizes from GDI while they run, so they don't depend on the exact
// metrics of the font that answers to Arial, and they set a metafile against a screen or raster
// device context.
TEST(ShortenText, LongTextsLoseTheirEndToAMark) {
  struct Case {
    std::size_t n;
    const char* text;
    const char* shortened;
  };
  // A final * is kept and not counted: ABCDEF* at 5 gives up EF for the mark, while ABCDE* fits.
  // Blanks before the mark go too, so "A  BC" at 3 becomes A>. A limit of 0 means no limit.
  const Case cases[] = {{5, "ABCDEF*", "ABCD>*"}, {5, "ABC", "ABC"},       {3, "A  BC", "A>"},
                        {3, "   BC", ">"},        {5, "ABCDE*", "ABCDE*"}, {0, "ABC", "ABC"}};
  for (const Case& c : cases)
    EXPECT_EQ(ShortenText(c.n, c.text), c.shortened) << c.n << " " << c.text;
}

TEST(GetCsvField, CopiesOneFieldWithinTheDestination) {
  struct Case {
    const char* source;
    char stop;
    std::uint8_t index;
    const char* field;
  };
  const Case cases[] = {
      {"Laser,winspool,LPT1:", ',', 0, "Laser"},
      {"Laser,winspool,LPT1:", ',', 1, "winspool"},
      {"Laser,winspool,LPT1:", ',', 2, "LPT1:"},
      {"Laser,winspool", ',', 2, ""},
      {"Laser;x,y", ';', 0, "Laser"},
      {",,", ',', 1, ""},
  };
  for (const Case& c : cases) {
    std::array<char, 64> field;
    // The filler exposes a missing terminator: a field past the last separator must still come out
    // as an empty string.
    field.fill('#');
    GetCsvField(c.source, field, c.stop, c.index);
    EXPECT_STREQ(field.data(), c.field) << c.source << " " << int(c.index);
  }
  // A value far longer than the field is cut to what the field holds.
  const std::string longValue(1023, 'x');
  std::array<char, 64> field;
  GetCsvField(longValue + ",driver", field, ',', 0);
  EXPECT_EQ(std::string(field.data()), std::string(63, 'x'));
  field[0] = 'K';
  GetCsvField("", field, ',', 0);
  EXPECT_EQ(field[0], 'K') << "an empty source leaves the field";
}

class TextPlacement : public PagePrinterTest {
 protected:
  // The caller owns the font and must select it out of its device context before deleting it.
  HFONT arial(int height) {
    LOGFONTA font{};
    font.lfHeight = height;
    std::strcpy(font.lfFaceName, "Arial");
    return CreateFontIndirectA(&font);
  }
};

TEST_F(TextPlacement, AMetafileMeasuresTextOnTheScreenEnlargedAsPrintersDrawIt) {
  HFONT font = arial(-20);
  HDC screen = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  SIZE onScreen{}, firstFour{};
  // A count of 0 measures the whole text, 4 its first four characters.
  PrinterTextExtent(screen, 0, font, onScreen, "Front Porch");
  PrinterTextExtent(screen, 4, font, firstFour, "Front Porch");
  SelectObject(screen, previous);
  DeleteDC(screen);
  ASSERT_GT(onScreen.cx, firstFour.cx);

  HDC metafile = CreateMetaFileA(nullptr);
  SIZE onMetafile{};
  // GDI cannot measure text on a metafile, hence the screen's size divided by 0.85: 85 becomes
  // 100.
  PrinterTextExtent(metafile, 0, font, onMetafile, "Front Porch");
  EXPECT_EQ(onMetafile.cx, std::lround(onScreen.cx / 0.85));
  EXPECT_EQ(onMetafile.cy, std::lround(onScreen.cy / 0.85));
  EXPECT_EQ(std::lround(85 / 0.85), 100);
  DeleteMetaFile(CloseMetaFile(metafile));
  DeleteObject(font);
}

TEST_F(TextPlacement, TopLeftCornersAreNotMadeOnAMetafile) {
  HDC metafile = CreateMetaFileA(nullptr);
  const int beeps = win::silentBeepCount();
  // Nonzero start values show that the refusal writes zeros.
  POINT topLeft{5, 5};
  CalcTextTopLeft(metafile, 100, 100, topLeft, "Porch");
  EXPECT_EQ(topLeft.x, 0);
  EXPECT_EQ(topLeft.y, 0);
  EXPECT_EQ(win::silentBeepCount(), beeps + 1);
  std::ifstream in(TraceLogPath());
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find("CalcTextTopLeft is not designed to handle a metafile device context."),
            std::string::npos);
  DeleteMetaFile(CloseMetaFile(metafile));

  RasterSurface surface(10, 10);
  HFONT font = arial(-20);
  HGDIOBJ previous = SelectObject(surface.dc(), font);
  SIZE extent{};
  GetTextExtentPoint32A(surface.dc(), "Porch", 5, &extent);
  // On a raster surface the given point is the text's centre, so half the extent comes off on
  // either axis.
  CalcTextTopLeft(surface.dc(), 100, 100, topLeft, "Porch");
  EXPECT_EQ(topLeft.x, 100 - extent.cx / 2);
  EXPECT_EQ(topLeft.y, 100 - extent.cy / 2);
  POINT origin{};
  RotatedTextOrigin(surface.dc(), 100, 100, origin, font, 0, "Porch");
  EXPECT_NEAR(origin.x, topLeft.x, 1);
  EXPECT_NEAR(origin.y, topLeft.y, 1);
  SelectObject(surface.dc(), previous);
  DeleteObject(font);
}

TEST_F(TextPlacement, PagePicturesGoToAFolderOfTheUsersOwn) {
  const std::filesystem::path wmf = WmfFileName(3);
  EXPECT_EQ(wmf.filename(), "page3.wmf");
  EXPECT_EQ(std::filesystem::path(BmpFileName(12)).filename(), "page12.bmp");
  EXPECT_EQ(wmf.parent_path(), settings::cacheFolder());
  // The mask leaves the nine access bits, which must be the owner's three and none for group or
  // others.
  EXPECT_EQ(std::filesystem::status(wmf.parent_path()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // A std::string can carry a null past its visible end, so the search covers its full length.
  EXPECT_EQ(WmfFileName(3).find('\0'), std::string::npos);
}

}  // namespace
}  // namespace vorn
