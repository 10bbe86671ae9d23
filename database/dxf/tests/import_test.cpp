// Whole imports: the sections, the completion, and the result codes.

#include "database/dxf/dxf_io.h"
#include "database/dxf/tests/dxf_fixture.h"
#include "kernel/support/list_walk.h"
#include "platform/win/message_box.h"
#include "platform/win/tests/scoped_environment.h"

#include <clocale>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using dxftest::OpenDxf;
using dxftest::pairs;
using dxftest::section;

// Runs whole DXF texts through the importer and checks what they leave in the database, which
// message boxes appear and which code is returned. A test builds its text from pairs and sections,
// gives it to an Imported, and then looks up records by name or walks the lists. An Imported loads
// in its constructor and purges its database in the destructor, including one the caller passed
// in, so a database that is to live longer must be detached first. Tests that count message boxes
// clear the recorded ones before the import, because the record outlives a single test.
struct Imported {
  explicit Imported(const std::string& text, data_area* into = kv_create_data_area())
      : database(into), dxf(text), result(kv_dxfi_load_dxf_file(dxf.get(), database)) {}
  ~Imported() { kv_purge_data_area(database); }
  // Members are initialised in the order declared here, and result is computed from the other two,
  // so it has to stay last.
  data_area* database;
  OpenDxf dxf;
  int32_t result;
};

// Returns the first record of that exact name, or null. The comparison minds case, so callers give
// names as the database stores them, mostly in upper case. Record has to be the type kept in the
// list of that code, since the cast is unchecked.
template <class Record>
Record* find(data_area* d, int32_t code, const char* name) {
  list_hdr* list = code == TABLE_BLOCK_RECORD ? d->block_record_list : kv_get_data_list(d, code);
  for (list_item* item : vorn::items(list))
    if (std::strcmp(static_cast<Record*>(item->data)->name, name) == 0)
      return static_cast<Record*>(item->data);
  return nullptr;
}

TEST(DxfImport, HeaderVariables) {
  struct Case {
    const char* colour;
    int32_t expected;
  };
  // The file's colour numbers are mapped on the way in: 0 becomes 9008, 7 becomes 0, and 256 stays
  // as it is.
  for (const Case c : {Case{"0", 9008}, Case{"7", 0}, Case{"256", 256}}) {
    Imported in(
        section("HEADER", pairs({"9", "$CECOLOR", "62", c.colour, "9",  "$LTSCALE", "40", "2.5",
                                 "9", "$INSBASE", "10", "5",      "20", "6",        "30", "7",
                                 "9", "$EXTMIN",  "10", "1",      "20", "2",        "30", "3"})) +
        pairs({"0", "EOF"}));
    EXPECT_EQ(in.result, 0);
    EXPECT_EQ(in.database->header->color, c.expected) << c.colour;
    // The file's line type scale goes into a field of its own and leaves ltscale at 1. The
    // insertion base is not taken over, while the extents are.
    EXPECT_EQ(in.database->header->dxf_ltscale, 2.5);
    EXPECT_EQ(in.database->header->ltscale, 1.0);
    EXPECT_EQ(in.database->header->insbase.x, 0.0);
    EXPECT_EQ(in.database->header->extmin.z, 3.0);
  }
}

// Entity names are matched by their beginning, so LINEAR is read as a line. The handles cover
// three cases: a free one, the same one again, and a low one.
TEST(DxfImport, EntitiesKeepFreeHandlesAndReadPrefixes) {
  Imported in(section("ENTITIES",
                      pairs({"0",       "LINEAR", "5", "1A0", "8",     "walls", "62", "7",  "48",
                             "0.5",     "10",     "1", "20",  "2",     "11",    "3",  "21", "4",
                             "0",       "LINE",   "5", "1A0", "0",     "LINE",  "5",  "1A", "0",
                             "HATCHES", "8",      "x", "0",   "POINT", "10",    "5"})) +
              pairs({"0", "EOF"}));
  EXPECT_EQ(in.result, 0);
  list_hdr* entities = kv_get_data_list(in.database, TABLE_ENTITIES);
  // Five entity names stand in the text, but four entities come out.
  ASSERT_EQ(ll_get_list_count(entities), 4);
  auto* first = static_cast<entity*>(entities->head->data);
  // Handles are hexadecimal: 1A0 is 416.
  EXPECT_EQ(first->handle, 0x1A0u);
  EXPECT_EQ(first->entity_type, ENTITY_LINE);
  EXPECT_STREQ(first->layer, "WALLS");
  // The file's colour 7 is the engine's 0, as in the header.
  EXPECT_EQ(first->color, 0);
  EXPECT_EQ(first->lscale, 0.5);
  EXPECT_EQ(static_cast<line_ent*>(first->geometry)->end.y, 4.0);
  auto* repeat = static_cast<entity*>(entities->head->next->data);
  auto* low = static_cast<entity*>(entities->head->next->next->data);
  // The handle is taken by the first entity, so the second is given another. The low handle 1A, or
  // 26, is not kept either, although no earlier entity of the file has it.
  EXPECT_NE(repeat->handle, 0x1A0u);
  EXPECT_NE(low->handle, 0x1Au);
  // The seed has to lie above the handles taken from the file, or a later record could be given
  // one of them again.
  EXPECT_GT(in.database->header->handseed, 0x1A0u);
  // No table defines this layer; an entity's mention of it is enough to create it.
  EXPECT_NE(find<layer_tbl>(in.database, TABLE_LAYER, "WALLS"), nullptr);
}

TEST(DxfImport, TablesMergeByNameExistingFirst) {
  const std::string tables = section(
      "TABLES",
      pairs(
          {"0",   "TABLE",      "2",   "LAYER",    "0",  "LAYER",    "2",  "0",     "5",   "10",
           "62",  "5",          "0",   "LAYER",    "2",  "doors",    "5",  "300",   "62",  "-3",
           "6",   "Continuous", "0",   "ENDTAB",   "0",  "TABLE",    "2",  "LTYPE", "0",   "LTYPE",
           "2",   "Continuous", "5",   "301",      "0",  "LTYPE",    "2",  "DASH",  "49",  "0.5",
           "74",  "0",          "46",  "2.75",     "49", "-0.25",    "73", "9",     "0",   "ENDTAB",
           "0",   "TABLE",      "2",   "DIMSTYLE", "0",  "DIMSTYLE", "2",  "D1",    "176", "7",
           "177", "0",          "178", "3",        "0",  "ENDTAB",   "0",  "TABLE", "2",   "VPORT",
           "0",   "VPORT",      "2",   "*Active",  "0",  "ENDTAB"}));
  Imported in(tables + pairs({"0", "EOF"}));
  EXPECT_EQ(in.result, 0);
  const layer_tbl* zero = find<layer_tbl>(in.database, TABLE_LAYER, "0");
  ASSERT_NE(zero, nullptr);
  // Layer 0 exists before the import and keeps its handle 15; the file's hexadecimal 10, which is
  // 16, is not taken.
  EXPECT_EQ(zero->handle, 15u);
  const layer_tbl* doors = find<layer_tbl>(in.database, TABLE_LAYER, "DOORS");
  ASSERT_NE(doors, nullptr);
  // The sign of -3 is no part of the colour; it says that the layer is off.
  EXPECT_EQ(doors->color, 3);
  EXPECT_EQ(doors->handle, 0x300u);
  EXPECT_STREQ(doors->linetype, "CONTINUOUS");
  const ltype_tbl* dash = find<ltype_tbl>(in.database, TABLE_LTYPE, "DASH");
  ASSERT_NE(dash, nullptr);
  // The count comes from the two groups 49 that were read, not from the 9 that group 73 claims.
  EXPECT_EQ(dash->dash_count, 2);
  // A group 46 belongs to the dash whose 49 came before it, here the first.
  EXPECT_EQ(dash->elements[0].scale, 2.75);
  EXPECT_EQ(dash->elements[1].dash_length, -0.25);
  // Continuous and DASH are the file's; the other two are not from the file.
  EXPECT_EQ(ll_get_list_count(kv_get_data_list(in.database, TABLE_LTYPE)), 4);
  const dimstyle_tbl* d1 = find<dimstyle_tbl>(in.database, TABLE_DIMSTYLE, "D1");
  ASSERT_NE(d1, nullptr);
  // The dimension colours go through the same mapping as the header's: 7 gives 0, 0 gives 9008,
  // and 3 stays.
  EXPECT_EQ(d1->dimclrd, 0);
  EXPECT_EQ(d1->dimclre, 9008);
  EXPECT_EQ(d1->dimclrt, 3);
  // The file's active viewport stays the one active.
  EXPECT_EQ(find<vport_tbl>(in.database, TABLE_VPORT, "0")->status, 0);
}

// Copies the names in list order, so a list taken before an import can be compared with the one
// after it, even when the import changes the names in place.
template <class Record>
std::vector<std::string> namesOf(const list_hdr* list) {
  std::vector<std::string> names;
  for (const list_item* item : vorn::items(list))
    names.emplace_back(static_cast<const Record*>(item->data)->name);
  return names;
}

// A database's own records whose names are not in upper case take the file's
// records of those names in any case: the file's others follow them.
TEST(DxfImport, TablesMergeByNameInAnyCaseOfTheDatabasesOwn) {
  data_area* into = kv_create_data_area();
  layer_tbl* walls = kv_create_layer_tbl("Walls");
  walls->color = 5;
  // A result above 0 means that the record was added; without it the merge below would have
  // nothing to meet.
  ASSERT_GT(kv_update_layer_table(into, UPDATE_ADD, walls), 0);
  ASSERT_GT(kv_update_style_table(into, UPDATE_ADD, kv_create_style_tbl("Notes")), 0);
  // Taken before the import, so the expected lists hold whatever a new database brings along, in
  // its order.
  std::vector<std::string> layers = namesOf<layer_tbl>(into->layer_list);
  std::vector<std::string> styles = namesOf<style_tbl>(into->style_list);
  const std::string tables = section(
      "TABLES",
      pairs({"0", "TABLE", "2",  "LAYER",  "0", "LAYER", "2", "walls", "62", "1",     "0", "LAYER",
             "2", "WALLS", "62", "2",      "0", "LAYER", "2", "Roof",  "62", "3",     "0", "ENDTAB",
             "0", "TABLE", "2",  "STYLE",  "0", "STYLE", "2", "NOTES", "0",  "STYLE", "2", "notes",
             "0", "STYLE", "2",  "Titles", "0", "ENDTAB"}));
  Imported in(tables + pairs({"0", "EOF"}), into);
  EXPECT_EQ(in.result, 0);
  // Two of the file's three layers fall on Walls, which keeps its mixed case. Only Roof is added,
  // in upper case.
  layers.emplace_back("ROOF");
  // Unlike the layers, the styles already in the database are expected in upper case after the
  // import. NOTES and notes both fall on the one style.
  for (std::string& style : styles) kv::dxf::toUpper(style.data());
  styles.emplace_back("TITLES");
  EXPECT_EQ(namesOf<layer_tbl>(into->layer_list), layers);
  EXPECT_EQ(namesOf<style_tbl>(into->style_list), styles);
  // The database's colour stands; neither the 1 nor the 2 of the file's two records replaces it.
  EXPECT_EQ(walls->color, 5);
}

// Names of up to 255 characters whose first 31 are the same, as bound references
// give: each table keeps them apart, every reference names its own record, and
// the user is told once how many names were changed to do so.
TEST(DxfImport, NamesAlikeInTheirFirst31CharactersStayApart) {
  const std::string alike = "Ground_Floor|North_Elevation_Wa";
  ASSERT_EQ(alike.size(), 31u);
  // Both names are 40 characters long and differ only after the 31st.
  const std::string one = alike + "lls_Outer", two = alike + "lls_Inner";
  const char* a = one.c_str();
  const char* b = two.c_str();
  // Records of the first name carry 1, "first" or a line, and those of the second carry 2,
  // "second" or a circle. A reference that ends at the wrong record therefore shows in the values,
  // whatever the names have become.
  const std::string text =
      section("TABLES", pairs({"0",  "TABLE",  "2",  "LTYPE", "0", "LTYPE",    "2",  a,
                               "3",  "first",  "0",  "LTYPE", "2", b,          "3",  "second",
                               "0",  "ENDTAB", "0",  "TABLE", "2", "LAYER",    "0",  "LAYER",
                               "2",  a,        "62", "1",     "6", a,          "0",  "LAYER",
                               "2",  b,        "62", "-2",    "6", b,          "0",  "ENDTAB",
                               "0",  "TABLE",  "2",  "STYLE", "0", "STYLE",    "2",  a,
                               "40", "1",      "0",  "STYLE", "2", b,          "40", "2",
                               "0",  "ENDTAB", "0",  "TABLE", "2", "DIMSTYLE", "0",  "DIMSTYLE",
                               "2",  a,        "41", "1",     "0", "DIMSTYLE", "2",  b,
                               "41", "2",      "0",  "ENDTAB"})) +
      section("BLOCKS",
              pairs({"0", "BLOCK", "2", a, "8", a, "0", "LINE",   "11", "1", "0", "ENDBLK",
                     "0", "BLOCK", "2", b, "8", b, "0", "CIRCLE", "40", "1", "0", "ENDBLK"})) +
      section(
          "ENTITIES",
          pairs({"0", "INSERT", "2", b,           "8", b,      "6", b,   "0", "INSERT",    "2", a,
                 "8", a,        "6", a,           "0", "TEXT", "8", b,   "7", b,           "1", "B",
                 "0", "TEXT",   "8", a,           "7", a,      "1", "A", "0", "TOLERANCE", "8", b,
                 "3", b,        "0", "TOLERANCE", "8", a,      "3", a})) +
      pairs({"0", "EOF"});
  const ScopedEnvironment link{"KVLINK", VORN_SOURCE_DIR "/data"};
  win::clearRecordedMessageBoxes();
  Imported in(text);
  ASSERT_EQ(in.result, DXF_LOADED);
  data_area* d = in.database;
  // Each list holds two records of the names, one of them its 31 characters.
  for (const int32_t kind :
       {TABLE_LTYPE, TABLE_LAYER, TABLE_STYLE, TABLE_DIMSTYLE, TABLE_BLOCKS, TABLE_BLOCK_RECORD}) {
    std::set<std::string> names;
    const list_hdr* list =
        kind == TABLE_BLOCK_RECORD ? d->block_record_list : kv_get_data_list(d, kind);
    for (const list_item* item : vorn::items(list)) {
      const char* name = kind == TABLE_BLOCKS         ? static_cast<block_ent*>(item->data)->name
                         : kind == TABLE_BLOCK_RECORD ? static_cast<block_tbl*>(item->data)->name
                                                      : static_cast<layer_tbl*>(item->data)->name;
      // Keeps out the records that a new database has of its own.
      if (std::string_view(name).starts_with("GROUND")) names.insert(name);
    }
    EXPECT_EQ(names.size(), 2u) << kind;
    // One of the two names is the plain cut to 31 characters in upper case; the other therefore
    // has to be a variant of it.
    EXPECT_EQ(names.count("GROUND_FLOOR|NORTH_ELEVATION_WA"), 1u) << kind;
  }
  // The entities come in pairs, the second name's first; each names the records of its own.
  std::vector<const entity*> entities;
  for (const list_item* item : vorn::items(d->entities))
    entities.push_back(static_cast<const entity*>(item->data));
  ASSERT_EQ(entities.size(), 6u);
  for (size_t i = 0; i < entities.size(); ++i) {
    // The text puts the second name's entity first in each pair, so indexes 0, 2 and 4 belong to
    // it.
    const bool second = i % 2 == 0;
    SCOPED_TRACE(i);
    const entity& e = *entities[i];
    const auto* layer = find<layer_tbl>(d, TABLE_LAYER, e.layer);
    ASSERT_NE(layer, nullptr);
    // The second layer has colour -2 in the file, so it is off and its colour is 2.
    EXPECT_EQ(kv_layer_on(layer), second ? 0 : 1);
    EXPECT_EQ(layer->color, second ? 2 : 1);
    // Follows the reference one step further, from the layer to its line type, and tells the two
    // apart by description because the names may have been changed.
    const auto* layer_ltype = find<ltype_tbl>(d, TABLE_LTYPE, layer->linetype);
    ASSERT_NE(layer_ltype, nullptr);
    EXPECT_STREQ(layer_ltype->description, second ? "second" : "first");
    if (e.entity_type == ENTITY_INSERT) {
      EXPECT_STREQ(e.line_style, layer->linetype);
      const auto* block =
          find<block_ent>(d, TABLE_BLOCKS, static_cast<const insert_ent*>(e.geometry)->name);
      ASSERT_NE(block, nullptr);
      EXPECT_STREQ(block->layer, layer->name);
      ASSERT_EQ(ll_get_list_count(block->entities), 1);
      // The contents show which block it is: the first holds a line, the second a circle.
      EXPECT_EQ(block->entities->head->datatype, second ? ENTITY_CIRCLE : ENTITY_LINE);
    } else if (e.entity_type == ENTITY_TEXT) {
      const auto* style =
          find<style_tbl>(d, TABLE_STYLE, static_cast<const text_ent*>(e.geometry)->name);
      ASSERT_NE(style, nullptr);
      EXPECT_EQ(style->fixed_height, second ? 2 : 1);
    } else {
      ASSERT_EQ(e.entity_type, ENTITY_TOLERANCE);
      const auto* style = find<dimstyle_tbl>(
          d, TABLE_DIMSTYLE, static_cast<const tolerance_ent*>(e.geometry)->dimstyle);
      ASSERT_NE(style, nullptr);
      EXPECT_EQ(style->dimasz, second ? 2 : 1);
    }
  }
  // One name of each of the five kinds was changed.
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.starts_with("LONGNAMES")) << boxes[0].text;
  // Six lists were checked above but five names are counted, since a block and its block record
  // share one.
  EXPECT_TRUE(boxes[0].text.ends_with("Error Nr: 5")) << boxes[0].text;
}

// Names that fit, and a long name whose first 31 characters no other name has,
// are read as they always were, with nothing to tell.
TEST(DxfImport, NamesThatStayApartAreNotChanged) {
  // Forty characters, stored as A_LAYER_NAME_OF_FORTY_CHARACTER. No other name has that cut, so it
  // gets no variant and no message.
  const std::string longest = "A_LAYER_NAME_OF_FORTY_CHARACTERS_LONG_XX";
  const ScopedEnvironment link{"KVLINK", VORN_SOURCE_DIR "/data"};
  win::clearRecordedMessageBoxes();
  Imported in(
      section("ENTITIES", pairs({"0", "LINE", "8", longest.c_str(), "0", "LINE", "8",
                                 "ANOTHER_LAYER_OF_THIRTY_ONE_CHR", "0", "LINE", "8", "walls"})) +
      pairs({"0", "EOF"}));
  ASSERT_EQ(in.result, DXF_LOADED);
  std::vector<std::string> layers;
  for (const list_item* item : vorn::items(in.database->entities))
    layers.emplace_back(static_cast<const entity*>(item->data)->layer);
  EXPECT_EQ(layers, (std::vector<std::string>{longest.substr(0, 31),
                                              "ANOTHER_LAYER_OF_THIRTY_ONE_CHR", "WALLS"}));
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
}

// The names each layer name of the entities is given, in the order the
// entities come: a name of 31 characters is one that a longer name's first 31
// would take, whichever of the two comes first.
TEST(DxfImport, NamesOf31CharactersMeetTheCutsOfLongerNames) {
  const std::string cut = "FIRST_FLOOR_PLAN_INTERIOR_WALLS";
  ASSERT_EQ(cut.size(), 31u);
  const std::string longer = cut + "_DEMOLISHED", other = cut + "_NEW";
  // A variant keeps 29 characters and adds two, so it fills the 31 exactly:
  // FIRST_FLOOR_PLAN_INTERIOR_WAL~1.
  const std::string renamed = cut.substr(0, 29) + "~1";
  const struct {
    std::vector<std::string> layers, stored;
    int renamed;
  } cases[] = {
      {{cut, longer}, {cut, renamed}, 1},
      {{longer, cut}, {cut, renamed}, 1},
      {{longer, other, longer}, {cut, renamed, cut}, 1},
      {{cut, cut.substr(0, 30), longer, "walls"}, {cut, cut.substr(0, 30), renamed, "WALLS"}, 1},
      // A name as a variant is, taken as it is, moves the next variant on.
      {{longer, renamed, other}, {cut, renamed, cut.substr(0, 29) + "~2"}, 1},
  };
  const ScopedEnvironment link{"KVLINK", VORN_SOURCE_DIR "/data"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layers.front() + " then " + c.layers[1]);
    std::string entities;
    for (const std::string& layer : c.layers) entities += "0\r\nPOINT\r\n8\r\n" + layer + "\r\n";
    // Inside the loop, because each case expects exactly one box of its own.
    win::clearRecordedMessageBoxes();
    Imported in(section("ENTITIES", entities) + pairs({"0", "EOF"}));
    ASSERT_EQ(in.result, DXF_LOADED);
    std::vector<std::string> stored;
    for (const list_item* item : vorn::items(in.database->entities))
      stored.emplace_back(static_cast<const entity*>(item->data)->layer);
    EXPECT_EQ(stored, c.stored);
    const auto boxes = win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The number at the end counts changed names and not the entities that use them.
    EXPECT_TRUE(boxes[0].text.ends_with("Error Nr: " + std::to_string(c.renamed))) << boxes[0].text;
  }
}

// A negative colour switches a layer off, whichever of the colour and the
// flags comes first; the colour itself is kept.
TEST(DxfImport, LayersSwitchedOffStayOff) {
  // OFF has its flags before the colour and LOCKED_OFF after it. If group 70 simply replaced the
  // flags, the 4 for locked would wipe out what the negative colour had set.
  Imported in(
      section("TABLES", pairs({"0",  "TABLE", "2",  "LAYER", "0", "LAYER", "2", "OFF",
                               "70", "0",     "62", "-3",    "0", "LAYER", "2", "LOCKED_OFF",
                               "62", "-5",    "70", "4",     "0", "LAYER", "2", "ON",
                               "70", "0",     "62", "2",     "0", "ENDTAB"})) +
      pairs({"0", "EOF"}));
  ASSERT_EQ(in.result, DXF_LOADED);
  struct Case {
    const char* name;
    int32_t color, on, locked;
  };
  for (const Case c : {Case{"OFF", 3, 0, 0}, Case{"LOCKED_OFF", 5, 0, 1}, Case{"ON", 2, 1, 0}}) {
    const layer_tbl* layer = find<layer_tbl>(in.database, TABLE_LAYER, c.name);
    ASSERT_NE(layer, nullptr) << c.name;
    EXPECT_EQ(layer->color, c.color) << c.name;
    EXPECT_EQ(kv_layer_on(layer), c.on) << c.name;
    EXPECT_EQ(kv_layer_locked(layer), c.locked) << c.name;
    // A layer that is off must not count as frozen; the two states are told apart.
    EXPECT_EQ(kv_layer_frozen(layer), 0) << c.name;
  }
}

// SOLID and TRACE are filled shapes: they fill while the file's FILLMODE is
// on, in the drawing and in its blocks.
TEST(DxfImport, SolidsAndTracesFillAsFillmodeSays) {
  // A unit square in the order these shapes use: the third corner lies above the first and the
  // fourth above the second, not round the outline.
  const std::string corners = pairs(
      {"10", "0", "20", "0", "11", "1", "21", "0", "12", "0", "22", "1", "13", "1", "23", "1"});
  // The line is there for comparison, as it must stay unfilled in both modes.
  const std::string shapes =
      pairs({"0", "SOLID"}) + corners + pairs({"0", "TRACE"}) + corners + pairs({"0", "LINE"});
  for (const char* fillmode : {"1", "0"}) {
    Imported in(section("HEADER", pairs({"9", "$FILLMODE", "70", fillmode})) +
                section("BLOCKS", pairs({"0", "BLOCK", "2", "B", "8", "0"}) + shapes +
                                      pairs({"0", "ENDBLK"})) +
                section("ENTITIES", shapes) + pairs({"0", "EOF"}));
    ASSERT_EQ(in.result, DXF_LOADED);
    const block_ent* block = find<block_ent>(in.database, TABLE_BLOCKS, "B");
    ASSERT_NE(block, nullptr);
    // The drawing and the block hold the same three shapes in the same order, so one loop checks
    // both.
    const list_hdr* lists[] = {kv_get_data_list(in.database, TABLE_ENTITIES), block->entities};
    for (const list_hdr* list : lists) {
      ASSERT_EQ(ll_get_list_count(list), 3);
      const list_item* item = list->head;
      for (int i = 0; i < 3; ++i, item = item->next) {
        const auto& e = *static_cast<const entity*>(item->data);
        const bool face = e.entity_type != ENTITY_LINE;
        // The flag follows $FILLMODE, while the fill style is 1 for both filled shapes even when
        // the mode is off.
        EXPECT_EQ(e.flag, face && fillmode[0] == '1' ? 1 : 0) << fillmode << " " << i;
        EXPECT_EQ(e.fillstyle, face ? 1 : 0) << fillmode << " " << i;
      }
    }
  }
}

TEST(DxfImport, BlocksReplaceTheirNamesakes) {
  // Makes a file with one block for each name, each holding a single line.
  auto blocks = [](std::initializer_list<const char*> names) {
    std::string body;
    for (const char* name : names)
      body += pairs({"0", "BLOCK", "2", name, "8", "0", "0", "LINE", "11", "1", "0", "ENDBLK"});
    return section("BLOCKS", body) + pairs({"0", "EOF"});
  };
  data_area* database = kv_create_data_area();
  {
    Imported first(blocks({"B", "C"}), database);
    // Detaches the database from first, whose destructor would otherwise free it before the second
    // import uses it. From then on second owns it.
    first.database = nullptr;
  }
  Imported second(blocks({"A", "B"}), database);
  EXPECT_EQ(second.result, 0);
  list_hdr* list = kv_get_data_list(database, TABLE_BLOCKS);
  // The files define four blocks, but B is in both, and the later one takes the place of the
  // earlier instead of standing beside it.
  ASSERT_EQ(ll_get_list_count(list), 3);
  const char* expected[] = {"A", "B", "C"};
  int i = 0;
  for (list_item* item = list->head; i < 3; item = item->next, ++i) {
    auto* block = static_cast<block_ent*>(item->data);
    EXPECT_STREQ(block->name, expected[i]);
    int32_t type = 0;
    // The lookup by handle has to give the very block in the list. An entry left over from the
    // replaced B would give another pointer.
    EXPECT_EQ(kv_update_object_list(database, HANDLE_LOOK_UP, block->handle, nullptr, &type),
              block);
  }
  // The replaced block must not leave its block record behind either.
  EXPECT_EQ(ll_get_list_count(database->block_record_list), 3);
}

TEST(DxfImport, EntitiesOnlyFileActivatesViewportZero) {
  data_area* database = kv_create_data_area();
  list_hdr* vports = kv_get_data_list(database, TABLE_VPORT);
  // With no viewport active beforehand, a status of 1 below can only come from the import.
  for (list_item* item : vorn::items(vports)) static_cast<vport_tbl*>(item->data)->status = 0;
  Imported in(
      section("ENTITIES", pairs({"0", "POINT", "8", "marks", "10", "1"})) + pairs({"0", "EOF"}),
      database);
  EXPECT_EQ(in.result, 0);
  const vport_tbl* zero = find<vport_tbl>(database, TABLE_VPORT, "0");
  EXPECT_EQ(zero->status, 1);
  // The view covers 12 by 9 units from the origin: its centre is at 6 and 4.5, its height is 9 and
  // its ratio 12 to 9.
  EXPECT_EQ(zero->view_center.x, 6.0);
  EXPECT_EQ(zero->view_center.y, 4.5);
  EXPECT_EQ(zero->view_height, 9.0);
  EXPECT_DOUBLE_EQ(zero->aspect_ratio, 12.0 / 9.0);
  // The layer comes into being through the point's mention of it, with neither of the two flag
  // bits tested below set.
  const layer_tbl* marks = find<layer_tbl>(database, TABLE_LAYER, "MARKS");
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->flags & (1 | 128), 0);
}

TEST(DxfImport, ResultCodes) {
  // Ends in the middle of a line entity, with neither the end of the section nor the end of the
  // file.
  const std::string cut =
      section("HEADER", "") + pairs({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "10", "1"});
  struct Case {
    std::string text;
    int32_t result;
  };
  // The binary mark ends in a zero byte, so its length of 22 is given; built from the plain
  // literal, the string would stop before that byte.
  const Case cases[] = {
      {std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "junk", DXF_BINARY},
      {"just some text\nwithout sections\n", DXF_NOTHING_READ},
      {"", DXF_NOTHING_READ},
      {cut, DXF_TRUNCATED},
      // A layer named like the section hides nothing.
      {section("TABLES",
               pairs({"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "ENTITIES", "0", "ENDTAB"})) +
           section("ENTITIES", pairs({"0", "LINE"})) + pairs({"0", "EOF"}),
       DXF_LOADED},
  };
  for (const auto& c : cases) {
    Imported in(c.text);
    EXPECT_EQ(in.result, c.result) << c.text;
  }
  Imported cut_in(cut);
  // The line that was begun when the text ended is not kept half read.
  EXPECT_EQ(ll_get_list_count(kv_get_data_list(cut_in.database, TABLE_ENTITIES)), 0);
  // A null file is answered with a result code like an empty one.
  EXPECT_EQ(kv_dxfi_load_dxf_file(nullptr, cut_in.database), DXF_NOTHING_READ);
}

// Files from AC1021 on write their texts in UTF-8; the engine keeps
// Windows-1252 and names other characters as a file does, \U+XXXX. Older
// files carry the code page's bytes as they are.
TEST(DxfImport, TextsOfNewerFilesDecodedFromUtf8) {
  struct Case {
    const char* version;
    const char* text;  // as the file holds it
    const char* engine;
  };
  // Some literals are split because a hexadecimal escape takes in every hex digit that follows it:
  // in one piece, the c of "che" would join the byte before it. The euro sign becomes the byte 80
  // and the dash 96. An E9 that begins no valid UTF-8 sequence stays as it is even in a newer
  // file.
  const Case cases[] = {
      {"AC1021",
       "K\xC3\xBC"
       "che 12,5 m\xC2\xB2",
       "K\xFC"
       "che 12,5 m\xB2"},
      {"AC1032", "\xE2\x82\xAC 5 \xE2\x80\x93 Flur", "\x80 5 \x96 Flur"},
      {"AC1024", "\xCE\xA9 \xE5\xAE\xA4 \xF0\x9F\x8F\xA0", "\\U+03A9 \\U+5BA4 \\U+1F3E0"},
      {"AC1027", "caf\xE9 stays", "caf\xE9 stays"},
      {"AC1018",
       "K\xC3\xBC"
       "che",
       "K\xC3\xBC"
       "che"},
      {"AC1018",
       "K\xFC"
       "che",
       "K\xFC"
       "che"},
  };
  for (const Case& c : cases) {
    const Imported in(section("HEADER", pairs({"9", "$ACADVER", "1", c.version})) +
                      section("ENTITIES", pairs({"0", "TEXT", "8", c.text, "1", c.text})) +
                      pairs({"0", "EOF"}));
    ASSERT_EQ(in.result, DXF_LOADED) << c.version << " " << c.engine;
    auto* text = static_cast<entity*>(kv_get_data_list(in.database, TABLE_ENTITIES)->head->data);
    EXPECT_STREQ(static_cast<text_ent*>(text->geometry)->text, c.engine) << c.version;
    // Names too; the completion puts them in upper case, plain ASCII only.
    std::string layer = c.engine;
    // Written out by hand so that bytes above 127 stay as they are: FC remains FC and is not
    // turned into a capital. The longest of these names has 24 characters, so the cut to 31 takes
    // nothing away.
    for (char& ch : layer)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    EXPECT_EQ(text->layer, layer.substr(0, 31)) << c.version;
  }
}

// The version is found as a line of its own wherever it stands, however far
// into the file and across every way the blocks it is looked for in can cut
// it; a line that only holds the name among other text is no version, and the
// look goes on from the line after it.
TEST(DxfImport, VersionFoundWhereverItStands) {
  // Names an older version on purpose. If this line were taken for the version, the text at the
  // end would keep its two UTF-8 bytes.
  const std::string decoy = pairs({"999", "see $ACADVER AC1018"});
  const std::string header = section("HEADER", pairs({"9", "$ACADVER", "1", "AC1027"}));
  const std::string rest =
      header + section("ENTITIES", pairs({"0", "TEXT", "1", "K\303\274che"})) + pairs({"0", "EOF"});
  // The name has 8 characters: at 0 it starts on the block boundary, from 1 to 7 the boundary cuts
  // it, at 8 the boundary comes right after it, and at 9 one byte later.
  for (size_t before = 0; before <= 9; ++before) {
    // The name starts that many bytes before the end of the eighth 8 KB block
    // after the decoy.
    const size_t fill = (1 << 16) - before - pairs({"999", ""}).size() - header.find("$ACADVER");
    const std::string text = decoy + pairs({"999", std::string(fill, 'x').c_str()}) + rest;
    // Checks the arithmetic above, so that a change in how pairs or sections are written cannot
    // quietly move the name off the boundary. It searches from the end because the decoy holds the
    // same name.
    ASSERT_EQ(text.rfind("$ACADVER"), decoy.size() + (1 << 16) - before);
    const Imported in(text);
    ASSERT_EQ(in.result, DXF_LOADED) << before;
    auto* record = static_cast<entity*>(kv_get_data_list(in.database, TABLE_ENTITIES)->head->data);
    // The single byte 374 in octal shows that the text was decoded, and so that AC1027 was found.
    EXPECT_STREQ(static_cast<text_ent*>(record->geometry)->text, "K\374che") << before;
  }
}

TEST(DxfImport, SameUnderADecimalCommaLocale) {
  // Copied into a string, since a later setlocale call may overwrite the one it returned.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  // In this locale the C library's own functions would stop reading 2.5 at the point, giving 2,
  // and would write 1,250000.
  Imported in(section("HEADER", pairs({"9", "$LTSCALE", "40", "2.5"})) +
              section("ENTITIES", pairs({"0", "LINE", "10", "1.25", "48", "0.5"})) +
              pairs({"0", "EOF"}));
  auto* line = static_cast<entity*>(kv_get_data_list(in.database, TABLE_ENTITIES)->head->data);
  // Written while the locale is still set, so that the output is tested under it as well as the
  // input.
  const std::string written =
      dxftest::printed([line](FILE* f) { kv_dxfo_put_line_entity(f, line); });
  // Put back before the checks, so that later tests do not run with the decimal comma.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(in.database->header->dxf_ltscale, 2.5);
  EXPECT_EQ(static_cast<line_ent*>(line->geometry)->start.x, 1.25);
  EXPECT_NE(written.find(" 10\r\n1.250000\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find(" 48\r\n0.500000\r\n"), std::string::npos) << written;
}

}  // namespace

namespace {

// An R12 paper space: viewport 1 sets up the engine's paper viewport, the
// others become viewports of their own; one without height keeps its ratio.
TEST(DxfImport, PaperSpaceViewportsBecomeVports) {
  // Gives a viewport 10 wide in paper space, marked by group 67. Its view is in the extended data,
  // where the four groups 1040 are told apart by their order alone: twist, view height, and the
  // centre's x and y.
  auto viewport = [](const char* id, const char* height, const char* view_height) {
    return pairs({"0",    "VIEWPORT",  "8",    "0",    "67",   "1",  "10",   "5", "20",   "4",
                  "40",   "10",        "41",   height, "68",   "1",  "69",   id,  "1001", "ACAD",
                  "1000", "MVIEW",     "1002", "{",    "1070", "16", "1010", "0", "1020", "0",
                  "1030", "0",         "1010", "0",    "1020", "0",  "1030", "1", "1040", "0",
                  "1040", view_height, "1040", "7",    "1040", "6",  "1002", "}"});
  };
  // The table already has the engine's paper viewport, in lower case, so viewport 1 has a record
  // to set up.
  const std::string text =
      section("TABLES", pairs({"0", "TABLE", "2", "VPORT", "0", "VPORT", "2", "*ACTIVE", "70", "0",
                               "0", "VPORT", "2", "kvbasepapervp", "70", "0", "0", "ENDTAB"})) +
      section("ENTITIES",
              viewport("1", "8", "9") + viewport("2", "5", "3") + viewport("3", "0", "4")) +
      pairs({"0", "EOF"});
  Imported in(text);
  EXPECT_EQ(in.result, 0);
  const vport_tbl* paper = find<vport_tbl>(in.database, TABLE_VPORT, "KVBASEPAPERVP");
  ASSERT_NE(paper, nullptr);
  // The view height of 9 comes from the extended data and not from the 8 of the viewport itself.
  // The ratio does come from its size, 10 to 8.
  EXPECT_EQ(paper->view_height, 9.0);
  EXPECT_EQ(paper->aspect_ratio, 10.0 / 8.0);
  EXPECT_EQ(paper->paper_width, 10.0);
  EXPECT_EQ(paper->id, 1);
  // The names count up from 00 for the viewports after the first, while the id is the file's group
  // 69.
  const vport_tbl* second = find<vport_tbl>(in.database, TABLE_VPORT, "KVPAPERSPACE00");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->id, 2);
  EXPECT_EQ(second->view_height, 3.0);
  EXPECT_EQ(second->view_center.x, 7.0);
  // The width of 10 over the height of 5.
  EXPECT_EQ(second->aspect_ratio, 2.0);
  const vport_tbl* third = find<vport_tbl>(in.database, TABLE_VPORT, "KVPAPERSPACE01");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->id, 3);
  // With a height of 0 there is no ratio to work out, so the third viewport should have the one
  // that a new record starts with. This record belongs to no database and has to be freed by hand.
  vport_tbl* fresh = kv_create_vport_tbl("NEW");
  EXPECT_EQ(third->aspect_ratio, fresh->aspect_ratio);
  kv_purge_vport_tbl(fresh);
  // Three viewports give two numbered names, because the first went into the base paper viewport.
  EXPECT_EQ(find<vport_tbl>(in.database, TABLE_VPORT, "KVPAPERSPACE02"), nullptr);
}

}  // namespace
