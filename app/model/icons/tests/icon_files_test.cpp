// Icon files written and read back, their anchors and replaced blocks, damaged and missing
// files, and every version of the older icon files.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/model/entity_lists.h"
#include "app/model/entity_stream.h"
#include "app/model/entity_tables.h"
#include "app/model/icon_files.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_store.h"
#include "app/model/temporary_drawing.h"
#include "app/model/tests/page_fixture.h"
#include "database/kvstore.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Checks icon files by round trips through real files in a folder made anew for each test. Native
// icons are drawn on an extra page, written, and then read into a temporary drawing or inserted as
// blocks into the fixture's page; older ones are put together field by field in a memory stream.
// Extents and item counts are the main evidence: they show where the entities ended up and whether
// the page's lists changed. The helpers make another page current while they draw and hand the
// fixture's page back before the test goes on.
std::int32_t countItems(const list_hdr* list) {
  std::int32_t count = 0;
  for (list_item* item : ListItems(list)) count += item != nullptr;
  return count;
}

// The corners of the polylines of a list, as the page drew them.
Extents extentsOf(const list_hdr* list) {
  Extents box = EmptyExtents;
  GetEntityListExtents(box, list);
  return box;
}

// Gives each test an empty folder that carries the test's name, so that tests do not find one
// another's files.
class IconFiles : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    folder =
        std::filesystem::path(::testing::TempDir()) /
        ("icons_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that broke off may have left files behind, and ConvertOlderIcons would pick them up.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // LoadVfiFile sets the instance's header aside and puts it back, so there has to be one whose
    // return can be checked.
    window.instance.Block->Header = std::make_unique<TVersionInfo>();
    // The tests count recorded message boxes, so the record has to start empty.
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    PageTest::TearDown();
  }

  // The page as an icon: a rectangle from (10, 20) to (30, 30) with the given defaults.
  std::filesystem::path saveIcon(const std::string& name, std::int32_t anchor,
                                 std::int32_t transparent = 0, double widthFactor = 1,
                                 double heightFactor = 1) {
    // The icon gets a page of its own, which keeps its rectangle and header values out of the page
    // that later receives the block.
    TSketchPage* icon = addPage();
    CurrentPageScope::MakeCurrent(icon);
    drawArea({{10, 20}, {30, 20}, {30, 30}, {10, 30}}, true);
    header& h = *icon->DataArea->header;
    IconAnchor(h) = anchor;
    IconTransparent(h) = transparent;
    IconWidthFactor(h) = widthFactor;
    IconHeightFactor(h) = heightFactor;
    const std::filesystem::path path = folder / name;
    // The factors are not reset here, so the values given by the test reach the file.
    EXPECT_TRUE(WriteNativeDrawing(path.string(), icon->ScreenContext, false));
    // The older loader works on CurrentDataArea, so the fixture's page must be current again when
    // the test goes on.
    CurrentPageScope::MakeCurrent(page);
    return path;
  }

  std::filesystem::path folder;
};

TEST_F(IconFiles, AnIconReadBackKeepsItsEntitiesAndDefaults) {
  // The two factors differ from each other and from 1, so swapped or reset values would be
  // noticed.
  const std::filesystem::path path = saveIcon("door.vni", 7, 1, 2.5, 0.5);
  TemporaryDrawing read;
  read.Form = MakeHiddenForm(100, 100);
  read.Area = kv_create_data_area();
  ASSERT_TRUE(InitTemporaryDrawing(read, {1, 1}));
  ASSERT_EQ(ReadNativeDrawing(path.string(), read.Drawing, read.Area, state), KVSTORE_READ);
  EXPECT_EQ(countItems(read.Area->entities), 1);
  // Reading alone applies no anchor: the rectangle stands where it was drawn.
  EXPECT_EQ(extentsOf(read.Area->entities), (Extents{10, 20, 0, 30, 30, 0}));
  EXPECT_EQ(IconAnchor(*read.Area->header), 7);
  EXPECT_EQ(IconTransparent(*read.Area->header), 1);
  EXPECT_EQ(state.IconScaleX, 2.5);
  EXPECT_EQ(state.IconScaleY, 0.5);
}

TEST_F(IconFiles, WritingWithResetFactorsStoresOne) {
  TSketchPage* icon = addPage();
  // The page starts with a width factor of 3, so the 1.0 read back can come only from the reset.
  IconWidthFactor(*icon->DataArea->header) = 3;
  const std::filesystem::path path = folder / "reset.vni";
  ASSERT_TRUE(WriteNativeDrawing(path.string(), icon->ScreenContext, true));
  TemporaryDrawing read;
  read.Form = MakeHiddenForm(100, 100);
  read.Area = kv_create_data_area();
  ASSERT_TRUE(InitTemporaryDrawing(read, {1, 1}));
  ReadNativeDrawing(path.string(), read.Drawing, read.Area, state);
  EXPECT_EQ(state.IconScaleX, 1.0);
  EXPECT_EQ(state.IconScaleY, 1.0);
}

// Labels belong to the page: the file has no links, the page keeps its own.
TEST_F(IconFiles, APageWithSideLabelsWritesNoLinksAndKeepsItsLabels) {
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  auto* vertex = static_cast<entity*>(vertices(area)->head->data);
  auto* label = new TWindowsDimension();
  TStListNode* node = page->TextList.Append(label);
  SetVertexLabelNode(vertex, node);
  const std::filesystem::path path = folder / "labelled.vni";
  ASSERT_TRUE(WriteNativeDrawing(path.string(), page->ScreenContext, true));
  // The link is checked on the page after the write, because leaving it out of the file must not
  // cost the page its label.
  EXPECT_EQ(VertexLabelNode(vertex), node);
  EXPECT_EQ(static_cast<entity*>(page->DataArea->entities->head->data), area->Outline);
  TemporaryDrawing read;
  read.Form = MakeHiddenForm(100, 100);
  read.Area = kv_create_data_area();
  ASSERT_TRUE(InitTemporaryDrawing(read, {1, 1}));
  ASSERT_EQ(ReadNativeDrawing(path.string(), read.Drawing, read.Area, state), KVSTORE_READ);
  auto* outline = static_cast<entity*>(read.Area->entities->head->data);
  // Every vertex of the outline is looked at, not just the one that carried the label.
  for (list_item* item : ListItems(GeometryOf<polyline_ent>(outline)->vertices))
    EXPECT_EQ(static_cast<entity*>(item->data)->extdata, nullptr);
}

TEST_F(IconFiles, AFileThatCannotBeWrittenIsReportedAndThePageStays) {
  list_hdr* before = page->DataArea->entities;
  // The parent folder does not exist, so the file cannot be opened; the last check shows that
  // writing does not create the folder either.
  EXPECT_FALSE(
      WriteNativeDrawing((folder / "missing" / "x.vni").string(), page->ScreenContext, false));
  EXPECT_EQ(page->DataArea->entities, before);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// Both cases save the same rectangle and differ only in the anchor stored in the header.
TEST_F(IconFiles, AnchorZeroIsCentredAnchorSevenAsStored) {
  struct Case {
    std::int32_t anchor;
    Extents expected;
  } cases[] = {{0, {-10, -5, 0, 10, 5, 0}}, {7, {10, 20, 0, 30, 30, 0}}};
  for (const Case& c : cases) {
    const std::filesystem::path path =
        saveIcon("anchor" + std::to_string(c.anchor) + ".vni", c.anchor, 1);
    block_ent* block = nullptr;
    Extents extents{};
    ASSERT_EQ(InsertIconFileAsBlock(path.string(), block, extents, page->DataArea), 0);
    ASSERT_NE(block, nullptr);
    // The file was saved with a lower case name, so this also shows that the search by name
    // ignores case.
    EXPECT_EQ(FindBlockByName(page->DataArea, ("ANCHOR" + std::to_string(c.anchor)).c_str()),
              block);
    // The reported extents are the same for both anchors, since they are taken before the
    // centring; only the entities differ.
    EXPECT_EQ(extents, (Extents{10, 20, 0, 30, 30, 0})) << c.anchor;
    EXPECT_EQ(extentsOf(block->entities), c.expected) << c.anchor;
    EXPECT_EQ(block->alt_name[kBlockTransparencyByte], 1);
  }
}

TEST_F(IconFiles, ABlockOfTheSameNameIsReplaced) {
  block_ent* first = nullptr;
  Extents extents{};
  ASSERT_EQ(InsertIconFileAsBlock(saveIcon("door.vni", 7).string(), first, extents, page->DataArea),
            0);
  // Counted after the first insertion, so an equal count later means that one block left when the
  // other came.
  const std::int32_t blocks = countItems(page->DataArea->blocks);
  // A wider door under a name that differs only in case.
  TSketchPage* icon = addPage();
  CurrentPageScope::MakeCurrent(icon);
  drawArea({{0, 0}, {80, 0}, {80, 10}}, true);
  // The first file has already been read into its block, so it does not matter whether the file
  // system tells the two names apart.
  const std::filesystem::path wider = folder / "DOOR.vni";
  ASSERT_TRUE(WriteNativeDrawing(wider.string(), icon->ScreenContext, false));
  CurrentPageScope::MakeCurrent(page);
  block_ent* second = nullptr;
  ASSERT_EQ(InsertIconFileAsBlock(wider.string(), second, extents, page->DataArea), 0);
  EXPECT_EQ(countItems(page->DataArea->blocks), blocks);
  // Inserts find their block by name: they now show the new content.
  EXPECT_EQ(FindBlockByName(page->DataArea, "door"), second);
  // The new outline runs from 0 to 80 and is centred on insertion, which puts its right edge at 80
  // - 40 = 40. The first door, left as stored, would give 30.
  EXPECT_EQ(extentsOf(second->entities)[3], 40);
}

TEST_F(IconFiles, ADamagedOrMissingFileLeavesThePageBlocks) {
  block_ent* kept = nullptr;
  Extents extents{};
  const std::filesystem::path path = saveIcon("door.vni", 7);
  ASSERT_EQ(InsertIconFileAsBlock(path.string(), kept, extents, page->DataArea), 0);
  // Half of the file remains, so it can still be opened but reading cannot reach its end.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  for (const std::filesystem::path& damaged : {path, folder / "absent.vni"}) {
    // Starts out as the kept block, so any assignment made during a failed insertion would show in
    // the comparison below.
    block_ent* block = kept;
    EXPECT_NE(InsertIconFileAsBlock(damaged.string(), block, extents, page->DataArea), 0)
        << damaged;
    EXPECT_EQ(block, kept);
    EXPECT_EQ(FindBlockByName(page->DataArea, "door"), kept);
    // Walks the kept block's entities, which shows that the block still has its contents and not
    // just its place in the list.
    EXPECT_EQ(countItems(kept->entities), 1);
  }
}

// Older icon files are written here as the older program wrote them.
class OlderIconFiles : public IconFiles {
 protected:
  // A triangle from (0, 0) to (4, 2) with the anchor code (versions 2 and 3).
  std::filesystem::path writeVfi(int version, char anchor, bool integerNumbers = false) {
    vstream::MemoryStream stream;
    vstream::Writer writer(stream);
    TVersionInfo header;
    header.FileType = kIconFileType;
    header.FileVersion = static_cast<std::uint8_t>(version);
    header.WriteHeader(writer);
    // The fields follow the order in which readOlderIcon takes them: two numbers from version 2
    // on, the name, the anchor from version 2, the transparency from version 3, and last the
    // entities.
    if (version >= 2) {
      for (int i = 0; i < 2; ++i) {
        // The reader asks for a float here and must also accept a number that was stored as an
        // integer.
        if (integerNumbers) {
          writer.writeUInt8(2);
          writer.writeUInt8(3);
        } else {
          // 1.5 as an 80-bit extended float.
          writer.writeUInt8(5);
          const std::uint8_t extended[] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F};
          writer.writeBytes(extended);
        }
      }
    }
    writer.writeString("TRIANGLE");
    if (version >= 2) writer.writeChar(anchor);
    if (version >= 3) writer.writeChar(1);
    // The entities come from a page of their own, so the page under test receives the triangle
    // only by loading the file.
    TSketchPage* scratch = addPage();
    CurrentPageScope::MakeCurrent(scratch);
    TDrawableArea* area = drawArea({{0, 0}, {4, 0}, {4, 2}}, true);
    // Given a colour so that the loader's clearing of it to 0 can be seen.
    area->Outline->color = 3;
    WriteEntityList(writer, EntityStreamRules(kIconFileType, kSketchFileVersion, false),
                    scratch->DataArea->entities);
    CurrentPageScope::MakeCurrent(page);
    // The file's name differs from the block name TRIANGLE stored inside it, so a test can tell
    // which of the two named a block.
    const std::filesystem::path path = folder / ("v" + std::to_string(version) + ".vfi");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(stream.bytes().data()),
               std::streamsize(stream.bytes().size()));
    return path;
  }
};

TEST_F(OlderIconFiles, EachVersionReadsToABlockAtItsAnchor) {
  // The triangle's box has its centre at (2, 1), its bottom left at (0, 0) and its top right at
  // (4, 2). The expected extents are the box less that point: anchor 3 gives 0 - 4 = -4 and 0 - 2
  // = -2 for the lower corner.
  struct Case {
    int version;
    char anchor;
    bool integerNumbers;
    Extents expected;
    char transparency;
  } cases[] = {
      {1, 7, false, {-2, -1, 0, 2, 1, 0}, 0},  // version 1 has no anchor: the centre
      {2, 7, true, {0, 0, 0, 4, 2, 0}, 0},
      {3, 3, false, {-4, -2, 0, 0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    const std::filesystem::path path = writeVfi(c.version, c.anchor, c.integerNumbers);
    block_ent* block = nullptr;
    Extents extents{};
    // Loading is forced because every case names its block TRIANGLE; otherwise the second case
    // would get the block of the first.
    ASSERT_EQ(LoadVfiFile(window.instance, path.string(), block, true, extents), 0) << c.version;
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block->name, "TRIANGLE");
    EXPECT_EQ(extents, (Extents{0, 0, 0, 4, 2, 0}));
    EXPECT_EQ(extentsOf(block->entities), c.expected) << c.version;
    EXPECT_EQ(block->alt_name[kBlockTransparencyByte], c.transparency);
    EXPECT_EQ(static_cast<entity*>(block->entities->head->data)->color, 0);
    EXPECT_EQ(FindBlockByName("TRIANGLE"), block);
  }
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
  EXPECT_EQ(state.LoadingFileType, 0);
}

TEST_F(OlderIconFiles, ABlockAlreadyThereIsReturnedUnlessForced) {
  const std::filesystem::path path = writeVfi(3, 5);
  block_ent* first = nullptr;
  Extents extents{};
  ASSERT_EQ(LoadVfiFile(window.instance, path.string(), first, false, extents), 0);
  const std::int32_t blocks = countItems(CurrentDataArea()->blocks);
  block_ent* again = nullptr;
  ASSERT_EQ(LoadVfiFile(window.instance, path.string(), again, false, extents), 0);
  EXPECT_EQ(again, first);
  // The first load reported the file's box from (0, 0) to (4, 2). This one measures the block
  // already there, which anchor 5 has centred.
  EXPECT_EQ(extents, (Extents{-2, -1, 0, 2, 1, 0}));
  EXPECT_EQ(countItems(CurrentDataArea()->blocks), blocks);
}

TEST_F(OlderIconFiles, AWrongSignatureAndADamagedFileAddNothing) {
  TVersionInfo* own = window.instance.Block->Header.get();
  const std::filesystem::path wrong = folder / "wrong.vfi";
  // The text is long enough for a header to be read from it, so the signature decides the result
  // and not an early end of the file.
  std::ofstream(wrong, std::ios::binary) << std::string(200, 'x');
  block_ent* block = nullptr;
  Extents extents{};
  EXPECT_EQ(LoadVfiFile(window.instance, wrong.string(), block, true, extents), kWrongSignature);
  const std::filesystem::path damaged = writeVfi(3, 5);
  // The entity list comes last in the file, so the cut leaves the header whole and reading fails
  // after the signature was accepted.
  std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) - 20);
  const std::int32_t blocks = countItems(CurrentDataArea()->blocks);
  EXPECT_EQ(LoadVfiFile(window.instance, damaged.string(), block, true, extents), kFileError);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(countItems(CurrentDataArea()->blocks), blocks);
  // Two loads failed but one box was recorded: the wrong signature shows none.
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].caption, "LoadVfiFile");
  // Compares the pointer, so the very same header object has to be back and not an equal one.
  EXPECT_EQ(window.instance.Block->Header.get(), own);
  EXPECT_EQ(state.LoadingFileType, 0);
}

TEST_F(OlderIconFiles, AFolderOfOlderIconsIsWrittenAsIconFilesBesideThem) {
  // The page needs an entity of its own, or the count taken below could not show that its list
  // came back.
  drawArea({{0, 0}, {5, 0}, {5, 5}}, true);
  writeVfi(3, 3);
  // This file passes the test of the extension, here in upper case, and fails on its signature,
  // while notes.txt is not even tried. One icon file is therefore expected.
  std::ofstream(folder / "bad.VFI", std::ios::binary) << std::string(200, 'x');
  std::ofstream(folder / "notes.txt") << "not an icon";
  header& fields = *page->DataArea->header;
  // The icon brings anchor 3 and the reset brings factor 1, so 0 and 2.5 afterwards show that the
  // header was restored.
  IconAnchor(fields) = 0;
  IconWidthFactor(fields) = 2.5;
  const std::int32_t entities = countItems(page->DataArea->entities);
  const std::int32_t blocks = countItems(page->DataArea->blocks);

  EXPECT_EQ(ConvertOlderIcons(window.instance, page->ScreenContext, folder.string()), 1);

  EXPECT_EQ(countItems(page->DataArea->entities), entities);
  EXPECT_EQ(countItems(page->DataArea->blocks), blocks);
  // The block was listed only while its icon was converted, so its name must not be found on the
  // page now.
  EXPECT_EQ(FindBlockByName(page->DataArea, "TRIANGLE"), nullptr);
  EXPECT_EQ(IconAnchor(fields), 0);
  EXPECT_EQ(IconWidthFactor(fields), 2.5);
  EXPECT_FALSE(std::filesystem::exists(folder / "bad.VNI"));
  // Inserted, the icon hangs from its anchor (the top right corner) as the older file
  // had it, not centred again.
  block_ent* block = nullptr;
  Extents extents{};
  ASSERT_EQ(InsertIconFileAsBlock((folder / "v3.VNI").string(), block, extents, page->DataArea), 0);
  EXPECT_EQ(extentsOf(block->entities), (Extents{-4, -2, 0, 0, 0, 0}));
  EXPECT_EQ(block->alt_name[kBlockTransparencyByte], 1);
}

}  // namespace
}  // namespace vorn
