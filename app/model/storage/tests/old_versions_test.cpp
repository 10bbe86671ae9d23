// Files of every older version, laid out from the format's tables, load with the
// rules of their version.

#include <gtest/gtest.h>

#include <utime.h>

#include <ctime>
#include <map>
#include <string>
#include <tuple>

#include "app/model/drawable_text.h"
#include "app/model/entity_stream.h"
#include "app/model/entity_tables.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/raw_deflate.h"
#include "app/model/settings.h"
#include "app/model/storage/tests/old_sketch_stream.h"
#include "app/model/storage/tests/sketch_file_fixture.h"
#include "app/model/sketch_store.h"

namespace {

using old_sketch::Item;
using vorn::TDrawableArea;
using vorn::TSketchPage;
using vorn::TStListNode;
using vorn::TWindowsDimension;
using vorn::TWindowsText;

enum class Storage { Deflated, Stored };

// Local noon of the day.
std::time_t dayOf(int year, int month, int day) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

Item line(double x, double y, double x2, double y2) {
  Item item;
  item.type = old_sketch::kLine;
  item.x = x, item.y = y, item.x2 = x2, item.y2 = y2;
  return item;
}

old_sketch::Text storedText(const std::string& content, std::uint8_t itemKind = 1,
                            std::uint8_t dimensionKind = 0) {
  old_sketch::Text item;
  item.content = content;
  item.itemKind = itemKind;
  item.dimensionKind = dimensionKind;
  return item;
}

// One page with a field for every rule of the format: three areas (the first filled,
// with a third entity, two labels and a vertex label; the third subtracting from the
// second), four texts, a block entry and a fill block.
old_sketch::Sketch everyField(std::uint8_t version) {
  old_sketch::Sketch sketch;
  sketch.version = version;
  sketch.subject[0] = "F-17";
  sketch.subject[1] = "Ann Lee";
  sketch.comments = {"Seen from the street"};
  sketch.commentTable = {"Fair", "Good"};
  sketch.formId = 7;
  sketch.measurement = 2;
  sketch.staticSketch = 1;
  sketch.nextAreaSerial = 9;
  old_sketch::Page page;
  page.filters = {1, 2, 3, 4};
  page.texts = {storedText("Living room"), storedText("Kitchen"), storedText("240 sf"),
                storedText("12'", 2, 3)};
  old_sketch::Area house;
  house.description = "Main house";
  house.fillPattern = 3;
  house.fillColor = 0xFF;
  house.fill = 1;
  house.aux = 2;
  house.nameLabel = 1;
  house.sizeLabel = 2;
  house.serial = 4;
  house.associations = {storedText("Note")};
  old_sketch::Area garage;
  garage.code = "GAR";
  garage.codeNumber = 23;
  garage.outline = 3;
  old_sketch::Area porch;
  porch.code = "P/P";
  porch.codeNumber = 22;
  porch.outline = 4;
  porch.subtractFrom = "Garage";
  porch.subtractFromIndex = 1;
  page.areas = {house, garage, porch};
  Item outline = old_sketch::Square(0, 0);
  outline.color = 3;
  outline.vertices[0].link = version >= 3 ? 4 : 3;
  Item fill;
  fill.type = old_sketch::kInsert;
  fill.block = "kvFILL1";
  Item mirrored = line(0, 0, 5, 5);
  mirrored.extrusionZ = -1;
  // Set right on its alignment point and written backwards.
  Item title;
  title.type = old_sketch::kText;
  title.text = "Plan";
  title.x = 1, title.y = 2, title.x2 = 8, title.y2 = 9;
  title.generation = 2;
  title.hjust = 2;
  title.vjust = 1;
  title.elevation = 3;
  title.z = 4;
  // Two columns by three rows, 5 ft apart.
  fill.columns = 2, fill.rows = 3, fill.columnSpacing = 5, fill.rowSpacing = 5;
  page.entities = {outline, fill, mirrored, old_sketch::Square(20, 0), old_sketch::Square(40, 0),
                   title};
  page.layers = {{"WALLS", 1, 5, "DASHED"}, {"0", 128, -2, "CONTINUOUS"}};
  page.blocks = {{"DOOR", 5, {line(0, 0, 1, 1)}, 1}, {"kvFILL1", 7, {line(0, 0, 1, 1)}}};
  Item chair;
  chair.type = old_sketch::kInsert;
  chair.block = "CHAIR";
  chair.x = 30;
  page.blockEntries = {chair};
  sketch.pages = {page};
  return sketch;
}

class OldVersionTest : public SketchFileTest {
 protected:
  // Writes the sketch as a file of its version, dated as given, and loads it.
  std::int32_t load(const old_sketch::Sketch& description, Storage storage = Storage::Deflated,
                    std::time_t date = 0) {
    const std::vector<std::uint8_t> bytes = old_sketch::Bytes(description);
    const std::filesystem::path path = folder / "old.vn2";
    if (storage == Storage::Stored)
      writeBytes(path, bytes);
    else
      writeBytes(path, vorn::DeflateRaw(bytes));
    if (date) {
      const utimbuf times{date, date};
      EXPECT_EQ(::utime(path.c_str(), &times), 0);
    }
    const std::int32_t result = vorn::Load40File(instance(), path.string());
    sketch = held();
    return result;
  }

  TSketchPage& firstPage() { return *held()->Pages().front(); }

  static std::vector<const TWindowsText*> textsOf(const TSketchPage& page) {
    std::vector<const TWindowsText*> all;
    page.TextList.ForEach(
        [&](void* text) { all.push_back(static_cast<const TWindowsText*>(text)); });
    return all;
  }

  static std::string labelOf(const entity* vertex) { return textOf(vorn::VertexLabelNode(vertex)); }

  // The rules the file's version has, and the values the fields it lacks take: those
  // of the sketch, and those of a page that holds everyField's page.
  static void expectSketchFields(const vorn::TSketchFile& loaded, int v);
  static void expectPageFields(const TSketchPage& page, int v);
};

void OldVersionTest::expectSketchFields(const vorn::TSketchFile& loaded, int v) {
  const vorn::TSketchFile fresh(loaded.State);
  EXPECT_EQ(loaded.Subject.Fields[vorn::TSubjectInformation::FileNo], "F-17");
  EXPECT_EQ(loaded.Subject.Fields[vorn::TSubjectInformation::Borrower], "Ann Lee");
  EXPECT_EQ(loaded.SketchComments.CommentLines, std::vector<std::string>{"Seen from the street"});
  EXPECT_EQ(loaded.CommentTable.CommentLines, (std::vector<std::string>{"Fair", "Good"}));
  EXPECT_EQ(loaded.FormId, v >= 6 ? 7 : fresh.FormId);
  EXPECT_EQ(loaded.Measurement, v >= 18 ? 2 : vorn::kUnitFeet);
  EXPECT_EQ(loaded.StaticSketch, v >= 19 ? 1 : fresh.StaticSketch);
  EXPECT_EQ(loaded.NextAreaSerial, v >= 23 ? 9 : 0);
}

void OldVersionTest::expectPageFields(const TSketchPage& page, int v) {
  EXPECT_EQ(
      page.PrintScale,
      v >= 2 ? 96 : page.State().VornwinRegistry->Real(vorn::setting::printing::PrintingScale));
  EXPECT_EQ(page.PageWidth, v >= 2 ? 8 : 7.75);
  EXPECT_EQ(page.TextFilter, v >= 14 ? 1 : 0);
  EXPECT_EQ(page.IconFilter, v >= 14 ? 3 : 0);
  EXPECT_EQ(page.FreeFormFilter, v >= 15 ? 4 : 0);

  const std::vector<TDrawableArea*> areas = page.AreaList.Areas();
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_EQ(areas[0]->AreaType, "GLA1");
  EXPECT_EQ(areas[1]->AreaType, "GAR");
  EXPECT_EQ(areas[2]->AreaType, "P/P");
  for (const TDrawableArea* area : areas) {
    ASSERT_NE(area->Outline, nullptr);
    EXPECT_EQ(area->Outline->entity_type, ENTITY_POLYLINE);
  }
  const TDrawableArea& house = *areas[0];
  EXPECT_EQ(house.Outline->color, v == 1 ? 0 : 3);
  const list_hdr* vertices = static_cast<const polyline_ent*>(house.Outline->geometry)->vertices;
  ASSERT_EQ(ll_get_list_count(vertices), 4);
  const auto* corner = static_cast<const entity*>(vertices->head->data);
  EXPECT_EQ(static_cast<const vertex_ent*>(corner->geometry)->pnt.z, 0);
  EXPECT_EQ(textOf(page.TextList.VertexLabel(corner)), "12'");
  EXPECT_EQ(house.FillPattern, 3);
  EXPECT_EQ(house.FillColor, v >= 12 ? 0xFFu : 0u);
  if (v >= 13) {
    EXPECT_EQ(house.AreaDescription, "Main house");
  }
  EXPECT_EQ(house.FillEntity ? house.FillEntity->entity_type : 0, v >= 3 ? ENTITY_INSERT : 0);
  EXPECT_EQ(house.AuxEntity ? house.AuxEntity->entity_type : 0, v >= 10 ? ENTITY_LINE : 0);
  if (v >= 10) {
    EXPECT_EQ(house.AuxEntity->coordsys.z, v >= 24 ? -1 : 1);
  }
  EXPECT_EQ(textOf(house.NameLabel), v >= 16 ? "Kitchen" : "(none)");
  EXPECT_EQ(textOf(house.SizeLabel), v >= 16 ? "240 sf" : "(none)");
  EXPECT_EQ(house.AreaSerial, v >= 23 ? 4 : 0);
  ASSERT_EQ(house.Associations.Count, 1);
  EXPECT_EQ(static_cast<const TWindowsText*>(house.Associations.Head->Data)->Text, "Note");
  EXPECT_EQ(areas[2]->SubtractFromPtr, v >= 22 ? areas[1] : nullptr);

  const std::vector<const TWindowsText*> read = textsOf(page);
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[0]->Text, "Living room");
  EXPECT_EQ(read[0]->TextLogFont.lfHeight, -13);
  EXPECT_EQ(read[0]->Rot_Ang, 30);
  // Before version 9 no kind is stored: the text a vertex names is its label.
  const auto* label = dynamic_cast<const TWindowsDimension*>(read[3]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Kind, v >= 9 ? 3 : 0);
  EXPECT_EQ(label->Owner, vertices->head);

  ASSERT_EQ(page.BlockList.Inserts.size(), 1u);
  EXPECT_STREQ(static_cast<const insert_ent*>(page.BlockList.Inserts[0]->Insert->geometry)->name,
               "CHAIR");
  EXPECT_EQ(
      static_cast<const insert_ent*>(page.BlockList.Inserts[0]->Insert->geometry)->insertpnt.x, 30);

  // From version 25 a text keeps its generation flags, justification and alignment point;
  // before it the text is set left on its insertion point.
  const auto* title = static_cast<const entity*>(page.DataArea->entities->tail->data);
  ASSERT_EQ(title->entity_type, ENTITY_TEXT);
  const auto& text = *static_cast<const text_ent*>(title->geometry);
  EXPECT_STREQ(text.text, "Plan");
  EXPECT_EQ(text.insertpnt.x, 1);
  EXPECT_EQ(std::make_tuple(text.direction, text.hjust, text.vjust),
            v >= 25 ? std::make_tuple(2, 2, 1) : std::make_tuple(0, 0, 0));
  EXPECT_EQ(std::make_pair(text.alignpnt.x, text.alignpnt.y),
            v >= 25 ? std::make_pair(8.0, 9.0) : std::make_pair(0.0, 0.0));
  // From version 26 an entity keeps its elevation and every z, an insert its columns and
  // rows; before it they read as 0 and one insert.
  EXPECT_EQ(std::make_tuple(title->elevation, text.insertpnt.z, text.alignpnt.z),
            v >= 26 ? std::make_tuple(3.0, 4.0, 4.0) : std::make_tuple(0.0, 0.0, 0.0));
  if (v >= 3) {
    const auto& fill = *static_cast<const insert_ent*>(house.FillEntity->geometry);
    EXPECT_EQ(std::make_tuple(fill.columns, fill.rows, fill.column_spacing, fill.row_spacing),
              v >= 26 ? std::make_tuple(2, 3, 5.0, 5.0) : std::make_tuple(1, 1, 0.0, 0.0));
  }

  // The drawing's own blocks stay before those read; from version 25 a block keeps its
  // transparency, before it every block is opaque.
  const list_hdr* blocks = page.DataArea->blocks;
  ASSERT_NE(blocks->tail, nullptr);
  const auto* fillBlock = static_cast<const block_ent*>(blocks->tail->data);
  EXPECT_STREQ(fillBlock->name, "kvFILL1");
  EXPECT_EQ(fillBlock->alt_name[vorn::kBlockAnchorByte], v >= 5 ? 7 : 5);
  EXPECT_EQ(fillBlock->alt_name[vorn::kBlockTransparencyByte], 0);
  const block_ent* door = vorn::FindBlockByName(page.DataArea, "DOOR");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->alt_name[vorn::kBlockTransparencyByte], v >= 25 ? 1 : 0);

  // From version 24 the layers come back as stored: a layer the drawing has takes the
  // state, a new one is added; before it the drawing's "0" is as made and WALLS absent.
  std::map<std::string, std::tuple<std::int32_t, std::int32_t, std::string>> layers;
  for (const list_item* item : vorn::ListItems(page.DataArea->layer_list)) {
    const auto* layer = static_cast<const layer_tbl*>(item->data);
    if (std::string(layer->name) == "0" || std::string(layer->name) == "WALLS")
      layers[layer->name] = {layer->flags, layer->color, layer->linetype};
  }
  if (v >= 24) {
    EXPECT_EQ(layers["WALLS"], std::make_tuple(1, 5, std::string("DASHED")));
    EXPECT_EQ(layers["0"], std::make_tuple(128, -2, std::string("CONTINUOUS")));
  } else {
    EXPECT_EQ(layers.count("WALLS"), 0u);
    EXPECT_NE(std::get<0>(layers["0"]), 128);
  }
}

TEST_F(OldVersionTest, EachVersionReadsTheFieldsItHas) {
  for (std::uint8_t version = 1; version <= vorn::kNewestSketchFileVersion; ++version)
    for (Storage storage : {Storage::Deflated, Storage::Stored}) {
      SCOPED_TRACE(testing::Message()
                   << "version " << int(version) << (storage == Storage::Stored ? " stored" : ""));
      ASSERT_EQ(load(everyField(version), storage), vorn::kLoadSucceeded);
      EXPECT_EQ(instance().Block->Header->FileVersion, version);
      expectSketchFields(*held(), version);
      ASSERT_EQ(held()->Pages().size(), 1u);
      expectPageFields(firstPage(), version);
    }
}

// A drawing of texts and inserts opened from DXF and saved by the program in version 25,
// before version 26 existed, opens as it was written: its entities, texts justified.
TEST_F(OldVersionTest, ASketchTheProgramSavedInVersion25Opens) {
  const std::string file =
      VORN_SOURCE_DIR "/app/model/storage/fuzz/seeds/version25_dxf_texts_inserts.vn2";
  ASSERT_EQ(vorn::Load40File(instance(), file), vorn::kLoadSucceeded);
  sketch = held();
  EXPECT_EQ(instance().Block->Header->FileVersion, 25);
  ASSERT_EQ(held()->Pages().size(), 1u);
  int texts = 0, justified = 0, inserts = 0;
  for (const list_item* item : vorn::ListItems(firstPage().DataArea->entities)) {
    const auto* record = static_cast<const entity*>(item->data);
    inserts += record->entity_type == ENTITY_INSERT;
    if (record->entity_type != ENTITY_TEXT) continue;
    ++texts;
    justified += static_cast<const text_ent*>(record->geometry)->hjust != 0;
  }
  EXPECT_GT(texts, 0);
  EXPECT_GT(justified, 0);
  EXPECT_GT(inserts, 0);
}

// Up to version 6 an area code is stored as its number in the old table.
TEST_F(OldVersionTest, AnOldAreaCodeNumberNamesItsCode) {
  struct Case {
    std::int16_t number;
    const char* code;  // null: the load fails
  };
  for (const Case& c :
       {Case{23, "GAR"}, Case{1, "GLA1"}, Case{21, "BSMT"}, Case{0, nullptr}, Case{30, nullptr}}) {
    SCOPED_TRACE(c.number);
    old_sketch::Sketch file = everyField(6);
    file.pages[0].areas[1].codeNumber = c.number;
    const vorn::TSketchFile* before = held();
    if (!c.code) {
      EXPECT_THROW(load(file), vorn::EInvalidFile);
      EXPECT_EQ(held(), before);
      continue;
    }
    ASSERT_EQ(load(file), vorn::kLoadSucceeded);
    EXPECT_EQ(firstPage().AreaList.Areas()[1]->AreaType, c.code);
  }
}

// A page's areas share the lookups of their codes and the settings they start from;
// each load reads the settings anew, and a page without areas reads none.
TEST_F(OldVersionTest, EachAreaOfAPageIsCheckedAndSetUpAlike) {
  old_sketch::Sketch file = everyField(vorn::kNewestSketchFileVersion);
  file.pages[0].areas[0].code = "XYZ";
  file.pages[0].areas[2].code = "XYZ";
  vorn::TVornwinRegistry& settings = *state.VornwinRegistry;
  for (const std::int32_t bits : {0x2000, 0}) {
    SCOPED_TRACE(bits);
    settings.SetInteger(vorn::setting::printing::PrintOptionBits, bits);
    ASSERT_EQ(load(file), vorn::kLoadSucceeded);
    const std::vector<TDrawableArea*> areas = firstPage().AreaList.Areas();
    ASSERT_EQ(areas.size(), 3u);
    const char* codes[] = {"NCA", "GAR", "NCA"};
    for (std::size_t i = 0; i < areas.size(); ++i) {
      EXPECT_EQ(areas[i]->AreaType, codes[i]) << i;
      EXPECT_EQ(areas[i]->CodeReplaced, i == 1 ? 0 : 1) << i;
      EXPECT_EQ(areas[i]->ShowSiteBreakdown, bits != 0 ? 1 : 0) << i;
    }
  }
  settings.SetInteger(vorn::setting::cad::CalculationType, 256);
  EXPECT_THROW(load(file), vorn::EInvalidFile);
  file.pages[0].areas.clear();
  EXPECT_EQ(load(file), vorn::kLoadSucceeded);
}

// Until version 10 a fill pattern of 0 meant no fill.
TEST_F(OldVersionTest, FillPatternZeroMeansNoFillUpToVersion10) {
  struct Case {
    std::uint8_t version;
    std::uint16_t stored, read;
  };
  for (const Case& c :
       {Case{10, 0, vorn::kNoFill}, Case{2, 0, vorn::kNoFill}, Case{10, 4, 4}, Case{11, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << int(c.version) << ": " << c.stored);
    old_sketch::Sketch file = everyField(c.version);
    file.pages[0].areas[1].fillPattern = c.stored;
    ASSERT_EQ(load(file), vorn::kLoadSucceeded);
    EXPECT_EQ(firstPage().AreaList.Areas()[1]->FillPattern, c.read);
  }
}

// Up to version 20 a text carries the 16-bit font record, from 21 on the 32-bit one.
TEST_F(OldVersionTest, TheFontOfEitherRecordReadsWithItsSigns) {
  for (std::uint8_t version : {20, 21}) {
    SCOPED_TRACE(int(version));
    old_sketch::Sketch file = everyField(version);
    old_sketch::Text& stored = file.pages[0].texts[1];
    stored.font = {-13, -6, 900, -900, 700};
    stored.italic = 1;
    stored.face = "Courier New";
    ASSERT_EQ(load(file), vorn::kLoadSucceeded);
    const LOGFONTA& font = textsOf(firstPage())[1]->TextLogFont;
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_EQ(font.lfWidth, -6);
    EXPECT_EQ(font.lfEscapement, 900);
    EXPECT_EQ(font.lfOrientation, -900);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_STREQ(font.lfFaceName, "Courier New");
    EXPECT_EQ(textsOf(firstPage())[1]->Text, "Kitchen");  // the fields after the font stay in step
    EXPECT_EQ(textsOf(firstPage())[1]->Rot_Ang, 30);
  }
}

// Versions 4 to 8 stored side lengths as plain texts: a number, alone or before one
// last mark, becomes a dimension label of kind 0.
TEST_F(OldVersionTest, NumbersOfVersions4To8BecomeDimensionLabels) {
  struct Case {
    const char* stored;
    const char* read;
    bool label;
  };
  const Case cases[] = {
      {"12", "12", true},         {"12'", "12'", true},          {" 7.25 ", "7.25", true},
      {"-3.5e2", "-3.5e2", true}, {"Kitchen", "Kitchen", false}, {"12ft", "12ft", false},
      {"'", "'", false}};
  for (std::uint8_t version : {3, 4, 8, 9}) {
    SCOPED_TRACE(int(version));
    old_sketch::Sketch file = everyField(version);
    file.pages[0].texts.clear();
    for (const Case& c : cases) file.pages[0].texts.push_back(storedText(c.stored));
    file.pages[0].areas[0].nameLabel = file.pages[0].areas[0].sizeLabel = 0;
    file.pages[0].entities[0].vertices[0].link = 0;
    ASSERT_EQ(load(file), vorn::kLoadSucceeded);
    const std::vector<const TWindowsText*> read = textsOf(firstPage());
    ASSERT_EQ(read.size(), std::size(cases));
    const bool classified = version >= 4 && version <= 8;
    for (std::size_t i = 0; i < read.size(); ++i) {
      SCOPED_TRACE(cases[i].stored);
      const auto* label = dynamic_cast<const TWindowsDimension*>(read[i]);
      EXPECT_EQ(label != nullptr, classified && cases[i].label);
      if (label) {
        EXPECT_EQ(label->Kind, 0);
      }
      EXPECT_EQ(read[i]->Text, classified ? cases[i].read : cases[i].stored);
    }
  }
}

// Points carry geometry from version 17 on, their number as wide as the header's
// flags say; earlier point records are read and dropped.
TEST_F(OldVersionTest, APointIsKeptFromVersion17On) {
  struct Case {
    std::uint8_t version;
    std::int32_t flags;
    bool kept;
  };
  for (const Case& c :
       {Case{16, 272, false}, Case{16, 0, false}, Case{17, 272, true}, Case{17, 0, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.version) << " flags " << c.flags);
    old_sketch::Sketch file = everyField(c.version);
    file.flags = c.flags;
    Item point;
    point.type = old_sketch::kPoint;
    point.x = 3, point.y = 4;
    point.pointNumber = -2;
    std::vector<Item>& entities = file.pages[0].entities;
    entities.push_back(point);
    entities.push_back(line(1, 2, 3, 4));
    ASSERT_EQ(load(file), vorn::kLoadSucceeded);
    std::vector<const entity*> read;
    for (list_item* item : vorn::ListItems(firstPage().DataArea->entities))
      read.push_back(static_cast<const entity*>(item->data));
    ASSERT_EQ(read.size(), c.kept ? 8u : 7u);
    const entity& last = *read.back();
    ASSERT_EQ(last.entity_type, ENTITY_LINE);
    EXPECT_EQ(static_cast<const line_ent*>(last.geometry)->end.y, 4);
    if (!c.kept) continue;
    const entity& kept = *read[6];
    ASSERT_EQ(kept.entity_type, ENTITY_POINT);
    const auto& geometry = *static_cast<const pnt_ent*>(kept.geometry);
    EXPECT_EQ(geometry.pnt.x, 3);
    EXPECT_EQ(geometry.pnt.y, 4);
    EXPECT_EQ(geometry.symbol, -2);
  }
}

// Before version 3 a vertex's text link is the text's position, from then on the
// position plus 1.
TEST_F(OldVersionTest, AVertexLinkCountsFromZeroBeforeVersion3) {
  struct Case {
    std::uint8_t version;
    std::int16_t link;
    const char* label;
  };
  for (const Case& c :
       {Case{2, 2, "240 sf"}, Case{3, 2, "Kitchen"}, Case{2, 0, "(none)"}, Case{3, 9, "(none)"}}) {
    SCOPED_TRACE(testing::Message() << int(c.version) << ": " << c.link);
    old_sketch::Sketch file = everyField(c.version);
    file.pages[0].entities[0].vertices[1].link = c.link;
    ASSERT_EQ(load(file), vorn::kLoadSucceeded);
    const list_hdr* vertices =
        static_cast<const polyline_ent*>(firstPage().AreaList.Areas()[0]->Outline->geometry)
            ->vertices;
    EXPECT_EQ(labelOf(static_cast<const entity*>(vertices->head->next->data)), c.label);
  }
}

// An area whose outline the file does not hold goes after loading, and its label
// with it from its own page, whichever page is current meanwhile.
TEST_F(OldVersionTest, AnAreaWithoutItsOutlineGoesWithItsLabel) {
  old_sketch::Sketch file = everyField(23);
  file.pages.resize(2, file.pages.front());
  file.pages[0].areas[0].outline = 99;
  ASSERT_EQ(load(file), vorn::kLoadSucceeded);
  const std::vector<TSketchPage*> pages = held()->Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->AreaList.Count, 2);
  std::vector<std::string> texts;
  for (const TWindowsText* text : textsOf(*pages[0])) texts.push_back(text->Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Living room", "12'"}));
  expectPageFields(*pages[1], 23);
}

// Version-1 files saved in 1997 from 31 January on have the layout of version 2;
// earlier and later ones keep the engine lists after the pages. Those lists are the
// last page's: the pages before it hold none, so their areas find no outline and go.
TEST_F(OldVersionTest, AVersion1FileReadsByItsDate) {
  struct Case {
    std::time_t date;
    std::uint8_t layout;
    std::size_t pages;
  };
  for (const Case& c : {Case{dayOf(1997, 3, 15), 2, 1}, Case{dayOf(1997, 1, 31), 2, 1},
                        Case{dayOf(1997, 1, 30), 1, 1}, Case{dayOf(1998, 1, 1), 1, 1},
                        Case{dayOf(1997, 1, 30), 1, 3}, Case{dayOf(1997, 3, 15), 2, 2}}) {
    SCOPED_TRACE(testing::Message() << std::ctime(&c.date) << c.pages << " pages");
    old_sketch::Sketch file = everyField(c.layout);
    file.version = 1;
    file.layout = c.layout;
    file.pages.resize(c.pages, file.pages.front());
    ASSERT_EQ(load(file, Storage::Stored, c.date), vorn::kLoadSucceeded);
    EXPECT_EQ(instance().Block->Header->FileVersion, 1);
    expectSketchFields(*held(), c.layout);
    const std::vector<TSketchPage*> pages = held()->Pages();
    ASSERT_EQ(pages.size(), c.pages);
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "page " << i);
      if (c.layout == 2) {
        expectPageFields(*pages[i], c.layout);
        continue;
      }
      EXPECT_EQ(pages[i]->AreaList.Count, 0);
      EXPECT_EQ(textsOf(*pages[i]).size(), 4u);
      EXPECT_TRUE(vorn::WrittenItems(pages[i]->DataArea->entities).empty());
    }
    expectPageFields(*pages.back(), c.layout);
    EXPECT_EQ(held()->CurrentPage, pages.front());
    EXPECT_EQ(vorn::CurrentDataArea(), pages.front()->DataArea);
  }
}

// A version-1 file keeps its engine lists after its pages: one without pages has no
// page to take them and is refused, the open sketch's drawing left as it was.
TEST_F(OldVersionTest, AVersion1FileWithoutPagesLeavesTheOpenSketch) {
  ASSERT_EQ(load(everyField(23)), vorn::kLoadSucceeded);
  vorn::TSketchFile* open = held();
  const std::size_t items = vorn::WrittenItems(firstPage().DataArea->entities).size();
  ASSERT_GT(items, 0u);
  old_sketch::Sketch file = everyField(1);
  file.pages.clear();
  EXPECT_THROW(load(file), vorn::EInvalidFile);
  EXPECT_EQ(held(), open);
  EXPECT_EQ(vorn::WrittenItems(firstPage().DataArea->entities).size(), items);
}

}  // namespace
