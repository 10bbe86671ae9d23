// Printing the fixture's drawing (extents (0, 0) - (12, 9)) on the PDF
// printer, read back with poppler: the page size, the tile shown and the
// viewports as they were.

#include "display/kvprint.h"
#include "display/tests/drawing_fixture.h"

#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printing.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>

namespace {

using gdi::testing::runTool;

class PrintingTest : public DrawingTest {
 protected:
  std::string run(const QString& program, const QStringList& arguments) {
    const gdi::testing::ToolRun result = runTool(program, arguments);
    EXPECT_TRUE(result.started) << program.toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
  }

  // The ink box of a 30 dpi raster above the UCS icon in its lower-left corner,
  // or an empty box.
  static QRect inkOf(const QImage& page) {
    QRect box;
    for (int y = 0; y < page.height() * 4 / 5; ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
    return box;
  }
};

TEST_F(PrintingTest, TheDefaultPrinterOpensAndCloses) {
  HDC printer = kv_open_printer(context_);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(context_->printer_dc, printer);
  EXPECT_GT(GetDeviceCaps(printer, HORZRES), 0);
  kv_close_printer(context_);
  EXPECT_EQ(context_->printer_dc, nullptr);
  EXPECT_EQ(kv_open_printer(nullptr), nullptr);
}

TEST_F(PrintingTest, TileThreeOfFourShowsTheUpperLeftQuarterAcrossThePage) {
  // Only the upper-left quarter (0..6 x 4.5..9) holds a figure.
  addLine({0.5, 8.5, 0}, {5.5, 5.0, 0});
  context_->extents_min = {0, 0, 0};
  context_->extents_max = {12, 9, 0};
  const vport_tbl before = *context_->vport_slot[0];
  const int32_t max_x = context_->max_x, max_y = context_->max_y;
  HDC screen = context_->hdc;

  QTemporaryDir dir;
  const std::string pdf = dir.filePath("tiles.pdf").toStdString();
  HDC printer = CreateDCA(nullptr, print::kPdfPrinter, nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  const DOCINFOA document{sizeof(DOCINFOA), "Tiles", pdf.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(printer, &document), 0);
  for (const int32_t tile : {3, 2}) {
    StartPage(printer);
    kv_set_window_DC(context_, printer);
    EXPECT_EQ(kv_print_drawing(context_, 1.0, tile, 4), 0);
    EndPage(printer);
  }
  EndDoc(printer);
  const int width_mm = GetDeviceCaps(printer, HORZSIZE),
            height_mm = GetDeviceCaps(printer, VERTSIZE);
  DeleteDC(printer);
  kv_set_window_DC(context_, screen);

  // The viewport and the device size are as they were.
  const vport_tbl& after = *context_->vport_slot[0];
  EXPECT_EQ(std::memcmp(&after.view_center, &before.view_center, sizeof before.view_center), 0);
  EXPECT_EQ(after.view_height, before.view_height);
  EXPECT_EQ(after.scale, before.scale);
  EXPECT_EQ(after.offset_x, before.offset_x);
  EXPECT_EQ(after.offset_y, before.offset_y);
  EXPECT_EQ(after.device_right, before.device_right);
  EXPECT_EQ(after.device_bottom, before.device_bottom);
  EXPECT_EQ(context_->max_x, max_x);
  EXPECT_EQ(context_->max_y, max_y);

  const QString info = QString::fromStdString(run("pdfinfo", {QString::fromStdString(pdf)}));
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();
  const auto size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
  ASSERT_TRUE(size.hasMatch()) << info.toStdString();
  // The paper holds the printable area and a margin of a few millimetres.
  const double width_pts = size.captured(1).toDouble(), height_pts = size.captured(2).toDouble();
  EXPECT_GE(width_pts, width_mm * 72 / 25.4);
  EXPECT_LT(width_pts, (width_mm + 25) * 72 / 25.4);
  EXPECT_GE(height_pts, height_mm * 72 / 25.4);
  EXPECT_LT(height_pts, (height_mm + 25) * 72 / 25.4);

  run("pdftoppm", {"-r", "30", "-png", QString::fromStdString(pdf), dir.filePath("page")});
  const QImage upper_left(dir.filePath("page-1.png")), lower_right(dir.filePath("page-2.png"));
  ASSERT_FALSE(upper_left.isNull());
  ASSERT_FALSE(lower_right.isNull());
  // The quarter's figure runs across the page: the paper's pixels, not a
  // sixth of them, set the scale.
  const QRect ink = inkOf(upper_left);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GT(ink.width(), upper_left.width() / 2);
  // Falling to the right, as in the drawing.
  EXPECT_LT(qGray(upper_left.pixel(ink.left(), ink.top())), 200);
  EXPECT_TRUE(inkOf(lower_right).isEmpty());
}

TEST_F(PrintingTest, NothingIsPrintedWithoutADeviceContext) {
  context_->hdc = nullptr;
  EXPECT_EQ(kv_print_drawing(context_, 1.0, 1, 1), 2);
  EXPECT_EQ(kv_print_drawing(nullptr, 1.0, 1, 1), 2);
}

}  // namespace
