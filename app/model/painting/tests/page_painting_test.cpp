// Painting pages on screen, printers, rasters, metafiles and pictures: scales, icon filters,
// fills, side labels and golden pixels.

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "app/model/call_template.h"
#include "app/model/drawable_page.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_lists.h"
#include "app/model/page_exports.h"
#include "app/model/tests/diagonal_icon.h"
#include "app/model/tests/page_pixels.h"
#include "app/model/tests/recorded_drawing.h"
#include "database/kvscreen.h"
#include "display/tests/golden_image.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/stream/streams.h"

namespace vorn {
namespace {

// Bytes are put together lowest first, as an enhanced metafile stores them. The top byte is
// widened to unsigned before its shift, since a value of 128 or more would overflow an int there.
// No bounds are checked, so the caller makes sure that four bytes are left.
std::uint32_t readUInt32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

// Each test gets a folder of its own name, emptied before the test as well as after it, so that
// files left by a broken run cannot satisfy an exists check.
class PagePainting : public PagePixels {
 protected:
  void SetUp() override {
    PagePixels::SetUp();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("painting_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    PagePixels::TearDown();
  }

  std::array<double, 4> worldWindow() const {
    std::array<double, 4> world{};
    kv_get_vport_world(page->ScreenContext, 0, world.data());
    return world;
  }

  std::filesystem::path folder;
};

// A scale of 0 is taken as 120. That is 10 feet to the inch, so the page of 7.75 by 6.2 inches
// shows 77.5 by 62; 240 doubles both.
TEST_F(PagePainting, PrintScaleSetsTheWorldWindowFromThePageSize) {
  page->SetPrintScale(0);
  EXPECT_EQ(page->PrintScale, 120);
  EXPECT_EQ(worldWindow(), (std::array<double, 4>{0, 0, 77.5, 62}));
  page->SetPrintScale(240);
  EXPECT_EQ(worldWindow(), (std::array<double, 4>{0, 0, 155, 124}));
}

// A filter of 2 covers the first two inserts. The fill counts as one of them yet is drawn, the
// first chair is hidden, and the second chair is already past the filter.
TEST_F(PagePainting, TheIconFilterHidesTheFirstInsertsButNeverFills) {
  AddDiagonalIcon(CurrentDataArea(), "kvFILL7", 5, 5);
  AddDiagonalIcon(CurrentDataArea(), "CHAIR", 20, 5);
  AddDiagonalIcon(CurrentDataArea(), "CHAIR", 35, 5);
  DrawPageEntities(page->ScreenContext, 2, *page, 0);
  EXPECT_TRUE(inkedNear(10, 10));
  EXPECT_FALSE(inkedNear(25, 10));
  EXPECT_TRUE(inkedNear(40, 10));
}

TEST_F(PagePainting, ATwoVertexOutlineIsNeverAFreeFormLine) {
  drawArea({{10, 10}, {20, 10}}, false);
  TDrawableArea* other = drawArea({{10, 10}, {20, 10}, {20, 20}}, false);
  page->AreaList.DeleteArea(other);
  TDrawableArea* line = drawArea({{10, 30}, {20, 30}}, false);
  // The second line becomes free-form once it outlines no area.
  TStListNode* node = page->AreaList.Tail;
  page->AreaList.Unlink(node);
  // Only the list's node goes here. The area object lives on and is deleted by hand at the end,
  // since the list no longer holds it.
  delete node;
  EXPECT_EQ(CountFreeFormLines(*page, CurrentDataArea()->entities), 1);
  // With 1 as the last argument the pass leaves out free-form lines, with 0 it draws them. The
  // line at y 10 still has its area and shows both times.
  DrawPageEntities(page->ScreenContext, 0, *page, 1);
  EXPECT_TRUE(inkedNear(15, 10));
  EXPECT_FALSE(inkedNear(15, 30));
  DrawPageEntities(page->ScreenContext, 0, *page, 0);
  EXPECT_TRUE(inkedNear(15, 30));
  delete line;
}

TEST_F(PagePainting, APageShowsItsColoursFillsAndSideLabels) {
  TDrawableArea* square = drawArea({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true);
  SetEntityColorDeep(square->Outline, 1);
  square->FillPattern = 6;
  square->FillColor = RGB(0, 128, 0);
  // Each side labelled 5 outside its middle; the first vertex's label names the closing side.
  const pnt_2d spots[] = {{5, 20}, {20, 5}, {35, 20}, {20, 35}};
  int i = 0;
  for (list_item* node = vertices(square)->head; node; node = node->next, ++i) {
    auto* label = new TWindowsDimension();
    label->SetOwner(node);
    label->SetKind(dtFeet, TermsOf(*sketch));
    label->SetPosition(spots[i]);
    SetVertexLabelNode(static_cast<entity*>(node->data), CurrentTextList()->Append(label));
    EXPECT_EQ(label->Text, "20.0'");
  }
  BeginDrawPass(page->ScreenContext, dc);
  DrawPageOnScreen(*page);
  EndDrawPass(page->ScreenContext);
  // Colour 1 shows as red on the bottom and left sides, while the middle has to be the exact fill
  // colour, so pattern 6 is expected to be solid there.
  EXPECT_GT(countNear(20, 10, RGB(255, 0, 0)), 0);
  EXPECT_GT(countNear(10, 20, RGB(255, 0, 0)), 0);
  EXPECT_EQ(at(20, 20), RGB(0, 128, 0));
  for (const pnt_2d& spot : spots)
    EXPECT_GT(countNear(spot.x, spot.y, RGB(0, 0, 0), 12), 5) << spot.x << " " << spot.y;
  // The last argument turns the count round to pixels of other colours, so 0 near (50, 50) means
  // bare paper.
  EXPECT_EQ(countNear(50, 50, RGB(255, 255, 255), 12, true), 0);
}

// An area goes from its own page's entities and texts though another page is current:
// its page repaints without it, and the other page keeps what it has.
TEST_F(PagePainting, AnAreaDeletedWhileAnotherPageIsCurrentLeavesItsOwnPage) {
  TDrawableArea* square = drawArea({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true);
  for (list_item* node = vertices(square)->head; node; node = node->next) {
    auto* label = new TWindowsDimension();
    label->SetOwner(node);
    label->SetKind(dtFeet, TermsOf(*sketch));
    SetVertexLabelNode(static_cast<entity*>(node->data), page->TextList.Append(label));
  }
  // Kept as an address to look up after the deletion; the outline must not be read through it
  // then.
  const entity* outline = square->Outline;
  TSketchPage* first = page;
  TSketchPage* other = addPage();
  TDrawableArea* kept = drawArea({{40, 10}, {60, 10}, {60, 30}}, true);
  // Only the fixture's pointer goes back to the first page. The second one stays current, and the
  // assertion below holds the test to that, as otherwise the deletion would not cross pages.
  page = first;
  ASSERT_EQ(CurrentDataArea(), other->DataArea);

  first->AreaList.DeleteArea(square);
  EXPECT_EQ(CurrentDataArea(), other->DataArea);
  EXPECT_FALSE(InEntityList(first->DataArea, outline));
  EXPECT_EQ(first->TextList.Count, 0);
  EXPECT_TRUE(InEntityList(other->DataArea, kept->Outline));

  CurrentPageScope::MakeCurrent(first);
  kv_set_window_DC(first->ScreenContext, dc);
  BeginDrawPass(first->ScreenContext, dc);
  DrawPageOnScreen(*first);
  EndDrawPass(first->ScreenContext);
  EXPECT_FALSE(inkedNear(20, 10));
}

// Every repaint records what an outline drew anew instead of adding to what the last
// one recorded: a page repainted again and again keeps the same drawing lists.
TEST_F(PagePainting, RepaintingAPageKeepsOneRecordingOfEachOutline) {
  TDrawableArea* square = drawArea({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true);
  const auto recorded = [&] {
    BeginDrawPass(page->ScreenContext, dc);
    DrawPageOnScreen(*page);
    EndDrawPass(page->ScreenContext);
    return RecordedDrawingItems(*square->Outline);
  };
  const int first = recorded();
  // Without this, the comparisons below would also pass for an outline that records nothing at
  // all.
  EXPECT_GT(first, 0);
  EXPECT_EQ(recorded(), first);
  EXPECT_EQ(recorded(), first);
}

TEST_F(PagePainting, APagePrintedIntoARasterDeviceMatchesItsGolden) {
  TDrawableArea* area = drawArea({{2, 2}, {18, 2}, {18, 11}, {2, 11}}, true);
  area->FillPattern = 6;
  area->FillColor = RGB(0, 0, 255);
  auto* label = new TWindowsDimension();
  // The second vertex stands for the side that ends at it, from (2, 2) to (18, 2), and the label
  // goes 1 below that side.
  label->SetOwner(vertices(area)->head->next);
  label->SetKind(dtFeet, TermsOf(*sketch));
  label->SetPosition({8, 1});
  SetVertexLabelNode(static_cast<entity*>(vertices(area)->head->next->data),
                     CurrentTextList()->Append(label));
  // 2.5 x 1.875 inches at 96 dots an inch, the drawing 2 x 1.375 inches of it a
  // quarter inch in: 20 x 13.75 feet at 120.
  ui::SurfaceWidget paper;
  paper.resize(240, 180);
  paper.show();
  QApplication::processEvents();
  HDC paperDc = GetDC(paper.hwnd());
  // The golden's pixels hold only at this resolution, so the test stops here on any other.
  ASSERT_EQ(GetDeviceCaps(paperDc, LOGPIXELSX), 96);
  RECT all{0, 0, 240, 180};
  FillRect(paperDc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PagePlacement placement;
  // PrintScale keeps its default. The frame follows the viewport's boundary, near 24 and 216
  // across and 24 and 156 down in pixels.
  placement.FrameWidth = 1;
  placement.DrawingLeft = placement.DrawingTop = 0.25;
  placement.DrawingWidth = 2;
  placement.DrawingHeight = 1.375;
  placement.PageWidth = 2.5;
  placement.PageHeight = 1.875;
  PrintKVEntitiesByPage(*page, paperDc, placement);
  ReleaseDC(paper.hwnd(), paperDc);
  expectMatchesGolden(paper.hwnd(), "printed_page", "app/model/painting/tests/data");
}

// Each fit starts from the extents, not from the scale set before, so the second call gives 48 +
// 12 and would give 60 again if repeated.
TEST_F(PagePainting, FitPrintScaleRoundsTheRatioToTheExtents) {
  drawArea({{0, 0}, {30, 0}, {30, 12}, {0, 12}}, true);
  FitPrintScale(*page, 0);
  EXPECT_EQ(page->PrintScale, 48);
  FitPrintScale(*page, 1);
  EXPECT_EQ(page->PrintScale, 60);
}

TEST_F(PagePainting, AMetafileHasTheScreenSizeAndPlaysInAnotherProgram) {
  drawArea({{0, 0}, {30, 0}, {30, 12}, {0, 12}}, true);
  // At 96 dots an inch, 7.75 inches make 744 pixels and 6.2 inches make 595.2, rounded to 595.
  // Times 13 these are the 9672 and 7735 expected below.
  EXPECT_EQ(PageScreenWidth(*page), 744);
  EXPECT_EQ(PageScreenHeight(*page), 595);
  const std::filesystem::path path = folder / "page.wmf";
  METAFILEPICT picture{};
  SaveAsMetafile(*page, path.string(), false, picture);
  EXPECT_EQ(picture.mm, MM_ANISOTROPIC);
  EXPECT_EQ(picture.xExt, 9672);
  EXPECT_EQ(picture.yExt, 7735);
  ASSERT_NE(picture.hMF, nullptr);
  DeleteMetaFile(picture.hMF);
  EXPECT_EQ(page->MetafileDC, nullptr);
  // Another program has to read the file, so the test does not rest on this code's own idea of the
  // format. Where the tool cannot be started, the test fails at the assertion.
  const auto run = gdi::testing::runTool(
      "wmf2svg", {"-o", QString::fromStdString((folder / "page.svg").string()),
                  QString::fromStdString(path.string())});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(folder / "page.svg"));
}

TEST_F(PagePainting, InMemoryOnlyWritesNoFile) {
  const std::filesystem::path path = folder / "memory.wmf";
  METAFILEPICT picture{};
  SaveAsMetafile(*page, path.string(), true, picture);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_NE(picture.hMF, nullptr);
  // A null buffer asks for the size alone; above zero means that the handle holds a real metafile.
  EXPECT_GT(GetMetaFileBitsEx(picture.hMF, 0, nullptr), 0u);
  DeleteMetaFile(picture.hMF);
}

TEST_F(PagePainting, EnhancedMetafilesAreFramedAtThePageSize) {
  struct Case {
    const char* name;
    bool screen;
    // Left, top, right and bottom in hundredths of a millimetre. The page's height gives 6.2 *
    // 2540 = 15748, the screen version's 15743, because that one is framed from 595 whole pixels.
    std::array<std::uint32_t, 4> frame;
  } cases[] = {{"page.emf", false, {0, 0, 19685, 15748}},
               {"screen.emf", true, {0, 0, 19685, 15743}}};
  for (const Case& c : cases) {
    const std::filesystem::path path = folder / c.name;
    if (c.screen) {
      HENHMETAFILE closed = SaveAsScreenEnhMetafile(*page, path.string());
      ASSERT_NE(closed, nullptr);
      DeleteEnhMetaFile(closed);
    } else {
      SaveAsEnhMetafile(*page, path.string());
    }
    const std::vector<std::uint8_t> bytes = vstream::loadFile(path);
    // The header's fixed part takes 88 bytes: the frame starts at 24, and the description's length
    // and offset stand at 60 and 64. The size is asserted first because readUInt32 would read past
    // a shorter file.
    ASSERT_GT(bytes.size(), 88u);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(readUInt32(bytes, 24 + 4 * i), c.frame[i]) << c.name << i;
    const std::uint32_t count = readUInt32(bytes, 60), offset = readUInt32(bytes, 64);
    std::u16string description;
    // The description is UTF-16 and its count can take in closing nulls, so the loop ends at the
    // first zero. Testing the low byte alone is enough for this plain text.
    for (std::uint32_t i = 0; i < count && bytes[offset + 2 * i] != 0; ++i)
      description += char16_t(bytes[offset + 2 * i] | bytes[offset + 2 * i + 1] << 8);
    EXPECT_EQ(description, u"Created by Vornay Windows");
    const auto run =
        gdi::testing::runTool("emf2svg-conv", {"-i", QString::fromStdString(path.string()), "-o",
                                               QString::fromStdString(path.string() + ".svg")});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
  EXPECT_EQ(SaveAsScreenEnhMetafile(*page, ""), nullptr);
  EXPECT_EQ(page->MetafileDC, nullptr);
}

TEST_F(PagePainting, ThePictureGrowsWithTheImageSizeMultiplier) {
  drawArea({{0, 0}, {30, 0}, {30, 12}, {0, 12}}, true);
  struct Case {
    double multiplier;
    const char* size;
  } cases[] = {{1, "744 595"}, {2, "1488 1190"}};
  for (const Case& c : cases) {
    // SaveAsRasterImage reads the multiplier on every call, so changing it here is enough for the
    // next picture.
    registry->SetReal(setting::printing::ImageSizeMultiplier, c.multiplier);
    const std::filesystem::path path =
        folder / ("page" + std::to_string(int(c.multiplier)) + ".png");
    SaveAsRasterImage(*page, path.string(), 75, 24, 0);
    const auto run = gdi::testing::runTool(
        "identify", {"-format", "%w %h", QString::fromStdString(path.string())});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.out, c.size);
    // The brand stamp: white paper with its line at the bottom left.
    const QImage image(QString::fromStdString(path.string()));
    // The area reaches only 12 of the 62 feet up the page, so the top middle shows the stamp's
    // paper.
    EXPECT_EQ(image.pixel(image.width() / 2, 2), qRgb(255, 255, 255));
  }
  // The same world window at both sizes: the page's own scale is left alone.
  EXPECT_EQ(page->PrintScale, 120);
  EXPECT_EQ(worldWindow(), (std::array<double, 4>{0, 0, 77.5, 62}));
}

}  // namespace
}  // namespace vorn
