// Streams that no program writes: nested without end, lists holding items of the
// wrong kind, values outside their range, more pages than a sketch may have. Each is
// refused as a whole (EInvalidFile) and the open sketch stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>

#include "app/model/icon_files.h"
#include "app/model/program_state.h"
#include "app/model/storage/tests/sketch_file_fixture.h"
#include "app/model/tests/allocated_bytes.h"
#include "app/model/sketch_store.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Engine lists written item by item, the way a damaged file may hold them.
class ListWriter {
 public:
  ListWriter() : writer_(stream_) {}

  const Bytes& bytes() const { return stream_.bytes(); }

  ListWriter& list(std::int16_t count) {
    writer_.writeUInt8(0);
    writer_.writeInt16(count);
    return *this;
  }
  ListWriter& noList() {
    writer_.writeUInt8(1);
    return *this;
  }
  // The item type and the fields every entity record starts with: box, thickness,
  // colour, extrusion, layer and line type.
  ListWriter& entity(std::int16_t type) {
    writer_.writeInt16(type);
    for (double value : {0.0, 0.0, 0.0, 0.0, 0.0}) writer_.writeDouble(value);
    writer_.writeInt16(0);
    writer_.writeDouble(0);
    writer_.writeDouble(0);
    writer_.writeUInt8(255);
    writer_.writeUInt8(255);
    return *this;
  }
  // The text link that ends every entity record.
  ListWriter& end() {
    writer_.writeInt16(0);
    return *this;
  }
  ListWriter& vertex(double x, double y) {
    entity(ENTITY_VERTEX);
    for (double value : {x, y, 0.0, 0.0, 0.0, 0.0}) writer_.writeDouble(value);
    return end();
  }
  ListWriter& circle() {
    entity(ENTITY_CIRCLE);
    for (double value : {5.0, 5.0, 2.0}) writer_.writeDouble(value);
    return end();
  }
  ListWriter& line() {
    entity(ENTITY_LINE);
    for (double value : {0.0, 0.0, 4.0, 4.0}) writer_.writeDouble(value);
    return end();
  }
  // A record without geometry in the stream.
  ListWriter& attribute() { return entity(ENTITY_ATTRIB).end(); }
  // Records made before, given again as they are: a list of a million records costs
  // one copy of its bytes instead of a million records written field by field.
  ListWriter& repeated(const Bytes& records, int times) {
    for (int i = 0; i < times; ++i) writer_.writeBytes(records);
    return *this;
  }
  // Up to its vertex list.
  ListWriter& polyline(std::int16_t flags = 0) {
    entity(ENTITY_POLYLINE);
    writer_.writeInt16(flags);
    writer_.writeDouble(0);
    writer_.writeDouble(0);
    return *this;
  }
  // Up to its attribute list.
  ListWriter& insert() {
    entity(ENTITY_INSERT);
    writer_.writeUInt8(5);
    writer_.writeBytes({reinterpret_cast<const std::uint8_t*>("CHAIR"), 5});
    for (double value : {0.0, 0.0, 1.0, 1.0, 0.0}) writer_.writeDouble(value);
    return *this;
  }

 private:
  vstream::MemoryStream stream_;
  vstream::Writer writer_;
};

// Polylines each holding the next in its vertex list.
Bytes nestedPolylines(int depth) {
  ListWriter lists;
  for (int i = 0; i < depth; ++i) lists.list(1).polyline();
  lists.noList();
  for (int i = 0; i < depth; ++i) lists.end();
  return lists.bytes();
}

class DamagedStreams : public SketchFileTest {
 protected:
  void SetUp() override {
    SketchFileTest::SetUp();
    // The open sketch's one empty page, and a second one, give an empty page's record.
    const Bytes one = stream();
    addPage();
    const Bytes two = stream();
    const std::size_t pageSize = two.size() - one.size();
    const std::size_t pagesStart = one.size() - 1 - pageSize;
    head.assign(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(pagesStart));
    emptyPage.assign(one.begin() + static_cast<std::ptrdiff_t>(pagesStart), one.end() - 1);
  }
  void TearDown() override {
    state.ImportingSketch = false;
    SketchFileTest::TearDown();
  }

  Bytes stream() {
    vstream::MemoryStream content;
    vorn::SaveSketchToStream(instance(), content);
    return content.bytes();
  }

  // A sketch of empty pages; the first page's engine entities are those given, when given.
  Bytes sketchOf(int pages, const Bytes& entities = {}) const {
    std::vector<Bytes> lists(static_cast<std::size_t>(pages));
    if (pages > 0) lists.front() = entities;
    return sketchOf(lists);
  }

  // A sketch of a page for each entity list; an empty one leaves its page empty.
  Bytes sketchOf(const std::vector<Bytes>& entityLists) const {
    // An empty page ends with its entity list and its block list, three bytes each.
    constexpr std::ptrdiff_t kListSize = 3;
    Bytes bytes = head;
    for (const Bytes& entities : entityLists) {
      if (entities.empty()) {
        bytes.insert(bytes.end(), emptyPage.begin(), emptyPage.end());
        continue;
      }
      bytes.insert(bytes.end(), emptyPage.begin(), emptyPage.end() - 2 * kListSize);
      bytes.insert(bytes.end(), entities.begin(), entities.end());
      bytes.insert(bytes.end(), emptyPage.end() - kListSize, emptyPage.end());
    }
    bytes.push_back(0);
    return bytes;
  }

  // The message of the EInvalidFile that refused the stream, which left the open
  // sketch; "(loaded)" when the stream was read.
  std::string refusalOf(const Bytes& bytes) {
    const std::filesystem::path path = folder / "damaged.vn2";
    writeBytes(path, bytes);
    vorn::TSketchFile* before = held();
    try {
      vorn::Load40File(instance(), path.string());
    } catch (const vorn::EInvalidFile& error) {
      EXPECT_EQ(held(), before);
      EXPECT_EQ(state.LoadingFileType, 0);
      return error.what();
    }
    sketch = held();
    return "(loaded)";
  }

  // An older icon file of version 1: its header, the block's name and its entities.
  std::filesystem::path olderIcon(const Bytes& entities) {
    vstream::MemoryStream content;
    vstream::Writer writer(content);
    vorn::TVersionInfo header;
    header.FileType = vorn::kIconFileType;
    header.FileVersion = 1;
    header.WriteHeader(writer);
    writer.writeString("ICON");
    writer.writeBytes(entities);
    const std::filesystem::path path = folder / "older.vfi";
    writeBytes(path, content.bytes());
    return path;
  }

  Bytes head, emptyPage;
};

// The reader nests a list for each polyline's vertices and each insert's attributes;
// lists that take only vertices and only attributes bound the nesting.
TEST_F(DamagedStreams, ListsOfTheWrongItemsAreRefused) {
  struct Case {
    const char* name;
    Bytes entities;
  };
  const Case cases[] = {
      {"a circle among a closed polyline's vertices",
       ListWriter().list(1).polyline(1).list(3).vertex(0, 0).vertex(10, 0).circle().end().bytes()},
      {"an open polyline ending in a record without geometry",
       ListWriter().list(1).polyline().list(2).vertex(0, 0).attribute().end().bytes()},
      {"a line among an insert's attributes",
       ListWriter().list(1).insert().list(1).line().end().bytes()},
      {"an insert among an insert's attributes",
       ListWriter().list(1).insert().list(1).insert().noList().end().end().bytes()},
      {"polylines nested 10,000 deep", nestedPolylines(10000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refusalOf(sketchOf(1, c.entities)), "The file's drawing lists are damaged.");
  }
  // What the lists take still reads.
  ListWriter fitting;
  fitting.list(2).polyline(1).list(3).vertex(0, 0).vertex(10, 0).vertex(10, 10).end();
  fitting.insert().list(2).attribute().entity(ENTITY_ATTDEF).end().end();
  ASSERT_EQ(refusalOf(sketchOf(1, fitting.bytes())), "(loaded)");
  const list_hdr* entities = held()->Pages()[0]->DataArea->entities;
  ASSERT_EQ(ll_get_list_count(entities), 2);
  const auto* outline = static_cast<entity*>(entities->head->data);
  EXPECT_EQ(ll_get_list_count(static_cast<polyline_ent*>(outline->geometry)->vertices), 3);
}

// The older icon files share the entity lists of the sketch file.
TEST_F(DamagedStreams, AnOlderIconFileNestedWithoutEndIsRefused) {
  block_ent* block = nullptr;
  vorn::Extents extents{};
  EXPECT_EQ(vorn::LoadVfiFile(instance(), olderIcon(nestedPolylines(10000)).string(), block, true,
                              extents),
            vorn::kFileError);
  EXPECT_EQ(block, nullptr);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, "The file's drawing lists are damaged.");
}

// One block of inserts, each holding a full list of attributes, makes as many records
// as 32 full pages of a sketch and a few more.
TEST_F(DamagedStreams, AnOlderIconFileHoldsNoMoreRecordsThanASketch) {
  ListWriter insert;
  insert.insert().list(32767).repeated(ListWriter().attribute().bytes(), 32767).end();
  ListWriter inserts;
  inserts.list(32).repeated(insert.bytes(), 32);
  const std::int32_t blocks = ll_get_list_count(vorn::CurrentDataArea()->blocks);
  block_ent* block = nullptr;
  vorn::Extents extents{};
  EXPECT_EQ(
      vorn::LoadVfiFile(instance(), olderIcon(inserts.bytes()).string(), block, true, extents),
      vorn::kFileError);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(ll_get_list_count(vorn::CurrentDataArea()->blocks), blocks);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text,
            "A sketch holds at most 1048544 engine records; the file would make at least 32 more.");
}

// Vertices are read as VERTEX entities, never as a point array, whatever the stored
// flags claim: the display would take each vertex for an array.
TEST_F(DamagedStreams, APolylineNeverClaimsAPointArray) {
  ListWriter claiming;
  claiming.list(1).polyline(POLYLINE_POINT_ARRAY | 1).list(2).vertex(0, 0).vertex(10, 0).end();
  ASSERT_EQ(refusalOf(sketchOf(1, claiming.bytes())), "(loaded)");
  const auto* polyline = static_cast<entity*>(held()->Pages()[0]->DataArea->entities->head->data);
  EXPECT_EQ(static_cast<polyline_ent*>(polyline->geometry)->flags, 1);
}

TEST_F(DamagedStreams, AJustificationOutsideItsNineCellsIsRefused) {
  addText(page, "Porch");
  Bytes bytes = stream();
  vstream::MemoryStream record;
  vstream::Writer writer(record);
  static_cast<const vorn::TWindowsText*>(page->TextList.Head->Data)->SaveToStream(writer);
  const auto found =
      std::search(bytes.begin(), bytes.end(), record.bytes().begin(), record.bytes().end());
  ASSERT_NE(found, bytes.end());
  // The justification byte comes before the record's last field, the angle.
  std::uint8_t& justification = *(found + static_cast<std::ptrdiff_t>(record.bytes().size()) - 9);
  ASSERT_EQ(justification, vorn::jtTopLeft);
  justification = vorn::jtBottomRight;
  EXPECT_EQ(refusalOf(bytes), "(loaded)");
  EXPECT_EQ(static_cast<const vorn::TWindowsText*>(held()->Pages()[0]->TextList.Head->Data)
                ->Justification,
            vorn::jtBottomRight);
  justification = 200;
  EXPECT_EQ(refusalOf(bytes), "Range check error");
}

// A text whose place, size or angle is no number is refused by the reader, and a sketch
// that holds one is not saved, the text named: each field of the record in turn.
TEST_F(DamagedStreams, ATextOfAFigureThatIsNoNumberIsRefused) {
  addText(page, "Porch");
  auto& text = *static_cast<vorn::TWindowsText*>(page->TextList.Head->Data);
  const Bytes bytes = stream();
  vstream::MemoryStream record;
  vstream::Writer writer(record);
  text.SaveToStream(writer);
  const auto found =
      std::search(bytes.begin(), bytes.end(), record.bytes().begin(), record.bytes().end());
  ASSERT_NE(found, bytes.end());
  const std::ptrdiff_t at = found - bytes.begin(), size = record.bytes().size();
  // From the record's end: the angle; the width and height before the justification byte;
  // the place after the content and colour.
  const struct {
    const char* field;
    std::ptrdiff_t offset;
    double* value;
  } fields[] = {{"angle", size - 8, &text.Rot_Ang},
                {"width", size - 17, &text.Width},
                {"height", size - 25, &text.Height},
                {"x", 2 + 5 + 4, &text.TextPosition.x},
                {"y", 2 + 5 + 4 + 8, &text.TextPosition.y}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.field);
    Bytes damaged = bytes;
    const double nan = std::nan("");
    std::memcpy(damaged.data() + at + f.offset, &nan, sizeof nan);
    EXPECT_EQ(refusalOf(damaged), "The file holds a figure that is not a number.");
    win::clearRecordedMessageBoxes();
    const double kept = *f.value;
    *f.value = nan;
    EXPECT_FALSE(std::filesystem::exists(save()));
    ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(win::recordedMessageBoxes()[0].text,
              "The sketch cannot be saved: the text \"Porch\" holds a figure that is not a "
              "number, which a sketch file cannot hold.");
    win::clearRecordedMessageBoxes();
    *f.value = kept;
  }
  EXPECT_EQ(refusalOf(bytes), "(loaded)");
}

// An empty page costs the engine a drawing of its own: a few bytes of a file must not
// make thousands of them.
TEST_F(DamagedStreams, NoSketchHoldsMoreThan255Pages) {
  const std::string tooMany = "A sketch has at most 255 pages; the file would make more.";
  EXPECT_EQ(refusalOf(sketchOf(256)), tooMany);
  ASSERT_EQ(refusalOf(sketchOf(255)), "(loaded)");
  EXPECT_EQ(held()->Pages().size(), 255u);
  // Pages added to the open sketch count with those it keeps: every page but empty ones.
  addText(held()->Pages()[0], "kept");
  addText(held()->Pages()[1], "kept");
  state.ImportingSketch = true;
  EXPECT_EQ(refusalOf(sketchOf(254)), tooMany);
  EXPECT_EQ(held()->Pages().size(), 255u);
  EXPECT_EQ(refusalOf(sketchOf(253)), "(loaded)");
  EXPECT_EQ(held()->Pages().size(), 255u);
  // Nor is a file written that could not be read.
  addPage();
  EXPECT_FALSE(std::filesystem::exists(save()));
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, "A sketch has at most 255 pages.");
}

// A file of a few megabytes must not make gigabytes of engine records: past what 32
// full lists hold, the read fails, and no sketch holding more is written.
TEST_F(DamagedStreams, NoSketchHoldsMoreRecordsThan32FullLists) {
  ListWriter full;
  full.list(32767).repeated(ListWriter().line().bytes(), 32767);
  const std::string over =
      "A sketch holds at most 1048544 engine records; the file would make at least 32767 more.";
  EXPECT_EQ(refusalOf(sketchOf(std::vector<Bytes>(33, full.bytes()))), over);
  // The loader says so before the file is taken for invalid.
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, over);
  win::clearRecordedMessageBoxes();
  ASSERT_EQ(refusalOf(sketchOf(std::vector<Bytes>(32, full.bytes()))), "(loaded)");
  // One more record on a page of its own.
  addPage();
  entity* line = kv_create_default_entity(vorn::CurrentDataArea());
  kv_set_entity_geometry(line, ENTITY_LINE, kv_create_line_ent());
  kv_update_entity_list(vorn::CurrentDataArea(), 0, line);
  EXPECT_FALSE(std::filesystem::exists(save()));
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text,
            "A sketch holds at most 1048544 engine records; this one holds 1 more.");
}

// A page gets its engine drawing when it is first drawn, edited or saved: the pages of
// a file that holds nothing on them cost little more than their records.
TEST_F(DamagedStreams, EmptyPagesReadCheaply) {
  const Bytes one = sketchOf(1), full = sketchOf(255);
  ASSERT_EQ(refusalOf(one), "(loaded)");
  const std::size_t onePage = AllocatedBytes();
  ASSERT_EQ(refusalOf(full), "(loaded)");
  const std::size_t perPage = (AllocatedBytes() - onePage) / 254;
  EXPECT_LT(perPage, 8u * 1024) << "bytes per empty page";
  // The first page is current, so it has its drawing; the others wait, and are written
  // as the empty drawings they were read from.
  const std::vector<vorn::TSketchPage*> pages = held()->Pages();
  EXPECT_TRUE(pages.front()->HasDrawing());
  EXPECT_FALSE(pages.back()->HasDrawing());
  instance().Block->Header = std::make_unique<vorn::TVersionInfo>();
  EXPECT_EQ(stream(), full);
  EXPECT_FALSE(pages.back()->HasDrawing());
}

}  // namespace
