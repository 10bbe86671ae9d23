#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <filesystem>

#include "app/model/drawable_page.h"
#include "app/model/page_exports.h"
#include "app/model/tests/draw_loop_double.h"
#include "app/model/tests/page_fixture.h"
#include "database/kvscreen.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/stream/streams.h"

namespace vorn {
namespace {

std::uint32_t readUInt32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

class PagePainting : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("painting_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    DrawLoop().drawn.clear();
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    PageTest::TearDown();
  }

  entity* addInsert(const char* name) {
    entity* icon = kv_create_default_entity(CurrentDataArea);
    insert_ent* geometry = kv_create_insert_ent();
    std::strcpy(geometry->name, name);
    geometry->xscale = geometry->yscale = geometry->zscale = 1;
    kv_set_entity_geometry(icon, ENTITY_INSERT, geometry);
    kv_update_entity_list(CurrentDataArea, 0, icon);
    return icon;
  }
  bool drawn(const entity* record) const {
    return std::find(DrawLoop().drawn.begin(), DrawLoop().drawn.end(), record) != DrawLoop().drawn.end();
  }
  std::array<double, 4> worldWindow() const {
    std::array<double, 4> world{};
    kv_get_vport_world(page->ScreenContext, 0, world.data());
    return world;
  }

  std::filesystem::path folder;
};

TEST_F(PagePainting, PrintScaleSetsTheWorldWindowFromThePageSize) {
  page->SetPrintScale(0);
  EXPECT_EQ(page->PrintScale, 120);
  EXPECT_EQ(worldWindow(), (std::array<double, 4>{0, 0, 77.5, 62}));
  page->SetPrintScale(240);
  EXPECT_EQ(worldWindow(), (std::array<double, 4>{0, 0, 155, 124}));
}

TEST_F(PagePainting, TheIconFilterHidesTheFirstInsertsButNeverFills) {
  entity* fill = addInsert("kvFILL7");
  entity* first = addInsert("CHAIR");
  entity* second = addInsert("CHAIR");
  DrawPageEntities(page->ScreenContext, 2, *page, 0);
  EXPECT_TRUE(drawn(fill));
  EXPECT_FALSE(drawn(first));
  EXPECT_TRUE(drawn(second));
}

TEST_F(PagePainting, ATwoVertexOutlineIsNeverAFreeFormLine) {
  TDrawableArea* outline = drawArea({{0, 0}, {10, 0}}, false);
  TDrawableArea* other = drawArea({{0, 0}, {10, 0}, {10, 10}}, false);
  page->AreaList.DeleteArea(other);
  TDrawableArea* line = drawArea({{0, 20}, {10, 20}}, false);
  entity* free = line->Outline;
  // The second line becomes free-form once it outlines no area.
  TStListNode* node = page->AreaList.Tail;
  page->AreaList.Unlink(node);
  delete node;
  EXPECT_EQ(CountFreeFormLines(*page, CurrentDataArea->entities), 1);
  DrawPageEntities(page->ScreenContext, 0, *page, 1);
  EXPECT_TRUE(drawn(outline->Outline));
  EXPECT_FALSE(drawn(free));
  DrawLoop().drawn.clear();
  DrawPageEntities(page->ScreenContext, 0, *page, 0);
  EXPECT_TRUE(drawn(free));
  delete line;
}

TEST_F(PagePainting, FitPrintScaleRoundsTheRatioToTheExtents) {
  drawArea({{0, 0}, {30, 0}, {30, 12}, {0, 12}}, true);
  FitPrintScale(*page, 0);
  EXPECT_EQ(page->PrintScale, 48);
  FitPrintScale(*page, 1);
  EXPECT_EQ(page->PrintScale, 60);
}

TEST_F(PagePainting, AMetafileHasTheScreenSizeAndPlaysInAnotherProgram) {
  drawArea({{0, 0}, {30, 0}, {30, 12}, {0, 12}}, true);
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
  const auto run = gdi::testing::runTool(
      "wmf2svg", {"-o", QString::fromStdString((folder / "page.svg").string()), QString::fromStdString(path.string())});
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
  EXPECT_GT(GetMetaFileBitsEx(picture.hMF, 0, nullptr), 0u);
  DeleteMetaFile(picture.hMF);
}

TEST_F(PagePainting, EnhancedMetafilesAreFramedAtThePageSize) {
  struct Case {
    const char* name;
    bool screen;
    std::array<std::uint32_t, 4> frame;
  } cases[] = {{"page.emf", false, {0, 0, 19685, 15748}}, {"screen.emf", true, {0, 0, 19685, 15743}}};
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
    ASSERT_GT(bytes.size(), 88u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(readUInt32(bytes, 24 + 4 * i), c.frame[i]) << c.name << i;
    const std::uint32_t count = readUInt32(bytes, 60), offset = readUInt32(bytes, 64);
    std::u16string description;
    for (std::uint32_t i = 0; i < count && bytes[offset + 2 * i] != 0; ++i)
      description += char16_t(bytes[offset + 2 * i] | bytes[offset + 2 * i + 1] << 8);
    EXPECT_EQ(description, u"Created by Vornay Windows");
    const auto run = gdi::testing::runTool("emf2svg-conv", {"-i", QString::fromStdString(path.string()), "-o",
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
    registry->SetReal("Printing", "Image Size Multiplier", c.multiplier);
    const std::filesystem::path path = folder / ("page" + std::to_string(int(c.multiplier)) + ".png");
    SaveAsRasterImage(*page, path.string(), 75, 24, 0);
    const auto run = gdi::testing::runTool("identify", {"-format", "%w %h", QString::fromStdString(path.string())});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.out, c.size);
    // The brand stamp: white paper with its line at the bottom left.
    const QImage image(QString::fromStdString(path.string()));
    EXPECT_EQ(image.pixel(image.width() / 2, 2), qRgb(255, 255, 255));
  }
  // The same world window at both sizes: the page's own scale is left alone.
  EXPECT_EQ(page->PrintScale, 120);
  EXPECT_EQ(worldWindow(), (std::array<double, 4>{0, 0, 77.5, 62}));
}

}  // namespace
}  // namespace vorn
