// Printer contexts on the PDF printer: what they report, the documents they write (read
// back with poppler's tools) and the order of a document's steps.

#include "platform/gdi/gdi.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_device.h"
#include "platform/gdi/tests/image_match.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using gdi::testing::runTool;
using gdi::testing::ToolRun;

// Only DM_PAPERSIZE is flagged, so the zeros left in copies and collation do not count as
// settings.
DEVMODEA legal() {
  DEVMODEA mode{};
  mode.dmFields = DM_PAPERSIZE;
  mode.dmPaperSize = DMPAPER_LEGAL;
  return mode;
}

// The document only borrows the file name from a local string, so the pointer is good during the
// StartDocA call and no longer.
int startDocument(HDC dc, const QString& output) {
  const std::string file = output.toStdString();
  const DOCINFOA document{sizeof(DOCINFOA), "Sketch", file.c_str(), nullptr, 0};
  return StartDocA(dc, &document);
}

// Checks with EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value. After a failed run the caller still gets whatever output there was, and its own checks go
// on.
std::string run(const QString& program, const QStringList& arguments) {
  const ToolRun result = runTool(program, arguments);
  EXPECT_TRUE(result.started) << program.toStdString() << " could not be run";
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return result.out;
}

TEST(Printers, ThePdfPrinterIsAlwaysThere) {
  const std::vector<std::string> names = print::printerNames();
  EXPECT_NE(std::ranges::find(names, print::kPdfPrinter), names.end());
  EXPECT_NE(std::ranges::find(names, print::defaultPrinterName()), names.end());
  EXPECT_EQ(CreateDCA(nullptr, "No such printer", nullptr, nullptr), nullptr);
}

// The PDF printer is known without asking the print system; a context is made for a
// printer of the list, by its exact name, and for nothing else.
TEST(Printers, ContextsAreMadeForListedPrintersAlone) {
  std::vector<std::string> names = print::printerNames();
  const std::size_t listed = names.size();
  const std::string pdf = print::kPdfPrinter;
  // Near misses of the real name: a trailing space, the last letter gone, another case, the first
  // word alone, and nothing. They go behind the listed names, so i < listed tells in the loop
  // below which names must give a context.
  for (const std::string& near : {pdf + " ", pdf.substr(0, pdf.size() - 1),
                                  std::string("print to pdf"), std::string("Print"), std::string()})
    names.push_back(near);
  for (std::size_t i = 0; i < names.size(); ++i) {
    HDC dc = CreateDCA(nullptr, names[i].c_str(), nullptr, nullptr);
    EXPECT_EQ(dc != nullptr, i < listed) << '"' << names[i] << '"';
    if (dc) DeleteDC(dc);
  }
}

TEST(PrinterContexts, ReportPaperAndPrintableAreaAsAPrinterDriverDoes) {
  struct Case {
    const char* paper;
    std::optional<DEVMODEA> mode;
    int physicalHeight, verticalPixels, verticalMillimetres;
  };
  // At 600 dots an inch Letter is 6600 dots high and Legal 8400. A margin of 60 at top and bottom
  // leaves 6480 and 8280, and across, 5100 less twice 150 leaves 4800. Millimetres are rounded to
  // the nearest: 8280 / 600 x 25.4 = 350.52 gives 351, where cutting off would give 350.
  const Case cases[] = {{"letter", std::nullopt, 6600, 6480, 274},
                        {"legal", legal(), 8400, 8280, 351}};
  for (const Case& c : cases) {
    HDC dc = CreateDCA(nullptr, print::kPdfPrinter, nullptr, c.mode ? &*c.mode : nullptr);
    ASSERT_NE(dc, nullptr) << c.paper;
    EXPECT_EQ(GetObjectType(dc), OBJ_DC);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 5100) << c.paper;
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.physicalHeight) << c.paper;
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 150) << "a quarter inch";
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 60) << "a tenth of an inch";
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 4800);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.verticalPixels) << c.paper;
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 203);
    EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), c.verticalMillimetres) << c.paper;
    DeleteDC(dc);
  }
}

TEST(PrinterDeviceMode, SetsOnlyWhatItsFieldsName) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  DEVMODEA mode{};
  mode.dmFields = DM_PAPERSIZE | DM_COPIES | DM_COLLATE;
  mode.dmPaperSize = DMPAPER_LEGAL;
  mode.dmCopies = 3;
  mode.dmCollate = DMCOLLATE_TRUE;
  print::applyDeviceMode(printer, mode);
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Legal);
  EXPECT_EQ(printer.copyCount(), 3);
  EXPECT_TRUE(printer.collateCopies());

  // Paper and collation change in the mode as well but are not flagged, so both must stay as the
  // first call set them while the copies go from 3 to 2.
  mode.dmFields = DM_COPIES;
  mode.dmPaperSize = DMPAPER_LETTER;
  mode.dmCopies = 2;
  mode.dmCollate = DMCOLLATE_FALSE;
  print::applyDeviceMode(printer, mode);
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Legal) << "paper not named";
  EXPECT_EQ(printer.copyCount(), 2);
  EXPECT_TRUE(printer.collateCopies()) << "collation not named";

  // Here the paper is flagged but its code is unknown, which must keep Legal and not fall back to
  // some default.
  mode.dmFields = DM_PAPERSIZE;
  mode.dmPaperSize = 9;  // A4: not a paper of this program
  print::applyDeviceMode(printer, mode);
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Legal);
}

// A negative height asks for the size of the characters without their leading: -100 at 600 dots an
// inch is 12 points. The caller has to delete the font.
HFONT arial(int height) {
  LOGFONTA font{};
  font.lfHeight = height;
  std::strcpy(font.lfFaceName, "Arial");
  return CreateFontIndirectA(&font);
}

TEST(PrinterDocuments, TwoPagesOfTheChosenPaperCarryTheirText) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("pages.pdf");
  const DEVMODEA mode = legal();
  HDC dc = CreateDCA(nullptr, print::kPdfPrinter, nullptr, &mode);
  ASSERT_NE(dc, nullptr);
  HFONT font = arial(-100);
  // Kept so that it can be selected again at the end: GDI does not allow a font to be deleted
  // while a context still has it selected.
  HGDIOBJ original = SelectObject(dc, font);
  ASSERT_GT(startDocument(dc, pdf), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_TRUE(TextOutA(dc, 300, 300, "First page of the sketch", 24));
  EXPECT_GT(EndPage(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_TRUE(TextOutA(dc, 300, 300, "Area 12 x 14 \x96 168 sq ft", 25));
  Rectangle(dc, 300, 600, 3000, 2000);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  SelectObject(dc, original);
  DeleteObject(font);
  DeleteDC(dc);

  const std::string info = run("pdfinfo", {pdf});
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  // pdfinfo measures in points, 72 to the inch, so Legal is 8.5 x 72 by 14 x 72. This shows that
  // the mode's paper reached the file and not just the context.
  EXPECT_NE(info.find("Page size:       612 x 1008 pts\n"), std::string::npos) << info;
  // Each page is read by itself, so text that landed on the wrong sheet would be noticed.
  const std::string first = run("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
  const std::string second = run("pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
  EXPECT_NE(first.find("First page of the sketch"), std::string::npos) << first;
  // Byte 0x96 is the en dash in Windows-1252, so it must come back from the PDF as U+2013.
  EXPECT_NE(second.find("Area 12 x 14 \u2013 168 sq ft"), std::string::npos) << second;
  EXPECT_EQ(second.find("First page"), std::string::npos);
}

TEST(PrinterDocuments, DrawFromTheCornerOfThePrintableArea) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("square.pdf");
  HDC dc = CreateDCA(nullptr, print::kPdfPrinter, nullptr, nullptr);
  ASSERT_GT(startDocument(dc, pdf), 0);
  ASSERT_GT(StartPage(dc), 0);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Rectangle(dc, 0, 0, 600, 600);  // an inch square at the printable area's corner
  // A 2 x 2 bitmap as another inch square: bottom row red and green, top row blue and black.
  struct {
    BITMAPINFOHEADER header;
    // Rows of a 24-bit bitmap are padded to a multiple of four bytes, so two pixels take 6 bytes
    // and 2 of padding. A pixel is stored blue, green, red, and a positive height puts the bottom
    // row first.
    std::uint8_t rows[2][8];
  } dib{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0},
        {{0, 0, 255, 0, 255, 0, 0, 0}, {255, 0, 0, 0, 0, 0, 0, 0}}};
  StretchDIBits(dc, 1800, 0, 600, 600, 0, 0, 2, 2, dib.rows,
                reinterpret_cast<const BITMAPINFO*>(&dib.header), DIB_RGB_COLORS, SRCCOPY);
  HFONT font = arial(-100);
  SelectObject(dc, font);
  TextOutA(dc, 3000, 3000, "Text in a transform of its own", 30);
  // Changed only after the text, so the next rectangle checks the new mapping and also that no
  // transform is left over from the text. It runs from 2 to 3 inches across and from 1 to 2 inches
  // down.
  SetMapMode(dc, MM_LOENGLISH);  // hundredths of an inch, y upwards
  Rectangle(dc, 200, -100, 300, -200);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  EndPage(dc);
  EndDoc(dc);
  // The font is still selected, so the context has to go before the font does.
  DeleteDC(dc);
  DeleteObject(font);

  // At 50 dots per inch the printable area starts 12.5 dots from the left, 5 from the top.
  run("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, dir.filePath("page")});
  const QImage page(dir.filePath("page.png"));
  ASSERT_EQ(page.size(), QSize(425, 550));
  struct Probe {
    int x, y;
    bool black;
  };
  // The first square covers 12.5 to 62.5 across and 5 to 55 down, the second 112.5 to 162.5 and 55
  // to 105. Each has one black probe well inside; the white ones lie a few dots beyond the edges,
  // so a square drawn from the paper's corner would be caught.
  for (const Probe probe :
       {Probe{37, 30, true}, Probe{8, 30, false}, Probe{37, 2, false}, Probe{66, 30, false},
        Probe{37, 58, false}, Probe{137, 80, true}, Probe{137, 52, false}, Probe{108, 80, false}})
    EXPECT_EQ(qGray(page.pixel(probe.x, probe.y)) < 64, probe.black) << probe.x << "," << probe.y;
  // The bitmap keeps its colours exactly.
  EXPECT_EQ(page.pixel(175, 17), qRgb(0, 0, 255));
  // The bitmap starts 3 inches into the printable area and covers 162.5 to 212.5 across and 5 to
  // 55 down. Its cells meet at 187.5 and 30, so the four probes fall one in each cell, away from
  // the seams.
  EXPECT_EQ(page.pixel(200, 17), qRgb(0, 0, 0));
  EXPECT_EQ(page.pixel(175, 42), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(200, 42), qRgb(0, 255, 0));
}

// A solid figure with an outline, drawn at once, against its fill and its outline drawn
// apart: the pages must come out the same pixels.
TEST(PrinterDocuments, FilledFiguresLookAsTheirFillUnderTheirOutline) {
  struct Pen {
    int style, width;
    COLORREF color;
  };
  const Pen pens[] = {
      {PS_SOLID, 1, RGB(0, 0, 0)}, {PS_SOLID, 40, RGB(200, 0, 0)}, {PS_DASH, 1, RGB(0, 0, 160)}};
  // A five-pointed star whose sides cross. Its middle is wound round twice, so ALTERNATE leaves it
  // empty and WINDING fills it, which makes the two fill modes tell apart on the page.
  const POINT star[] = {{0, 300}, {300, 0}, {600, 300}, {0, 150}, {600, 150}};
  // Writes one row of figures for each pair of pen and fill mode, six rows 500 dots apart. The
  // figures are at most 400 high, so even the pen of 40, which reaches 20 beyond an edge, does not
  // touch the next row.
  auto page = [&](const QString& pdf, bool apart) {
    HDC dc = CreateDCA(nullptr, print::kPdfPrinter, nullptr, nullptr);
    EXPECT_GT(startDocument(dc, pdf), 0);
    EXPECT_GT(StartPage(dc), 0);
    HBRUSH brush = CreateSolidBrush(RGB(120, 200, 120));
    int y = 100;
    for (const Pen& made : pens)
      for (int fill : {ALTERNATE, WINDING}) {
        HPEN pen = CreatePen(made.style, made.width, made.color);
        SetPolyFillMode(dc, fill);
        auto draw = [&](HGDIOBJ outline, HGDIOBJ inside) {
          SelectObject(dc, outline);
          SelectObject(dc, inside);
          Rectangle(dc, 100, y, 700, y + 400);
          Ellipse(dc, 900, y, 1700, y + 400);
          POINT moved[std::size(star)];
          std::ranges::transform(star, moved, [y](POINT p) { return POINT{p.x + 1900, p.y + y}; });
          Polygon(dc, moved, int(std::size(moved)));
        };
        if (apart) {
          // The fill goes first because the inner half of a wide outline lies over it; the other
          // way round the fill would cover that half.
          draw(GetStockObject(NULL_PEN), brush);
          draw(pen, GetStockObject(NULL_BRUSH));
        } else {
          draw(pen, brush);
        }
        // A stock pen takes the place of the made one, which must not be selected when it is
        // deleted.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
        y += 500;
      }
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
  };
  QTemporaryDir dir;
  page(dir.filePath("apart.pdf"), true);
  page(dir.filePath("once.pdf"), false);
  for (const char* name : {"apart", "once"})
    run("pdftoppm",
        {"-r", "150", "-png", "-singlefile", dir.filePath(name) + ".pdf", dir.filePath(name)});
  const QImage apart(dir.filePath("apart.png")), once(dir.filePath("once.png"));
  ASSERT_FALSE(apart.isNull());
  // Guards against two pages that match only because both are blank. At 150 dots an inch the pixel
  // stands for (600, 360) on the sheet, which is (450, 300) from the printable corner, inside the
  // rectangle from 100 to 700 and 100 to 500.
  EXPECT_EQ(apart.pixel(150, 90), qRgb(120, 200, 120)) << "inside the first rectangle";
  EXPECT_TRUE(imagesMatch(apart, once, "apart"));
}

// Calls drawn one after another on a page, each in a place of its own, against each
// drawn alone in a document of its own: whatever pen or brush a call leaves behind, the
// next must come out as it does alone.
TEST(PrinterDocuments, EachCallLooksAsInADocumentOfItsOwn) {
  using Step = std::function<void(HDC, int x, int y)>;
  // Takes over the pen and brush it is given: callers make them in the argument list and keep no
  // handle, so they are deleted here, after stock objects have replaced them in the context.
  auto withObjects = [](HDC dc, HGDIOBJ pen, HGDIOBJ brush, const std::function<void()>& draw) {
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    draw();
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
  };
  // Leaves its colours and background mode set in the context; the SaveDC and RestoreDC around
  // each step undo them.
  auto text = [](HDC dc, int x, int y, int mode) {
    HFONT font = arial(-150);
    SelectObject(dc, font);
    SetTextColor(dc, RGB(160, 0, 0));
    SetBkColor(dc, RGB(200, 200, 200));
    SetBkMode(dc, mode);
    TextOutA(dc, x, y, "Ag 12' x 30'", 12);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  };
  const Step steps[] = {
      [&](HDC dc, int x, int y) {
        withObjects(dc, CreatePen(PS_SOLID, 12, RGB(200, 0, 0)), CreateSolidBrush(RGB(0, 160, 0)),
                    [&] { Rectangle(dc, x, y, x + 600, y + 400); });
      },
      [&](HDC dc, int x, int y) {
        withObjects(dc, GetStockObject(NULL_PEN), CreateSolidBrush(RGB(0, 0, 200)),
                    [&] { Rectangle(dc, x, y, x + 600, y + 400); });
      },
      [&](HDC dc, int x, int y) {
        withObjects(dc, CreatePen(PS_DASH, 1, RGB(0, 0, 0)), GetStockObject(NULL_BRUSH),
                    [&] { Ellipse(dc, x, y, x + 600, y + 400); });
      },
      [&](HDC dc, int x, int y) { text(dc, x, y, TRANSPARENT); },
      [&](HDC dc, int x, int y) {
        // With an opaque background the gaps between hatch lines are filled in the background
        // colour, so this step depends on state that a plain brush does not use.
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(240, 240, 0));
        const POINT triangle[] = {{x, y + 400}, {x + 300, y}, {x + 600, y + 400}};
        withObjects(dc, CreatePen(PS_SOLID, 1, RGB(0, 120, 0)),
                    CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 200)),
                    [&] { Polygon(dc, triangle, 3); });
      },
      [&](HDC dc, int x, int y) {
        const POINT zigzag[] = {{x, y}, {x + 200, y + 400}, {x + 400, y}, {x + 600, y + 400}};
        withObjects(dc, CreatePen(PS_SOLID, 8, RGB(0, 150, 150)), GetStockObject(NULL_BRUSH),
                    [&] { Polyline(dc, zigzag, 4); });
      },
      [&](HDC dc, int x, int y) {
        withObjects(dc, GetStockObject(NULL_PEN), CreateSolidBrush(RGB(200, 0, 200)),
                    [&] { PatBlt(dc, x, y, 600, 400, PATCOPY); });
      },
      [&](HDC dc, int x, int y) { text(dc, x, y, OPAQUE); },
      [&](HDC dc, int x, int y) {
        // Runs last and makes nothing of its own, so a pen or brush left behind by the steps
        // before it would show here.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, x, y, x + 600, y + 400);
      },
  };
  QTemporaryDir dir;
  // The part of the page that the steps from `first` to `last` draw on, at 100 dots an
  // inch, with each step in its place.
  auto page = [&](const QString& name, std::size_t first, std::size_t last) {
    const QString pdf = dir.filePath(name + ".pdf");
    HDC dc = CreateDCA(nullptr, print::kPdfPrinter, nullptr, nullptr);
    EXPECT_GT(startDocument(dc, pdf), 0);
    EXPECT_GT(StartPage(dc), 0);
    for (std::size_t i = first; i <= last; ++i) {
      // Restoring the state after each step gives the next one the context it would have in its
      // own document. Any difference left then comes from the drawing layer and not from the
      // settings of an earlier step.
      const int saved = SaveDC(dc);
      // Three places to a row, 1200 dots apart across and 900 down, for figures of 600 x 400. Step
      // 4 goes to (1500, 1200), in the middle. The place depends on the step's number alone, so a
      // step drawn alone lands where it does on the full page.
      steps[i](dc, 300 + int(i % 3) * 1200, 300 + int(i / 3) * 900);
      RestoreDC(dc, saved);
    }
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    run("pdftoppm", {"-r", "100", "-x", "50", "-y", "40", "-W", "650", "-H", "420", "-png",
                     "-singlefile", pdf, dir.filePath(name)});
    // The merging below reads whole rows as QRgb, which needs 32 bits to a pixel whatever format
    // the PNG was loaded in.
    return QImage(dir.filePath(name + ".png")).convertToFormat(QImage::Format_RGB32);
  };
  const QImage together = page("together", 0, std::size(steps) - 1);
  ASSERT_FALSE(together.isNull());
  QImage apart(together.size(), QImage::Format_RGB32);
  // White is the highest value in every channel, so taking the lower value of each channel lets
  // any ink replace it: 255 against 160 gives 160. This adds the single pictures up correctly
  // because no two steps draw in the same place.
  apart.fill(Qt::white);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const QImage alone = page(QString("alone%1").arg(i), i, i);
    // The rows are read with the width and height of the merged picture, so a smaller or unloaded
    // one has to stop the test here.
    ASSERT_EQ(alone.size(), apart.size());
    for (int y = 0; y < apart.height(); ++y) {
      auto* into = reinterpret_cast<QRgb*>(apart.scanLine(y));
      const auto* from = reinterpret_cast<const QRgb*>(alone.constScanLine(y));
      for (int x = 0; x < apart.width(); ++x)
        into[x] =
            qRgb(std::min(qRed(into[x]), qRed(from[x])), std::min(qGreen(into[x]), qGreen(from[x])),
                 std::min(qBlue(into[x]), qBlue(from[x])));
    }
  }
  // The first rectangle covers (75, 60) to (175, 127) on the sheet.
  EXPECT_EQ(apart.pixel(100 - 50, 90 - 40), qRgb(0, 160, 0)) << "inside the first rectangle";
  EXPECT_TRUE(imagesMatch(apart, together, "apart"));
}

TEST(PrinterDocuments, StepsOutOfOrderFailAndThePdfPrinterNeedsAFile) {
  QTemporaryDir dir;
  HDC dc = CreateDCA(nullptr, print::kPdfPrinter, nullptr, nullptr);
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  const DOCINFOA noFile{sizeof(DOCINFOA), "Sketch", nullptr, nullptr, 0};
  EXPECT_EQ(StartDocA(dc, &noFile), SP_ERROR);
  EXPECT_EQ(StartDocA(dc, nullptr), SP_ERROR);
  // A start that fails must leave the context free, since the next one on the same context has to
  // succeed.
  EXPECT_EQ(startDocument(dc, dir.filePath("no/folder/x.pdf")), SP_ERROR);
  ASSERT_GT(startDocument(dc, dir.filePath("x.pdf")), 0);
  // The refusal must not disturb the document already running, which AbortDoc can still end below.
  EXPECT_EQ(startDocument(dc, dir.filePath("y.pdf")), SP_ERROR) << "one document at a time";
  EXPECT_EQ(EndPage(dc), SP_ERROR) << "no page open";
  EXPECT_FALSE(TextOutA(dc, 0, 0, "lost", 4)) << "drawn outside a page";
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);

  // Starting a page while one is open goes on to the next sheet.
  const QString pdf = dir.filePath("sheets.pdf");
  // The aborted document does not use up the context; another can be started on it.
  ASSERT_GT(startDocument(dc, pdf), 0);
  EXPECT_GT(StartPage(dc), 0);
  EXPECT_GT(StartPage(dc), 0);
  // The second page is still open here. EndDoc must accept that and keep the sheet, or pdfinfo
  // would not count two.
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_NE(run("pdfinfo", {pdf}).find("Pages:           2\n"), std::string::npos);
  DeleteDC(dc);

  // A memory context is a valid HDC but not a printer, so a document must be refused even with a
  // good file name.
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(startDocument(memory, dir.filePath("z.pdf")), SP_ERROR);
  DeleteDC(memory);
}

}  // namespace
