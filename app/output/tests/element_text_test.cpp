// Element texts on raster surfaces and metafiles: fonts sized from the page-font file,
// label boxes in their styles, widths, word wrapping, and fonts that cannot be found.

#include <gtest/gtest.h>

#include <QColor>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/model/settings.h"
#include "app/model/trace.h"
#include "app/output/page_printer.h"
#include "app/model/page_text_helpers.h"
#include "app/output/tests/page_printer_fixture.h"
#include "platform/win/message_box.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

// Draws texts through a real TPagePrinter and checks what lands on the target: pixels on a raster
// surface, or font records in a metafile. The expected sizes are not fixed numbers: extentOf
// builds the same font on a separate context and measures the text there, and the tests place
// their pixel rectangles from that. Positions are in inches and become pixels at 96 to the inch,
// with x moved right by 0.01 inch. The label style lives in the registry of the shared state, so a
// test sets it before it draws.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGray = RGB(200, 200, 200);

class ElementText : public PagePrinterTest {
 protected:
  // The extent of the text in the element's font as the printer makes it for the target.
  SIZE extentOf(TPagePrinter& printer, std::int16_t element, const std::string& text) {
    LOGFONTA record{};
    EXPECT_TRUE(printer.GetElementFont(record, element));
    LOGFONTA font{};
    // The record's height is in points. At 96 dots an inch, 8 points at a scale of 0.9 give 96 x 8
    // / 72 x 0.9 = 9.6, so a font 10 pixels high.
    font.lfHeight = LONG(std::lround(printer.DpiY * record.lfHeight / 72.0 * printer.FontScale));
    font.lfWeight = record.lfWeight;
    font.lfEscapement = record.lfEscapement;
    std::memcpy(font.lfFaceName, record.lfFaceName, LF_FACESIZE);
    HDC measuring = CreateCompatibleDC(nullptr);
    HFONT made = CreateFontIndirectA(&font);
    HGDIOBJ previous = SelectObject(measuring, made);
    SIZE size{};
    GetTextExtentPoint32A(measuring, text.c_str(), int(text.size()), &size);
    // The font must leave the context before it is deleted, because a selected GDI object may not
    // be deleted.
    SelectObject(measuring, previous);
    DeleteObject(made);
    DeleteDC(measuring);
    return size;
  }

  static int count(const RasterSurface& surface, const RECT& area, COLORREF colour) {
    int n = 0;
    // The right and bottom edges are left out, as usual for a RECT: {28, 91, 60, 172} covers
    // columns 28 to 59 and rows 91 to 171.
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += surface.pixel(x, y) == colour;
    return n;
  }
  // The pixels of the area nearer the colour than the other one: smoothed text blends
  // its colour into the background.
  static int countNearer(const RasterSurface& surface, const RECT& area, COLORREF colour,
                         COLORREF other) {
    const auto grey = [](COLORREF c) { return qGray(GetRValue(c), GetGValue(c), GetBValue(c)); };
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const int pixel = grey(surface.pixel(x, y));
        // A pixel exactly halfway between the two greys is not counted.
        n += std::abs(pixel - grey(colour)) < std::abs(pixel - grey(other));
      }
    return n;
  }

  // Gives an empty string when the log cannot be opened, so a search in it fails rather than the
  // read.
  static std::string traceLog() {
    std::ifstream in(TraceLogPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(ElementText, ALabelBoxTakesTheColoursOfTheLabelStyle) {
  struct Case {
    std::int32_t style;
    COLORREF background, text, edge;
  };
  for (const Case c : {Case{0, kBlack, kWhite, kBlack}, Case{1, kGray, kBlack, kBlack},
                       Case{2, kWhite, kBlack, kBlack}}) {
    state.VornwinRegistry->SetInteger(setting::printing::TextLabelStyle, c.style);
    RasterSurface surface(100, 200);
    TPagePrinter printer(surface.dc(), 256, state);
    const SIZE extent = extentOf(printer, kSectionLabel, "SUBJECT");
    const int thickness = int(std::lround(extent.cy / 0.9));
    // In pixels: x is (0.28 + 0.01) x 96 = 27.84, so 28; y is 0.95 x 96 = 91.2, so 91; the length
    // is 0.84 x 96 = 80.64, so 81. The result is the length of the text in inches plus 0.1, not
    // the length of the box.
    const double used = printer.DrawElementText(kSectionLabel, 1, 0.28, 0.95, 0.84, "SUBJECT", 0);
    EXPECT_DOUBLE_EQ(used, extent.cx / 96.0 + 0.1) << c.style;
    // The box runs down from (28, 91), 81 pixels long and as wide as the line is thick.
    const std::string where = "style " + std::to_string(c.style);
    EXPECT_EQ(surface.pixel(30, 93), c.background) << where;
    EXPECT_EQ(surface.pixel(28 + thickness - 2, 91 + 79), c.background) << where;
    EXPECT_EQ(surface.pixel(28, 100), c.edge) << where;
    EXPECT_EQ(surface.pixel(30, 91), c.edge) << where;
    EXPECT_EQ(surface.pixel(28 + thickness, 100), kWhite) << where << ": right of the box";
    EXPECT_EQ(surface.pixel(30, 91 + 81), kWhite) << where << ": below the box";
    EXPECT_EQ(surface.pixel(27, 100), kWhite) << where;
    // Black text smoothed into grey never gives white, so style 1 must have no white pixel in its
    // box. The other two styles have white as text or as background.
    EXPECT_EQ(count(surface, {28, 91, 28 + thickness, 91 + 81}, kWhite) > 0,
              c.text == kWhite || c.background == kWhite)
        << where;
    // One pixel less on every side keeps the black edge out of the count. In styles 1 and 2 the
    // text is black as well, and the edge alone would pass for it.
    const RECT inner{29, 92, 28 + thickness - 1, 91 + 80};
    EXPECT_GT(countNearer(surface, inner, c.text, c.background), 20)
        << where << ": the text is drawn";
  }
}

TEST_F(ElementText, BoxOnlyEmptyAndPlainTexts) {
  state.VornwinRegistry->SetInteger(setting::printing::TextLabelStyle, 1);
  RasterSurface surface(200, 200);
  TPagePrinter printer(surface.dc(), 256, state);
  const RECT box{28, 91, 60, 172};
  // A leading U+00FF asks for the box without its text, and the width returned is then 0.
  EXPECT_EQ(printer.DrawElementText(kSectionLabel, 1, 0.28, 0.95, 0.84, "\u00FFSUBJECT", 0), 0);
  EXPECT_GT(count(surface, box, kGray), 200);
  EXPECT_EQ(count(surface, {29, 92, 36, 170}, kBlack), 0) << "no text in the box";

  RasterSurface empty(200, 200);
  TPagePrinter nothing(empty.dc(), 256, state);
  // An empty text draws no box either, though the call asks for a label.
  EXPECT_EQ(nothing.DrawElementText(kSectionLabel, 1, 0.28, 0.95, 0.84, "", 0), 0);
  EXPECT_EQ(count(empty, {0, 0, 200, 200}, kWhite), 200 * 200);

  RasterSurface plain(200, 200);
  TPagePrinter text(plain.dc(), 256, state);
  const SIZE extent = extentOf(text, kFieldValue, "Main St");
  EXPECT_DOUBLE_EQ(text.DrawElementText(kFieldValue, 0, 0.5, 0.5, 0, "Main St", 1),
                   extent.cx / 96.0 + 0.1);
  // Plain text is black with nothing behind it, from x = 49 rightwards.
  EXPECT_GT(count(plain, {49, 48, 49 + extent.cx, 48 + extent.cy + 2}, kBlack), 10);
  EXPECT_EQ(count(plain, {0, 0, 48, 200}, kBlack), 0);
  // The registry still says style 1, the grey label; a text drawn without a box ignores it.
  EXPECT_EQ(count(plain, {0, 0, 200, 200}, kGray), 0);
}

TEST_F(ElementText, ATextMeasuredOnItsOwnTargetLeavesTheTargetsFont) {
  // While a job prints, the reference context is the printer's own.
  RasterSurface surface(200, 200);
  TPagePrinter printer(surface.dc(), 256, state);
  // With both contexts the same, measuring selects the element's font into the very context being
  // drawn on, so the printer has to put the earlier font back.
  printer.RefDC = surface.dc();
  LOGFONTA record{};
  record.lfHeight = 12;
  HFONT own = CreateFontIndirectA(&record);
  HGDIOBJ original = SelectObject(surface.dc(), own);
  EXPECT_GT(printer.DrawElementText(kFieldValue, 0, 0.5, 0.5, 0, "Main St", 1), 0);
  // SelectObject returns the font that was selected until now, which is the check. The same call
  // takes the test's font out of the context, so that it can be deleted next.
  EXPECT_EQ(SelectObject(surface.dc(), original), own) << "the element's font is still selected";
  EXPECT_TRUE(DeleteObject(own));
}

TEST_F(ElementText, OnAMetafileFontsAreSizedAtTheScreensResolution) {
  HDC dc = CreateMetaFileA(nullptr);
  {
    // The block ends the printer's life before CloseMetaFile makes its context invalid.
    TPagePrinter printer(dc, 256, state);
    printer.DrawElementText(kFieldValue, 0, 1, 1, 0, "Value", 1);
    printer.DrawElementText(kSectionLabel, 1, 0.28, 0.95, 0.84, "SUBJECT", 0);
  }
  HMETAFILE metafile = CloseMetaFile(dc);
  // The fonts made in Arial; the context's own font comes back in between.
  std::vector<std::vector<int>> fonts;
  // Words 1 and 3 of a font record are its height and escapement, and the face name starts at word
  // 10. Words are little-endian, so "Ar" reads as 'r' in the high byte and 'A' in the low one.
  for (const auto& record : metafileRecords(metafile))
    if (record[0] == 0x02FB && record[10] == ('r' << 8 | 'A')) fonts.push_back(record);
  DeleteMetaFile(metafile);
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[0][1], 10) << "96 / 72 x 8 points x 0.9";
  EXPECT_EQ(fonts[0][3], 0);
  EXPECT_EQ(fonts[1][1], 10);
  // Escapement counts tenths of a degree, so 900 is a quarter turn anticlockwise.
  EXPECT_EQ(fonts[1][3], 900) << "section labels run upwards";
}

TEST_F(ElementText, WithoutThePageFontFileNothingIsDrawnAndTheTraceSaysWhy) {
  const ScopedEnvironment link{"KVLINK", root};
  // Empties the record first, so that the check at the end sees just the boxes of this test.
  win::clearRecordedMessageBoxes();
  RasterSurface surface(200, 200);
  TPagePrinter printer(surface.dc(), 256, state);
  EXPECT_EQ(printer.DrawElementText(kSectionLabel, 1, 0.28, 0.95, 0.84, "SUBJECT", 0), 0);
  EXPECT_EQ(count(surface, {0, 0, 200, 200}, kWhite), 200 * 200);
  EXPECT_NE(traceLog().find("Could not find font in font file.\n"), std::string::npos);
  EXPECT_TRUE(win::recordedMessageBoxes().empty()) << "the user is not told";
}

TEST_F(ElementText, EveryShippedFontFitsARowOfAPageForm) {
  RasterSurface surface(10, 10);
  TPagePrinter printer(surface.dc(), 256, state);
  for (std::int16_t element : {1000, 1001, 1002, 1003, 1004, 1005, 1006, 2000}) {
    const SIZE extent = extentOf(printer, element, "Wg");
    EXPECT_GT(extent.cy, 4) << element;
    // 0.13 x 96 is 12.48, so a line may be 5 to 12 pixels high.
    EXPECT_LE(extent.cy, 0.13 * 96) << element;
  }
}

TEST_F(ElementText, WrappedLinesBreakAtBlanksAndMeasuringDrawsNothing) {
  RasterSurface surface(300, 200);
  TPagePrinter printer(surface.dc(), 256, state);
  const SIZE two = extentOf(printer, kSurveyText, "NORTH EAST");
  const SIZE three = extentOf(printer, kSurveyText, "NORTH EAST SOUTH");
  // Makes sure that the third word cannot fit: the width below is two pixels more than the first
  // two words need.
  ASSERT_GT(three.cx, two.cx + 4);
  const double width = (two.cx + 2) / 96.0;
  const double h = two.cy / 96.0;
  double x = 0.5, y = 0.5;
  // A value no call would give, so the check on it proves that the count was written.
  std::int32_t lines = -1;
  EXPECT_DOUBLE_EQ(
      printer.DrawWrappedText(x, y, width, kSurveyText, 0, "NORTH EAST SOUTH", 255, lines), h);
  EXPECT_EQ(lines, 2);
  EXPECT_DOUBLE_EQ(y, 0.5 + 2 * h);
  EXPECT_EQ(count(surface, {0, 0, 300, 200}, kWhite), 300 * 200) << "align 255 only measures";

  // The call moves y below the last line it laid out, so y goes back to the start before the same
  // text is drawn.
  y = 0.5;
  EXPECT_DOUBLE_EQ(
      printer.DrawWrappedText(x, y, width, kSurveyText, 0, "NORTH EAST SOUTH", 1, lines), h);
  EXPECT_EQ(lines, 2);
  EXPECT_DOUBLE_EQ(y, 0.5 + 2 * h);
  const int top = 48, step = two.cy;
  EXPECT_GT(count(surface, {48, top, 300, top + step}, kBlack), 10) << "first line";
  EXPECT_GT(count(surface, {48, top + step, 300, top + 2 * step}, kBlack), 10) << "second line";
  EXPECT_EQ(count(surface, {48 + two.cx + 4, top, 300, top + step}, kBlack), 0)
      << "nothing past the width";

  y = 0.5;
  printer.DrawWrappedText(x, y, 3.0, kSurveyText, 0, "NORTH EAST SOUTH", 255, lines);
  EXPECT_EQ(lines, 1) << "a text that fits is one line";
}

TEST_F(ElementText, AWordWiderThanTheLineIsBrokenWhereItStopsFitting) {
  RasterSurface surface(300, 300);
  TPagePrinter printer(surface.dc(), 256, state);
  const std::string word = "NORTHEASTERLYSOUTHWESTERLY";
  const SIZE whole = extentOf(printer, kSurveyText, word);
  const SIZE start = extentOf(printer, kSurveyText, "NORTHEAST");
  const double width = (start.cx + 1) / 96.0;
  double x = 0.5, y = 0.5;
  std::int32_t lines = 0;
  printer.DrawWrappedText(x, y, width, kSurveyText, 0, "N " + word + " S", 1, lines);
  // The fewest lines the word can take. If it were 208 pixels wide and the start 72, that is 2.89,
  // so 3 pieces, and the whole text may take 4 to 6 lines: breaks fall between letters, which can
  // cost a line, and the S may need one of its own.
  const int pieces = int(std::ceil(double(whole.cx) / start.cx));
  EXPECT_GE(lines, 1 + pieces) << "N alone, then the word over lines of its own";
  EXPECT_LE(lines, 3 + pieces);
  EXPECT_DOUBLE_EQ(y, 0.5 + lines * whole.cy / 96.0);
  EXPECT_EQ(count(surface, {49 + start.cx + 3, 0, 300, 300}, kBlack), 0)
      << "every piece fits the width";
}

}  // namespace
}  // namespace vorn
