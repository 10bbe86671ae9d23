// Sketch files saved and loaded: round trips, golden streams, stored and compressed bodies,
// refused and damaged files, and failed saves.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <tuple>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/model/drawable_page.h"
#include "app/model/dxf_import.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_stream.h"
#include "app/model/icon_files.h"
#include "app/model/list_walk.h"
#include "app/model/raw_deflate.h"
#include "app/model/sketch_versions.h"
#include "app/model/storage/tests/sketch_file_fixture.h"
#include "app/model/storage/tests/version23_reader.h"
#include "app/model/sketch_store.h"
#include "database/kvstore.h"
#include "database/kvtext.h"
#include "platform/win/tests/scoped_environment.h"

namespace {

using vorn::kBlockItem;
using vorn::TDrawableArea;
using vorn::TSketchPage;
using vorn::TStListNode;

TEST_F(SketchFileTest, RoundTripKeepsEveryLinkWhicheverPageIsCurrent) {
  buildSketch();
  for (int current : {0, 1}) {
    TSketchPage* currentPage = sketch->Pages()[current];
    sketch->CurrentPage = currentPage;
    vorn::CurrentPageScope::MakeCurrent(currentPage);
    const std::filesystem::path path = save();
    ASSERT_TRUE(win::recordedMessageBoxes().empty()) << win::recordedMessageBoxes().front().text;
    ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
    sketch = held();
    const std::vector<TSketchPage*> pages = held()->Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(held()->CurrentPage, pages[0]);
    const std::vector<TDrawableArea*> areas = pages[1]->AreaList.Areas();
    ASSERT_EQ(areas.size(), 3u);
    for (TDrawableArea* area : areas) {
      ASSERT_NE(area->Outline, nullptr);
      EXPECT_EQ(area->Outline->entity_type, ENTITY_POLYLINE);
      EXPECT_TRUE(area->GetClosed());
    }
    EXPECT_EQ(areas[1]->AreaType, "GAR");
    EXPECT_EQ(areas[2]->SubtractFromPtr, areas[1]);
    EXPECT_EQ(textOf(areas[1]->NameLabel), "Garage");
    EXPECT_EQ(textOf(areas[1]->SizeLabel), "100 sf");
    EXPECT_NE(areas[0]->FillEntity, nullptr);
    EXPECT_EQ(areas[0]->FillPattern, 9001);
    entity* vertex = static_cast<entity*>(vertices(areas[1])->head->data);
    EXPECT_EQ(textOf(pages[1]->TextList.VertexLabel(vertex)), "10'");
    EXPECT_EQ(vorn::CountInsertEntities(pages[1]->DataArea->entities), 2);  // the fill and the icon
  }
}

// A load reads a page's records without its screen context, which the page makes when it
// is first used; the drawing's own blocks then still come before those read. The loaded
// sketch saves to the same stream whether its pages were shown or not.
TEST_F(SketchFileTest, ALoadedPageMakesItsScreenContextOnFirstUse) {
  buildSketch();
  const auto stream = [&] {
    vstream::MemoryStream content;
    vorn::SaveSketchToStream(instance(), content);
    return content.bytes();
  };
  ASSERT_EQ(vorn::Load40File(instance(), save().string()), vorn::kLoadSucceeded);
  sketch = held();
  const std::vector<TSketchPage*> pages = held()->Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0]->ScreenContext, nullptr);
  ASSERT_TRUE(pages[1]->HasDrawing());
  EXPECT_EQ(pages[1]->ScreenContext, nullptr);
  const std::vector<std::uint8_t> loaded = stream();
  EXPECT_EQ(pages[1]->ScreenContext, nullptr);
  {
    const vorn::CurrentPageScope shown(pages[1]);
    ASSERT_NE(pages[1]->ScreenContext, nullptr);
    const list_hdr* blocks = pages[1]->DataArea->blocks;
    ASSERT_NE(blocks->head, blocks->tail);
    EXPECT_STRNE(static_cast<const block_ent*>(blocks->head->data)->name, "kvFILL1");
    EXPECT_STREQ(static_cast<const block_ent*>(blocks->tail->data)->name, "kvFILL1");
  }
  EXPECT_EQ(stream(), loaded);
}

// The uncompressed stream is the format; deflate output may differ between zlib builds.
// The sketch holds nothing version 23 loses: the golden file is of that version, and a
// reader built to it alone reads it to its last byte.
TEST_F(SketchFileTest, TheStreamOfASmallSketchMatchesItsGoldenFile) {
  buildSketch();
  vstream::MemoryStream content;
  vorn::SaveSketchToStream(instance(), content);
  const std::filesystem::path golden =
      std::filesystem::path(VORN_SOURCE_DIR) / "app/model/storage/tests/data/two_pages.vnf";
  EXPECT_EQ(content.bytes(), readBytes(golden));
  EXPECT_EQ(ReadAsVersion23(golden),
            "version 23\n"
            "page: 1 areas, 1 texts, 0 block entries, 1 entities, 0 blocks\n"
            "page: 3 areas, 4 texts, 0 block entries, 5 entities, 1 blocks\n"
            "areas: GLA1 GLA1 GAR GLA1\n");
}

TEST_F(SketchFileTest, PythonInflatesTheFileAndReadsTheHeader) {
  buildSketch();
  const std::filesystem::path path = save();
  const std::string script =
      "import struct, sys, zlib\n"
      "data = zlib.decompressobj(-15).decompress(open(sys.argv[1], 'rb').read())\n"
      "assert data[0] == 7 and data[1:8] == b'VRN4WIN', data[:12]\n"
      "version, flags = struct.unpack_from('<Bi', data, 11)\n"
      "assert (version, flags) == (64, 272), (version, flags)\n"
      "file_type, file_version = struct.unpack_from('<BB', data, 16)\n"
      "assert (file_type, file_version) == (1, 23), (file_type, file_version)\n"
      "assert data[18:107].count(b'VRN4WIN\\0') == 2, data[18:107]\n";
  const std::filesystem::path scriptPath = folder / "check.py";
  std::ofstream(scriptPath) << script;
  EXPECT_EQ(std::system(("/usr/bin/python3 " + scriptPath.string() + " " + path.string()).c_str()),
            0);
}

TEST_F(SketchFileTest, AStoredFileLoadsLikeItsCompressedForm) {
  buildSketch();
  vstream::MemoryStream content;
  vorn::SaveSketchToStream(instance(), content);
  ASSERT_EQ(content.bytes().front(), 7);
  const std::filesystem::path path = folder / "stored.VNF";
  writeBytes(path, content.bytes());
  ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
  sketch = held();
  ASSERT_EQ(held()->Pages().size(), 2u);
  EXPECT_EQ(held()->Pages()[1]->AreaList.Count, 3);
  EXPECT_EQ(instance().Block->Header->ModifiedBy, "VRN4WIN");
}

// A file is opened by the name as written when it opens so, and otherwise found as
// SketchFileName finds it: the exact name before one in another case, a name in another
// case, one with ".VN2" added, or refused with the reason that name's read gives.
TEST_F(SketchFileTest, ANameOpensTheFileThatSketchFileNameFinds) {
  buildSketch();
  // A sketch is saved through the name as mapped, so the copy in another case is made
  // by hand.
  const auto areasHeld = [&] {
    int areas = 0;
    for (const TSketchPage* onPage : held()->Pages()) areas += onPage->AreaList.Count;
    return areas;
  };
  std::map<std::string, int> areasOfFile;
  vorn::Save40File(instance(), (folder / "Plan.vn2").string());
  std::filesystem::copy_file(folder / "Plan.vn2", folder / "PLAN.VN2");
  areasOfFile[(folder / "PLAN.VN2").string()] = areasHeld();
  square(60, 0);
  vorn::Save40File(instance(), (folder / "Plan.vn2").string());
  areasOfFile[(folder / "Plan.vn2").string()] = areasHeld();
  std::filesystem::create_directories(folder / "Folder.vn2");
  for (const char* name :
       {"Plan.vn2", "PLAN.VN2", "plan.Vn2", "Plan", "Folder.vn2", "Gone.vn2", "gone"}) {
    const std::string given = (folder / name).string();
    const std::string found = vorn::SketchFileName(given);
    std::string refusal;
    try {
      vstream::readFile(found);
    } catch (const vstream::StreamError& error) {
      refusal = error.what();
    }
    vorn::TSketchFile* before = held();
    try {
      EXPECT_EQ(vorn::Load40File(instance(), given), vorn::kLoadSucceeded) << name;
      EXPECT_EQ(refusal, "") << name;
      EXPECT_NE(held(), before) << name;
      EXPECT_EQ(areasHeld(), areasOfFile.at(found)) << name;
    } catch (const vstream::StreamError& error) {
      EXPECT_EQ(error.what(), refusal) << name;
      EXPECT_EQ(held(), before) << name;
    }
    sketch = held();
  }
}

TEST_F(SketchFileTest, ANewerVersionIsRefusedAndTheSketchStays) {
  buildSketch();
  vstream::MemoryStream content;
  vorn::SaveSketchToStream(instance(), content);
  std::vector<std::uint8_t> bytes = content.bytes();
  bytes[17] = vorn::kNewestSketchFileVersion + 1;  // FileVersion
  const std::filesystem::path path = folder / "newer.vn2";
  writeBytes(path, vorn::DeflateRaw(bytes));
  vorn::TVersionInfo* header = instance().Block->Header.get();
  EXPECT_THROW(vorn::Load40File(instance(), path.string()), vorn::ENewerThenSupported);
  EXPECT_EQ(held(), sketch);
  EXPECT_EQ(instance().Block->Header.get(), header);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text,
            "This file was created with a newer version of Vorn.");
  EXPECT_EQ(win::recordedMessageBoxes()[0].caption, "Load40File");
  EXPECT_EQ(state.LoadingFileType, 0);
}

TEST_F(SketchFileTest, AWrongSignatureStopsAtOnceWith1202) {
  buildSketch();
  vstream::MemoryStream content;
  vorn::SaveSketchToStream(instance(), content);
  std::vector<std::uint8_t> bytes = content.bytes();
  bytes[1] = 'X';
  const std::filesystem::path path = folder / "other.vn2";
  writeBytes(path, vorn::DeflateRaw(bytes));
  instance().Block->InstanceFileName = "kept.vn2";
  vorn::TVersionInfo* header = instance().Block->Header.get();
  EXPECT_EQ(vorn::Load40File(instance(), path.string()), vorn::kWrongSignature);
  EXPECT_EQ(held(), sketch);
  EXPECT_EQ(instance().Block->Header.get(), header);
  EXPECT_EQ(instance().Block->InstanceFileName, "kept.vn2");
}

// The start of a content is inflated alone: the first bytes asked for, or all of a
// shorter content; a stored body is no DEFLATE data for either reader.
TEST(InflateRawStart, GivesTheFirstBytesOfTheContent) {
  std::vector<std::uint8_t> content(1000);
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::uint8_t> compressed = vorn::DeflateRaw(content);
  for (const std::size_t count :
       {std::size_t{0}, std::size_t{107}, std::size_t{1000}, std::size_t{5000}}) {
    SCOPED_TRACE(count);
    const std::optional<std::vector<std::uint8_t>> start = vorn::InflateRawStart(compressed, count);
    ASSERT_TRUE(start);
    const std::size_t expected = std::min(count, content.size());
    EXPECT_EQ(*start,
              std::vector<std::uint8_t>(content.begin(),
                                        content.begin() + static_cast<std::ptrdiff_t>(expected)));
  }
  const std::vector<std::uint8_t> stored = {7, 'V', 'R', 'N', '4', 'W', 'I', 'N'};
  EXPECT_FALSE(vorn::InflateRawStart(stored, 107));
  EXPECT_FALSE(vorn::InflateRaw(stored));
}

// Every cut of a small file, compressed and stored, random flips and garbage: each
// load either succeeds or raises EInvalidFile, and a failure leaves the sketch.
TEST_F(SketchFileTest, DamagedInputNeverCostsTheOpenSketch) {
  buildSketch();
  vstream::MemoryStream content;
  vorn::SaveSketchToStream(instance(), content);
  const std::vector<std::uint8_t> stored = content.bytes();
  const std::vector<std::uint8_t> compressed = vorn::DeflateRaw(stored);
  const std::filesystem::path path = folder / "damaged.vn2";
  int failures = 0;
  auto tryLoad = [&](std::span<const std::uint8_t> bytes) {
    writeBytes(path, bytes);
    vorn::TSketchFile* before = held();
    try {
      const std::int32_t result = vorn::Load40File(instance(), path.string());
      if (result != vorn::kLoadSucceeded) {
        EXPECT_EQ(held(), before);
      }
      sketch = held();
    } catch (const vorn::ENewerThenSupported&) {
      EXPECT_EQ(held(), before);
    } catch (const vorn::EInvalidFile& error) {
      ++failures;
      EXPECT_FALSE(std::string(error.what()).empty());
      EXPECT_EQ(held(), before);
    }
    EXPECT_EQ(state.LoadingFileType, 0);
  };
  for (const std::vector<std::uint8_t>* whole : {&stored, &compressed}) {
    for (std::size_t size = 0; size < whole->size(); size += whole == &stored ? 3 : 1)
      tryLoad(std::span(*whole).first(size));
  }
  std::mt19937 random(30);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint8_t> bytes = round % 2 ? stored : compressed;
    for (int flip = 0; flip < 3; ++flip)
      bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
    tryLoad(bytes);
    std::vector<std::uint8_t> garbage(random() % 400);
    for (std::uint8_t& byte : garbage) byte = static_cast<std::uint8_t>(random());
    tryLoad(garbage);
  }
  EXPECT_GT(failures, 1000);
}

// A damaged file must not put a block among entities or an entity among blocks, nor
// leave an entity under an item type the engine reads as another record.
TEST_F(SketchFileTest, AListTakesOnlyItsOwnKindOfItem) {
  const vorn::EntityStreamRules rules(1, 23, true);
  struct Case {
    std::int16_t itemType;
    vorn::ListContent content;
    bool fails;
  };
  for (const Case& c : {Case{kBlockItem, vorn::ListContent::Entities, true},
                        Case{ENTITY_LINE, vorn::ListContent::Blocks, true},
                        Case{kBlockItem, vorn::ListContent::Blocks, false},
                        Case{ENTITY_LINE, vorn::ListContent::Entities, false},
                        Case{DATATYPE_PVERTEX, vorn::ListContent::Entities, false}}) {
    SCOPED_TRACE(c.itemType);
    vstream::MemoryStream stream;
    vstream::Writer writer(stream);
    writer.writeUInt8(0);
    writer.writeInt16(1);
    writer.writeInt16(c.itemType);
    if (c.itemType == kBlockItem) {
      std::unique_ptr<block_ent, decltype(&kv_purge_block)> block(kv_create_block_ent(),
                                                                  &kv_purge_block);
      std::strcpy(block->name, "CHAIR");
      vorn::WriteBlock(writer, rules, block.get());
    } else {
      std::unique_ptr<entity, decltype(&kv_purge_entity)> line(
          kv_create_default_entity(vorn::CurrentDataArea()), &kv_purge_entity);
      kv_set_entity_geometry(line.get(), ENTITY_LINE, kv_create_line_ent());
      vorn::WriteEntity(writer, rules, line.get());
    }
    stream.seek(0);
    vstream::Reader reader(stream);
    if (c.fails) {
      EXPECT_THROW(vorn::ReadEntityList(reader, rules, nullptr, c.content), vorn::Exception);
      continue;
    }
    list_hdr* list = vorn::ReadEntityList(reader, rules, nullptr, c.content);
    ASSERT_EQ(ll_get_list_count(list), 1);
    if (c.itemType == kBlockItem) {
      EXPECT_STREQ(static_cast<block_ent*>(list->head->data)->name, "CHAIR");
      kv_purge_block_list(list);
      continue;
    }
    // A type the stream has no geometry for reads as an empty entity under item type 0.
    const std::int32_t expected = c.itemType == ENTITY_LINE ? ENTITY_LINE : 0;
    EXPECT_EQ(list->head->datatype, expected);
    EXPECT_EQ(static_cast<entity*>(list->head->data)->entity_type, expected);
    kv_purge_entity_list(list);
  }
}

// A list of one vertex entity under a version before the whole extrusion, as far as its
// layer and line type: box 1, 2, 3, 4, thickness 0.5, colour 7, extrusion 0.25, 0.75.
void writeVertexFields(vstream::Writer& writer) {
  writer.writeUInt8(0);
  writer.writeInt16(1);
  writer.writeInt16(ENTITY_VERTEX);
  for (double value : {1.0, 2.0, 3.0, 4.0, 0.5}) writer.writeDouble(value);
  writer.writeInt16(7);
  for (double value : {0.25, 0.75}) writer.writeDouble(value);
}

// The rest of that vertex after its layer and line type: its point (6, 7, 8) and three
// figures more, then the list's end.
void writeVertexPoint(vstream::Writer& writer) {
  for (double value : {6.0, 7.0, 8.0, 0.0, 0.0, 0.1}) writer.writeDouble(value);
  writer.writeInt16(0);
}

// The entities of a page are read with its drawing's defaults, taken once for the page:
// an entity read after the current drawing changed takes the new drawing's, every value
// the stream does not give (here not even its layer and line type) as a new entity of
// that drawing holds it.
TEST_F(SketchFileTest, ReadEntitiesTakeTheDefaultsOfTheDrawingTheyAreReadInto) {
  vorn::TSketchPage* other = addPage();
  vorn::CurrentPageScope::MakeRecordsCurrent(*other);
  header& settings = *other->DataArea->header;
  std::strcpy(settings.layer, "WALLS");
  std::strcpy(settings.ltype, "DASHED");
  settings.color = 5;
  settings.tilemode = 0;
  settings.pucsxdir = {0, 0, 1};
  settings.pucsydir = {0, 1, 0};
  settings.elevation = 2.5;
  settings.thickness = 4;
  settings.ltscale = 3;
  settings.penwidth = 2;
  // A vertex under a version before the whole extrusion, with layer and line type codes
  // that name nothing: they keep the drawing's.
  vstream::MemoryStream stream;
  vstream::Writer writer(stream);
  writeVertexFields(writer);
  writer.writeUInt8(9);
  writer.writeUInt8(9);
  writeVertexPoint(writer);
  const vorn::EntityStreamRules rules(1, 23, true);
  for (vorn::TSketchPage* into : {page, other, page}) {
    vorn::CurrentPageScope::MakeRecordsCurrent(*into);
    stream.seek(0);
    vstream::Reader reader(stream);
    list_hdr* list = vorn::ReadEntityList(reader, rules, nullptr, vorn::ListContent::Entities);
    ASSERT_EQ(ll_get_list_count(list), 1);
    const entity& read = *static_cast<entity*>(list->head->data);
    std::unique_ptr<entity, decltype(&kv_purge_entity)> made(
        kv_create_default_entity(into->DataArea), &kv_purge_entity);
    EXPECT_STREQ(read.layer, made->layer);
    EXPECT_STREQ(read.line_style, made->line_style);
    EXPECT_EQ(read.space, made->space);
    EXPECT_EQ(read.coordsys.z, made->coordsys.z);
    EXPECT_EQ(read.elevation, made->elevation);
    EXPECT_EQ(read.lscale, made->lscale);
    EXPECT_EQ(read.penwidth, made->penwidth);
    EXPECT_EQ(read.reserved, made->reserved);
    EXPECT_EQ(read.fillstyle, made->fillstyle);
    EXPECT_EQ(read.flag, made->flag);
    EXPECT_EQ(read.visible, made->visible);
    EXPECT_EQ(read.places, nullptr);
    EXPECT_EQ(read.extdata, nullptr);
    for (list_hdr* drawingList : read.drawing_list) {
      ASSERT_NE(drawingList, nullptr);
      EXPECT_EQ(drawingList->count, 0);
    }
    // What the stream gives.
    EXPECT_EQ(read.color, 7);
    EXPECT_EQ(read.thickness, 0.5);
    EXPECT_EQ(read.coordsys.x, 0.25);
    EXPECT_EQ(read.bdry[3], 3.0);
    EXPECT_EQ(static_cast<const vertex_ent*>(read.geometry)->pnt.x, 6.0);
    kv_purge_entity_list(list);
  }
}

// A stored layer or line type name keeps at most the characters its field holds before
// the terminator; a longer one is read past whole, up to the longest a length byte gives.
TEST_F(SketchFileTest, ANamedLayerAndLineTypeKeepWhatTheirFieldsHold) {
  vorn::CurrentPageScope::MakeRecordsCurrent(*page);
  for (const std::size_t length : std::vector<std::size_t>{0, 1, 30, 31, 32, 33, 255}) {
    SCOPED_TRACE(length);
    const std::string layer(length, 'L'), lineType(length, 'T');
    vstream::MemoryStream stream;
    vstream::Writer writer(stream);
    writeVertexFields(writer);
    for (const std::string& name : {layer, lineType}) {
      writer.writeUInt8(0);
      writer.writeUInt8(static_cast<std::uint8_t>(name.size()));
      writer.writeBytes({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
    }
    writeVertexPoint(writer);
    stream.seek(0);
    vstream::Reader reader(stream);
    list_hdr* list = vorn::ReadEntityList(reader, vorn::EntityStreamRules(1, 23, true), nullptr,
                                          vorn::ListContent::Entities);
    ASSERT_EQ(ll_get_list_count(list), 1);
    const entity& read = *static_cast<entity*>(list->head->data);
    EXPECT_EQ(std::string(read.layer, strnlen(read.layer, sizeof read.layer)), layer.substr(0, 31));
    EXPECT_EQ(std::string(read.line_style, strnlen(read.line_style, sizeof read.line_style)),
              lineType.substr(0, 31));
    EXPECT_EQ(static_cast<const vertex_ent*>(read.geometry)->pnt.x, 6.0);
    EXPECT_EQ(stream.position(), stream.size());
    kv_purge_entity_list(list);
  }
}

// An area's name keeps at most its 20 characters, however many bytes they take.
TEST_F(SketchFileTest, ALoadedAreaNameKeepsAtMostItsCharacters) {
  const std::string e = "\u00e9";
  auto repeated = [](const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
  };
  struct Case {
    std::string saved, loaded;
  };
  const Case cases[] = {{"First Floor", "First Floor"},
                        {std::string(20, 'a'), std::string(20, 'a')},
                        {std::string(21, 'a'), std::string(20, 'a')},
                        {repeated(e, 10), repeated(e, 10)},
                        {repeated(e, 12), repeated(e, 12)},
                        {"\u20ac" + std::string(19, 'a'), "\u20ac" + std::string(19, 'a')},
                        {repeated(e, 21), repeated(e, 20)}};
  for (const Case& c : cases) square(0, 0)->AreaName = c.saved;
  ASSERT_EQ(vorn::Load40File(instance(), save().string()), vorn::kLoadSucceeded);
  sketch = held();
  const std::vector<TDrawableArea*> areas = held()->Pages()[0]->AreaList.Areas();
  ASSERT_EQ(areas.size(), std::size(cases));
  for (std::size_t i = 0; i < areas.size(); ++i)
    EXPECT_EQ(areas[i]->AreaName, cases[i].loaded) << i;
}

// Each page read drops its polylines left without vertices, the first page as the last.
TEST_F(SketchFileTest, EveryLoadedPageDropsItsEmptyPolylines) {
  buildSketch();
  for (TSketchPage* onPage : sketch->Pages()) {
    vorn::CurrentPageScope::MakeCurrent(onPage);
    entity* empty = kv_create_default_entity(vorn::CurrentDataArea());
    polyline_ent* geometry = kv_create_polyline_ent();
    geometry->vertices = ll_create_list();
    kv_set_entity_geometry(empty, ENTITY_POLYLINE, geometry);
    kv_update_entity_list(vorn::CurrentDataArea(), 0, empty);
  }
  ASSERT_EQ(vorn::Load40File(instance(), save().string()), vorn::kLoadSucceeded);
  sketch = held();
  const std::vector<TSketchPage*> pages = held()->Pages();
  ASSERT_EQ(pages.size(), 2u);
  for (TSketchPage* loaded : pages) {
    int polylines = 0;
    for (list_item* item : vorn::ListItems(loaded->DataArea->entities)) {
      const auto* record = static_cast<const entity*>(item->data);
      if (record->entity_type != ENTITY_POLYLINE) continue;
      ++polylines;
      EXPECT_GT(ll_get_list_count(static_cast<const polyline_ent*>(record->geometry)->vertices), 0);
    }
    EXPECT_EQ(polylines, static_cast<int>(loaded->AreaList.Areas().size()));
  }
}

TEST_F(SketchFileTest, AFailedSaveLeavesTheOldFile) {
  buildSketch();
  const std::filesystem::path path = save();
  const std::vector<std::uint8_t> old = readBytes(path);
  instance().Block->ChangeCount = 4;
  entity* outline = sketch->Pages()[1]->AreaList.Areas()[0]->Outline;
  outline->color = 40000;  // beyond the stream's 16-bit colour
  save();
  outline->color = 0;
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].caption, "Save40File");
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, "Range check error");
  EXPECT_EQ(readBytes(path), old);
  EXPECT_EQ(instance().Block->ChangeCount, 4);
  save("missing/plan.vn2");
  EXPECT_EQ(win::recordedMessageBoxes().size(), 2u);
  EXPECT_EQ(readBytes(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  EXPECT_EQ(instance().Block->ChangeCount, 4);
}

TEST_F(SketchFileTest, ALabelOrFillInFirstPlaceKeepsItsLink) {
  entity* line = kv_create_default_entity(vorn::CurrentDataArea());
  kv_set_entity_geometry(line, ENTITY_LINE, kv_create_line_ent());
  kv_update_entity_list(vorn::CurrentDataArea(), 0, line);
  TDrawableArea* area = square(0, 0);
  area->AuxEntity = static_cast<entity*>(page->DataArea->entities->head->data);
  area->NameLabel = addText(page, "Living");
  addText(page, "12'", true);
  area->SetFill(9001, 1, 1);
  const std::filesystem::path path = save();
  ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
  sketch = held();
  TDrawableArea* loaded = held()->Pages()[0]->AreaList.Areas()[0];
  EXPECT_EQ(textOf(loaded->NameLabel), "Living");
  ASSERT_NE(loaded->FillEntity, nullptr);
  EXPECT_EQ(loaded->FillEntity->entity_type, ENTITY_INSERT);
  ASSERT_NE(loaded->AuxEntity, nullptr);
  EXPECT_EQ(loaded->AuxEntity->entity_type, ENTITY_LINE);
  EXPECT_EQ(loaded->Outline->entity_type, ENTITY_POLYLINE);
}

// A damaged file may name one text from two links; the sketch then holds it once, as the
// first link's (the vertices are read before the areas), and frees it once.
class SharedLabelTest : public SketchFileTest {
 protected:
  // Saves the sketch of buildSketch while a second link points at a text another link
  // holds (`share`, undone by `unshare`, so that the sketch in memory holds each label
  // once), opens the file, and gives the labels of the loaded house's name, the
  // garage's name and size and the garage's first side.
  std::vector<std::string> reopenWithSharedLabel(const std::function<void()>& share,
                                                 const std::function<void()>& unshare) {
    share();
    const std::filesystem::path path = save();
    unshare();
    EXPECT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
    sketch = held();
    TSketchPage* loaded = held()->Pages()[1];
    const std::vector<TDrawableArea*> areas = loaded->AreaList.Areas();
    EXPECT_EQ(areas.size(), 3u);
    entity* vertex = static_cast<entity*>(vertices(areas[1])->head->data);
    const std::vector<TStListNode*> labels = {areas[0]->NameLabel, areas[1]->NameLabel,
                                              areas[1]->SizeLabel,
                                              loaded->TextList.VertexLabel(vertex)};
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        if (labels[i]) {
          EXPECT_NE(labels[i], labels[j]) << i << " and " << j;
        }
      }
      texts.push_back(textOf(labels[i]));
    }
    return texts;
  }
};

TEST_F(SharedLabelTest, TwoAreasNamingOneLabel) {
  buildSketch();
  TDrawableArea* house = sketch->Pages()[1]->AreaList.Areas()[0];
  TDrawableArea* garage = sketch->Pages()[1]->AreaList.Areas()[1];
  EXPECT_EQ(reopenWithSharedLabel([&] { house->NameLabel = garage->NameLabel; },
                                  [&] { house->NameLabel = nullptr; }),
            (std::vector<std::string>{"Garage", "(none)", "100 sf", "10'"}));
}

TEST_F(SharedLabelTest, AVertexNamingAnAreasLabel) {
  buildSketch();
  TSketchPage* second = sketch->Pages()[1];
  TDrawableArea* garage = second->AreaList.Areas()[1];
  entity* vertex = static_cast<entity*>(vertices(garage)->head->data);
  TStListNode* sideLabel = second->TextList.VertexLabel(vertex);
  EXPECT_EQ(
      reopenWithSharedLabel([&] { second->TextList.SetVertexLabel(vertex, garage->SizeLabel); },
                            [&] { second->TextList.SetVertexLabel(vertex, sideLabel); }),
      (std::vector<std::string>{"(none)", "Garage", "(none)", "100 sf"}));
}

// No sketch file holds a figure that is not a finite number: an area's, a page's, or any
// of an entity's, the extrusion of an outline, a corner of it and a bulge among them. A file
// that holds one, made here by putting the figure in place of a marker the program wrote,
// is refused and the open sketch stays. A sketch that holds one is refused before anything
// is written, naming what holds it, and the older file stays.
TEST_F(SketchFileTest, AFigureThatIsNoNumberIsRefusedByTheReaderAndTheWriter) {
  buildSketch();
  const std::filesystem::path path = save();
  const std::vector<std::uint8_t> older = readBytes(path);
  TSketchPage* second = sketch->Pages()[1];
  TDrawableArea* garage = second->AreaList.Areas()[1];
  garage->AreaName = "Garage";
  entity* outline = garage->Outline;
  auto* corner =
      static_cast<vertex_ent*>(static_cast<entity*>(vertices(garage)->head->data)->geometry);
  const std::string area = "the area \"Garage\"", entity = "an entity on layer \"0\"";
  auto* title = kv_create_text_ent();
  const pnt_3d at{1, 2, 0};
  kv_set_text_ent(&at, 1, "Plan", 0, 1, 0, "STANDARD", 0, 2, 0, &at, title);
  auto* engineText = kv_create_default_entity(second->DataArea);
  kv_set_entity_geometry(engineText, ENTITY_TEXT, title);
  kv_update_entity_list(second->DataArea, 0, engineText);
  const std::string text = "the text \"Plan\" on layer \"0\"";
  // Each figure is set through its field, so that an area's fields see their change.
  const auto field = [](auto& figure) {
    return std::function<double(double)>([&figure](double value) {
      const double kept = figure;
      figure = value;
      return kept;
    });
  };
  const struct {
    const char* name;
    std::function<double(double)> exchange;
    std::string holder;
  } figures[] = {{"multiplier", field(garage->Multiplier), area},
                 {"size", field(garage->SqFt), area},
                 {"perimeter", field(garage->Perimeter), area},
                 {"wall height", field(garage->AvgWallHeight), area},
                 {"wall area", field(garage->WallArea), area},
                 {"page width", field(second->PageWidth), "the print scale or size of a page"},
                 {"page height", field(second->PageHeight), "the print scale or size of a page"},
                 {"extrusion", field(outline->coordsys.x), entity},
                 {"thickness", field(outline->thickness), entity},
                 {"corner", field(corner->pnt.y), entity},
                 {"bulge", field(corner->bulge), entity},
                 {"text height", field(title->height), text},
                 {"text alignment", field(title->alignpnt.x), text}};
  ASSERT_STREQ(outline->layer, "0");
  constexpr double kMarker = 1234.5678125;
  const auto markerBytes = std::bit_cast<std::array<std::uint8_t, 8>>(kMarker);
  for (const auto& [name, exchange, holder] : figures) {
    for (double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(value));
      const double kept = exchange(kMarker);
      vstream::MemoryStream content;
      vorn::SaveSketchToStream(instance(), content);
      std::vector<std::uint8_t> bytes = content.bytes();
      const auto at =
          std::search(bytes.begin(), bytes.end(), markerBytes.begin(), markerBytes.end());
      ASSERT_NE(at, bytes.end());
      ASSERT_EQ(std::search(at + 1, bytes.end(), markerBytes.begin(), markerBytes.end()),
                bytes.end());
      const auto valueBytes = std::bit_cast<std::array<std::uint8_t, 8>>(value);
      std::copy(valueBytes.begin(), valueBytes.end(), at);
      const std::filesystem::path damaged = folder / "damaged.vn2";
      writeBytes(damaged, vorn::DeflateRaw(bytes));
      vorn::TSketchFile* before = held();
      EXPECT_THROW(vorn::Load40File(instance(), damaged.string()), vorn::EInvalidFile);
      EXPECT_EQ(held(), before);

      exchange(value);
      win::clearRecordedMessageBoxes();
      instance().Block->ChangeCount = 3;
      save();
      exchange(kept);
      ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
      EXPECT_EQ(win::recordedMessageBoxes()[0].caption, "Save40File");
      EXPECT_EQ(win::recordedMessageBoxes()[0].text,
                "The sketch cannot be saved: " + holder +
                    " holds a figure that is not a number, which a sketch file cannot hold.");
      EXPECT_EQ(readBytes(path), older);
      EXPECT_EQ(instance().Block->ChangeCount, 3);
    }
  }
}

// Each vertex of a polyline as x, y, bulge, start width and end width, to nine
// places: the engine keeps the bulge of a compact vertex as an angle.
using Polyline = std::vector<std::array<double, 5>>;
using Polylines = std::vector<Polyline>;

// Of every polyline of the list.
Polylines polylineVertices(const list_hdr* list) {
  Polylines polylines;
  for (list_item* item : vorn::ListItems(list)) {
    const auto* record = static_cast<const entity*>(item->data);
    if (record->entity_type != ENTITY_POLYLINE) continue;
    polylines.emplace_back();
    for (list_item* vertex :
         vorn::ListItems(static_cast<const polyline_ent*>(record->geometry)->vertices)) {
      EXPECT_EQ(vertex->datatype, ENTITY_VERTEX);
      const auto& v =
          *static_cast<const vertex_ent*>(static_cast<const entity*>(vertex->data)->geometry);
      std::array<double, 5> values{v.pnt.x, v.pnt.y, v.bulge, v.start_width, v.end_width};
      for (double& value : values) value = std::round(value * 1e9) / 1e9;
      polylines.back().push_back(values);
    }
  }
  return polylines;
}

// The DXF reader keeps the vertices of an LWPOLYLINE as a point array, or as compact
// vertex records when it has bulges or widths; the page takes them as VERTEX entities,
// rescaled from the drawing's unit to the sketch's (a twelfth).
TEST_F(SketchFileTest, ImportedPolylinesKeepTheirVerticesThroughASave) {
  const std::filesystem::path dxf = folder / "rooms.dxf";
  std::ofstream(dxf)
      << "0\nSECTION\n2\nENTITIES\n"
         "0\nLWPOLYLINE\n8\nWALLS\n90\n3\n10\n0\n20\n0\n10\n120\n20\n0\n10\n120\n20\n60\n"
         "0\nLWPOLYLINE\n90\n2\n10\n240\n20\n0\n42\n0.5\n10\n360\n20\n0\n"
         "0\nLWPOLYLINE\n90\n2\n10\n480\n20\n0\n40\n3\n41\n9\n10\n600\n20\n0\n"
         "0\nENDSEC\n0\nEOF\n";
  ASSERT_EQ(vorn::ImportDxfFile(dxf.string(), page->DataArea), 0);
  const Polylines expected{{{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 5, 0, 0, 0}},
                           {{20, 0, 0.5, 0, 0}, {30, 0, 0, 0, 0}},
                           {{40, 0, 0, 0.25, 0.75}, {50, 0, 0, 0, 0}}};
  EXPECT_EQ(polylineVertices(page->DataArea->entities), expected);
  const std::filesystem::path path = save();
  ASSERT_TRUE(win::recordedMessageBoxes().empty()) << win::recordedMessageBoxes().front().text;
  ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
  sketch = held();
  EXPECT_EQ(polylineVertices(held()->Pages()[0]->DataArea->entities), expected);
}

// Layers and blocks whose names are alike in their first 31 characters come to the page as
// records of their own, told once, and stay apart through a save: each insert draws its own
// block on its own layer, and the layer switched off stays the one off.
TEST_F(SketchFileTest, ImportedNamesAlikeIn31CharactersStayApartThroughASave) {
  const std::string alike = "Ground_Floor|North_Elevation_Wa";
  const std::string outer = alike + "lls_Outer", inner = alike + "lls_Inner";
  const std::filesystem::path dxf = folder / "bound.dxf";
  std::ofstream(dxf) << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
                     << "0\nLAYER\n2\n"
                     << outer << "\n70\n0\n62\n1\n6\nCONTINUOUS\n"
                     << "0\nLAYER\n2\n"
                     << inner << "\n70\n0\n62\n-2\n6\nCONTINUOUS\n"
                     << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n"
                     << "0\nBLOCK\n8\n0\n2\n"
                     << outer << "\n70\n0\n10\n0\n20\n0\n"
                     << "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n12\n21\n0\n0\nENDBLK\n"
                     << "0\nBLOCK\n8\n0\n2\n"
                     << inner << "\n70\n0\n10\n0\n20\n0\n"
                     << "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n12\n0\nENDBLK\n0\nENDSEC\n"
                     << "0\nSECTION\n2\nENTITIES\n"
                     << "0\nINSERT\n8\n"
                     << outer << "\n2\n"
                     << outer << "\n10\n0\n20\n0\n"
                     << "0\nINSERT\n8\n"
                     << inner << "\n2\n"
                     << inner << "\n10\n24\n20\n0\n"
                     << "0\nENDSEC\n0\nEOF\n";
  const ScopedEnvironment link{"KVLINK", VORN_SOURCE_DIR "/data"};
  vorn::ImportDxfDrawing(*page, dxf.string());
  const auto told = win::recordedMessageBoxes();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].text.starts_with("LONGNAMES")) << told[0].text;
  win::clearRecordedMessageBoxes();
  // Each insert: its layer's name and whether that layer is on, and its block's one entity.
  using Inserts = std::vector<std::tuple<std::string, bool, std::int32_t>>;
  const auto inserts = [](const data_area* area) {
    Inserts found;
    for (const list_item* item : vorn::ListItems(area->entities)) {
      const auto* e = static_cast<const entity*>(item->data);
      if (e->entity_type != ENTITY_INSERT) continue;
      const auto* insert = static_cast<const insert_ent*>(e->geometry);
      const layer_tbl* layer = nullptr;
      for (const list_item* l : vorn::ListItems(area->layer_list))
        if (std::strcmp(static_cast<const layer_tbl*>(l->data)->name, e->layer) == 0)
          layer = static_cast<const layer_tbl*>(l->data);
      const block_ent* block = nullptr;
      for (const list_item* b : vorn::ListItems(area->blocks))
        if (std::strcmp(static_cast<const block_ent*>(b->data)->name, insert->name) == 0)
          block = static_cast<const block_ent*>(b->data);
      found.emplace_back(
          e->layer, layer && kv_layer_on(layer) == 1,
          block && block->entities && block->entities->head ? block->entities->head->datatype : 0);
    }
    return found;
  };
  const Inserts imported = inserts(page->DataArea);
  ASSERT_EQ(imported.size(), 2u);
  EXPECT_NE(std::get<0>(imported[0]), std::get<0>(imported[1]));
  EXPECT_EQ(imported, (Inserts{{std::get<0>(imported[0]), true, ENTITY_LINE},
                               {std::get<0>(imported[1]), false, ENTITY_CIRCLE}}));
  const std::filesystem::path path = save();
  ASSERT_TRUE(win::recordedMessageBoxes().empty()) << win::recordedMessageBoxes().front().text;
  ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
  sketch = held();
  EXPECT_EQ(inserts(held()->Pages()[0]->DataArea), imported);
}

// However the polyline came to the page, it is written and read back as VERTEX
// entities: in a sketch file, and from an icon file inserted as a block or opened on a page.
TEST_F(SketchFileTest, APointArrayPolylineIsSavedAsASketchAndAsAnIcon) {
  const pnt_3d points[] = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}};
  kv_update_entity_list(vorn::CurrentDataArea(), 0,
                        kv_construct_pvertex(vorn::CurrentDataArea(), 0, points, 3));
  const Polylines expected{{{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 5, 0, 0, 0}}};
  const std::filesystem::path icon = folder / "cloud.vni";
  ASSERT_TRUE(vorn::WriteNativeDrawing(icon.string(), page->ScreenContext, false));

  const std::filesystem::path path = save();
  ASSERT_TRUE(win::recordedMessageBoxes().empty()) << win::recordedMessageBoxes().front().text;
  ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
  sketch = held();
  TSketchPage* loaded = held()->Pages()[0];
  EXPECT_EQ(polylineVertices(loaded->DataArea->entities), expected);

  block_ent* block = nullptr;
  vorn::Extents extents{};
  ASSERT_EQ(vorn::InsertIconFileAsBlock(icon.string(), block, extents, loaded->DataArea), 0);
  EXPECT_EQ(extents, (vorn::Extents{0, 0, 0, 10, 5, 0}));
  // Centred on the origin, as an icon saved without anchor is.
  EXPECT_EQ(polylineVertices(block->entities),
            (Polylines{{{-5, -2.5, 0, 0, 0}, {5, -2.5, 0, 0, 0}, {5, 2.5, 0, 0, 0}}}));

  TSketchPage* opened = addPage();
  vorn::CurrentPageScope::MakeCurrent(opened);
  ASSERT_EQ(vorn::ReadNativeDrawing(icon.string(), opened->ScreenContext, opened->DataArea, state),
            KVSTORE_READ);
  EXPECT_EQ(polylineVertices(opened->DataArea->entities), expected);
  HDC dc = GetDC(widget->hwnd());
  vorn::BeginDrawPass(opened->ScreenContext, dc);
  vorn::DrawPageOnScreen(*opened);
  vorn::EndDrawPass(opened->ScreenContext);
  ReleaseDC(widget->hwnd(), dc);
}

// Lists of more items than a 16-bit count holds, a page's and one inside a block, are
// written in the version whose counts are 32-bit and read back whole.
TEST_F(SketchFileTest, ListsOfMoreThan32767ItemsAreSavedAndReadBackWhole) {
  constexpr int kItems = 32768;
  const auto line = [] {
    entity* record = kv_create_default_entity(vorn::CurrentDataArea());
    auto* geometry = kv_create_line_ent();
    geometry->end = {1, 0, 0};
    kv_set_entity_geometry(record, ENTITY_LINE, geometry);
    return record;
  };
  block_ent* block = kv_create_block_ent();
  std::strcpy(block->name, "MANY");
  block->entities = ll_create_list();
  kv_update_block_list(vorn::CurrentDataArea(), 0, block);
  auto* insert = kv_create_insert_ent();
  std::strcpy(insert->name, "MANY");
  entity* record = kv_create_default_entity(vorn::CurrentDataArea());
  kv_set_entity_geometry(record, ENTITY_INSERT, insert);
  kv_update_entity_list(vorn::CurrentDataArea(), 0, record);
  for (int i = 0; i < kItems; ++i) {
    ll_add_list_item(block->entities, LL_TAIL, line(), ENTITY_LINE);
    kv_update_entity_list(vorn::CurrentDataArea(), 0, line());
  }
  const std::filesystem::path path = save();
  ASSERT_TRUE(win::recordedMessageBoxes().empty()) << win::recordedMessageBoxes().front().text;
  ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
  sketch = held();
  EXPECT_EQ(instance().Block->Header->FileVersion, vorn::VersionOf(vorn::FormatChange::WideCounts));
  const data_area* read = held()->Pages()[0]->DataArea;
  EXPECT_EQ(ll_get_list_count(read->entities), kItems + 1);
  const block_ent* readBlock = vorn::FindBlockByName(read, "MANY");
  ASSERT_NE(readBlock, nullptr);
  EXPECT_EQ(ll_get_list_count(readBlock->entities), kItems);
}

// An area drawn after 65,536 entities of its page cannot be bound to them by the file's
// 16-bit positions: the save is refused with the limit and by how much it is passed, and
// one entity fewer saves.
TEST_F(SketchFileTest, AnAreaBeyondTheEntitiesAFileBindsFailsTheSaveWithTheLimit) {
  constexpr int kLines = 65536;
  for (int i = 0; i < kLines; ++i) {
    entity* line = kv_create_default_entity(vorn::CurrentDataArea());
    kv_set_entity_geometry(line, ENTITY_LINE, kv_create_line_ent());
    kv_update_entity_list(vorn::CurrentDataArea(), 0, line);
  }
  square(0, 0)->AreaName = "Porch";
  EXPECT_FALSE(std::filesystem::exists(save()));
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text,
            "The sketch cannot be saved: a sketch file binds an area to the first 65536 entities "
            "of its page, and the area \"Porch\" is entity 65537, 1 past them.");
  win::clearRecordedMessageBoxes();
  kv_update_entity_list(vorn::CurrentDataArea(), 2,
                        static_cast<entity*>(vorn::CurrentDataArea()->entities->head->data));
  const std::filesystem::path path = save("fewer.vn2");
  ASSERT_TRUE(win::recordedMessageBoxes().empty()) << win::recordedMessageBoxes().front().text;
  ASSERT_EQ(vorn::Load40File(instance(), path.string()), vorn::kLoadSucceeded);
  sketch = held();
  ASSERT_EQ(held()->Pages()[0]->AreaList.Count, 1);
  EXPECT_EQ(held()->Pages()[0]->AreaList.Areas()[0]->AreaName, "Porch");
  EXPECT_NEAR(held()->Pages()[0]->AreaList.Areas()[0]->SqFt, 100, 1e-9);
}

}  // namespace
