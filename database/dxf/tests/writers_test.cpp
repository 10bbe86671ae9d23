// Table records, blocks and entity groups as the writers print them, and DXF
// files written through a temporary beside their target.

#include "database/dxf/dxf_writers.h"
#include "database/dxf/tests/dxf_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using dxftest::contents;
using dxftest::pairs;
using dxftest::printed;

// Prints single records through the writers and compares the text with the expected pairs of group
// codes and values, then checks how a finished file takes the place of its target. Most tests
// build a record, hand it to a writer inside printed, which collects what goes to the FILE, and
// compare whole texts or telling parts of them. Records sit in unique_ptrs with their own purge
// functions, so they are released even when a check fails. Later tests run one entity through the
// R13 and the R12 writers side by side to show where the two differ.
TEST(DxfWriters, LayerRecordMapsItsColour) {
  std::unique_ptr<layer_tbl, void (*)(layer_tbl*)> layer(kv_create_layer_tbl("WALLS"),
                                                         kv_purge_layer_tbl);
  layer->handle = 0x2A;
  layer->flags = 4;
  // 9003 is the number kept in memory; the file gets 54 for it, printed three wide in a table
  // record.
  layer->color = 9003;
  kv_strcpy(layer->linetype, 32, "DASHED");
  EXPECT_EQ(printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_layer_tbl(f, layer.get()), 0); }),
            pairs({"0", "LAYER", "5", "2A", "100", "AcDbSymbolTableRecord", "100",
                   "AcDbLayerTableRecord", "70", "  4", "2", "WALLS", "62", " 54", "6", "DASHED"}));
  // A missing file or a missing record is answered with 1, where a written record gives 0.
  EXPECT_EQ(kv_dxfo_put_layer_tbl(nullptr, layer.get()), 1);
  EXPECT_EQ(kv_dxfo_put_layer_tbl(stdout, nullptr), 1);
}

TEST(DxfWriters, LineTypes) {
  std::unique_ptr<ltype_tbl, void (*)(ltype_tbl*)> by_layer(kv_create_ltype_tbl("BYLAYER"),
                                                            kv_purge_ltype_tbl);
  // Neither this handle nor the dash count reaches the file: BYLAYER is written with handle 14 and
  // no dashes, and its name comes before group 70, the reverse of the order for MIXED.
  by_layer->handle = 0x99;
  by_layer->dash_count = 1;
  EXPECT_EQ(printed([&](FILE* f) { kv_dxfo_put_ltype_tbl(f, by_layer.get()); }),
            pairs({"0",   "LTYPE",
                   "5",   "14",
                   "100", "AcDbSymbolTableRecord",
                   "100", "AcDbLinetypeTableRecord",
                   "2",   "BYLAYER",
                   "70",  "  0",
                   "3",   " ",
                   "72",  " 65",
                   "73",  "  0",
                   "40",  "0.000000"}));

  std::unique_ptr<ltype_tbl, void (*)(ltype_tbl*)> mixed(kv_create_ltype_tbl("MIXED"),
                                                         kv_purge_ltype_tbl);
  mixed->handle = 0x81;
  mixed->flags = 0;
  mixed->description[0] = '\0';
  mixed->alignment = 65;
  mixed->dash_count = 3;
  mixed->pattern_length = 1.5;
  // The first element is a plain dash, so its groups stop at 45. The other two have 2 in their
  // first field and also name the handle 0x1F, which is written in hexadecimal as group 340, and
  // end with their text in group 9.
  mixed->elements[0] = ltype_element{0, 0, 0, 0.5, 0, 1, 0, 0, ""};
  mixed->elements[1] = ltype_element{2, 0x1F, 4, -0.25, 0, 0.5, -0.1, 0.05, "HW"};
  mixed->elements[2] = ltype_element{2, 0x1F, 9, 0.75, 0, 1, 0, 0, "X"};
  // Group 49 opens each element, so a reader can tell where the next one begins. The second
  // element's 4 appears as group 75; the third's 9 does not appear. The empty description becomes
  // a single blank in group 3.
  EXPECT_EQ(printed([&](FILE* f) { kv_dxfo_put_ltype_tbl(f, mixed.get()); }),
            pairs({"0",   "LTYPE",
                   "5",   "81",
                   "100", "AcDbSymbolTableRecord",
                   "100", "AcDbLinetypeTableRecord",
                   "70",  "  0",
                   "2",   "MIXED",
                   "3",   " ",
                   "72",  " 65",
                   "73",  "  3",
                   "40",  "1.500000",
                   "49",  "0.500000",
                   "74",  "  0",
                   "46",  "1.000000",
                   "50",  "0.000000",
                   "44",  "0.000000",
                   "45",  "0.000000",
                   "49",  "-0.250000",
                   "74",  "  2",
                   "75",  "  4",
                   "340", "1F",
                   "46",  "0.500000",
                   "50",  "0.000000",
                   "44",  "-0.100000",
                   "45",  "0.050000",
                   "9",   "HW",
                   "49",  "0.750000",
                   "74",  "  2",
                   "340", "1F",
                   "46",  "1.000000",
                   "50",  "0.000000",
                   "44",  "0.000000",
                   "45",  "0.000000",
                   "9",   "X"}));
}

TEST(DxfWriters, OtherRecords) {
  std::unique_ptr<appid_tbl, void (*)(appid_tbl*)> app(kv_create_appid_tbl("KVBASE"),
                                                       kv_purge_appid_tbl);
  app->handle = 0x12;
  EXPECT_EQ(printed([&](FILE* f) { kv_dxfo_put_appid_tbl(f, app.get()); }),
            pairs({"0", "APPID", "5", "12", "100", "AcDbSymbolTableRecord", "100",
                   "AcDbRegAppTableRecord", "70", "  0", "2", "KVBASE"}));

  std::unique_ptr<block_tbl, void (*)(block_tbl*)> record(kv_create_block_tbl("DOOR"),
                                                          kv_purge_block_tbl);
  // Handles are written as hexadecimal digits in capitals without a prefix, so 0xFF becomes FF.
  record->handle = 0xFF;
  EXPECT_EQ(printed([&](FILE* f) { kv_dxfo_put_block_tbl(f, record.get()); }),
            pairs({"0", "BLOCK_RECORD", "5", "FF", "100", "AcDbSymbolTableRecord", "100",
                   "AcDbBlockTableRecord", "2", "DOOR"}));

  std::unique_ptr<style_tbl, void (*)(style_tbl*)> style(kv_create_style_tbl("NOTES"),
                                                         kv_purge_style_tbl);
  kv_strcpy(style->font_file, 128, "txt");
  style->bigfont_file[0] = '\0';
  const std::string s = printed([&](FILE* f) { kv_dxfo_put_style_tbl(f, style.get()); });
  EXPECT_NE(s.find("2\r\nNOTES\r\n70\r\n"), std::string::npos) << s;
  // The empty big font still gets its group 4 with an empty line, which keeps codes and values in
  // step.
  EXPECT_TRUE(s.ends_with("3\r\ntxt\r\n4\r\n\r\n")) << s;

  std::unique_ptr<ucs_tbl, void (*)(ucs_tbl*)> ucs(kv_create_ucs_tbl("SITE"), kv_purge_ucs_tbl);
  ucs->origin = {1, 2, 3};
  const std::string u = printed([&](FILE* f) { kv_dxfo_put_ucs_tbl(f, ucs.get()); });
  // The origin follows the name directly and is spread over 10, 20 and 30; the 11 behind it opens
  // the next point.
  EXPECT_NE(u.find("2\r\nSITE\r\n10\r\n1.000000\r\n20\r\n2.000000\r\n30\r\n3.000000\r\n11\r\n"),
            std::string::npos)
      << u;

  std::unique_ptr<view_tbl, void (*)(view_tbl*)> view(kv_create_view_tbl("NORTH"),
                                                      kv_purge_view_tbl);
  // The lens of 35 does not reach the file: group 42 must read 50.
  view->lens_length = 35.0;
  view->view_mode = 16;
  const std::string v = printed([&](FILE* f) { kv_dxfo_put_view_tbl(f, view.get()); });
  EXPECT_NE(v.find("42\r\n50.000000\r\n"), std::string::npos) << v;
  EXPECT_TRUE(v.ends_with("71\r\n 16\r\n")) << v;
}

TEST(DxfWriters, OnlyTheActiveViewport) {
  std::unique_ptr<vport_tbl, void (*)(vport_tbl*)> vport(kv_create_vport_tbl("V2"),
                                                         kv_purge_vport_tbl);
  // An inactive viewport is passed over without a word and counts as success: no text, and a
  // result of 0.
  vport->status = 0;
  EXPECT_EQ(printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_vport_tbl(f, vport.get()), 0); }), "");
  vport->status = 1;
  vport->handle = 0x29;
  vport->view_height = 9;
  const std::string text = printed([&](FILE* f) { kv_dxfo_put_vport_tbl(f, vport.get()); });
  // The name V2 gives way to *ACTIVE, the name DXF uses for the current viewport configuration.
  EXPECT_TRUE(text.starts_with(pairs({"0", "VPORT", "5", "29", "100", "AcDbSymbolTableRecord",
                                      "100", "AcDbViewportTableRecord", "2", "*ACTIVE", "70"})))
      << text;
  EXPECT_NE(text.find("40\r\n9.000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("42\r\n50.000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("73\r\n  0\r\n74\r\n"), std::string::npos);
}

// The caller takes over the entity and must see to its release, through a holder or a block.
entity* line(int32_t colour) {
  entity* e = kv_create_entity();
  e->entity_type = ENTITY_LINE;
  e->geometry = kv_create_line_ent();
  e->color = colour;
  return e;
}

TEST(DxfWriters, EntityColourIsMapped) {
  std::unique_ptr<entity, int32_t (*)(entity*)> e(line(9003), kv_purge_entity);
  // Entities print their colour group with a padded code and a value four wide, unlike the layer
  // record, which has a bare 62 and a value three wide for the same 54.
  EXPECT_NE(printed([&](FILE* f) { kv_dxfo_put_entity(f, e.get()); }).find(" 62\r\n  54\r\n"),
            std::string::npos);
}

TEST(DxfWriters, BlockWithNegativeSpaceTradesBlackAndWhite) {
  std::unique_ptr<block_ent, int32_t (*)(block_ent*)> block(kv_create_block_ent(), kv_purge_block);
  kv_strcpy(block->name, 32, "B");
  block->handle = 0x1C;
  // The negative space shows in the file as group 67 with the value 1.
  block->space = -1;
  block->flags = 2;
  block->basepnt = {1, 2, 0};
  block->entities = ll_create_list();
  // Adding at the tail keeps the order 0, 7, 3, on which the checks below rely.
  for (const int32_t colour : {0, 7, 3})
    ll_add_list_item(block->entities, LL_TAIL, line(colour), ENTITY_LINE);
  const std::string text =
      printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_block(f, block.get()), 0); });
  EXPECT_TRUE(text.starts_with(
      pairs({"0",   "BLOCK",          "5",  "1C",       "100", "AcDbEntity", "8",  "0",
             "100", "AcDbBlockBegin", "2",  "B",        "70",  "  2",        "10", "1.000000",
             "20",  "2.000000",       "30", "0.000000", "67",  "1",          "0",  "LINE"})))
      << text;
  // Colour 0 is written by leaving the group out.
  std::string colours;
  // The search text is five characters long, so the value starts at + 5, and its four characters
  // include the padding. Three lines yield just two colours, because one of them is written
  // without a 62.
  for (size_t at = text.find(" 62\r\n"); at != std::string::npos; at = text.find(" 62\r\n", at + 1))
    colours += text.substr(at + 5, 4) + ";";
  EXPECT_EQ(colours, "   7;   3;");
  // The writer changes colours for the length of the write, so they must be back to 0, 7 and 3
  // afterwards; otherwise a second write would start from the wrong ones.
  const int32_t kept[] = {0, 7, 3};
  int i = 0;
  for (list_item* item = block->entities->head; i < 3; item = item->next, ++i)
    EXPECT_EQ(static_cast<entity*>(item->data)->color, kept[i]);
  EXPECT_EQ(kv_dxfo_put_block(nullptr, block.get()), 1);
}

using EntityHolder = std::unique_ptr<entity, int32_t (*)(entity*)>;

// Sets type and geometry together. The geometry goes with the entity from here on, so callers keep
// no second owner for it.
entity* typed(int32_t type, void* geometry) {
  entity* e = kv_create_entity();
  kv_set_entity_geometry(e, type, geometry);
  return e;
}

// The newline put in front lets a record at the very start match like any other. The match needs a
// line that is exactly 0 followed by a line that is exactly the name, so XLINE does not pass for
// LINE, nor 100 for 0.
bool writesEntity(const std::string& text, const char* name) {
  return ("\n" + text).find(std::string("\n") + pairs({"0", name})) != std::string::npos;
}

// Each version writes a type in the ENTITIES section, inside blocks, in both
// or nowhere: attribute definitions belong to blocks, vertices to their
// polyline, and R12 has neither multi-line texts nor ellipses.
TEST(DxfWriters, EachVersionWritesATypeWhereItBelongs) {
  // The create functions are lambdas without captures, which convert to plain function pointers.
  // They return a new geometry on each call, and a case needs two.
  struct Case {
    const char* name;
    int32_t type;
    void* (*create)();
    bool r13_entities, r13_blocks, r12_entities, r12_blocks;
  };
  const Case cases[] = {
      {"LINE", ENTITY_LINE, []() -> void* { return kv_create_line_ent(); }, true, true, true, true},
      {"ATTDEF", ENTITY_ATTDEF, []() -> void* { return kv_create_attdef_ent(); }, false, true,
       false, true},
      {"MTEXT", ENTITY_MTEXT, []() -> void* { return kv_create_mtext_ent(); }, true, true, false,
       false},
      {"SPLINE", ENTITY_SPLINE, []() -> void* { return kv_create_spline_ent(); }, true, true, false,
       false},
      {"MLINE", ENTITY_MLINE, []() -> void* { return kv_create_mline_ent(); }, true, true, false,
       false},
      {"LEADER", ENTITY_LEADER, []() -> void* { return kv_create_leader_ent(); }, true, true, false,
       false},
      {"TOLERANCE", ENTITY_TOLERANCE, []() -> void* { return kv_create_tolerance_ent(); }, true,
       true, false, false},
      {"RAY", ENTITY_RAY, []() -> void* { return kv_create_ray_ent(); }, true, true, false, false},
      {"XLINE", ENTITY_XLINE, []() -> void* { return kv_create_xline_ent(); }, true, true, false,
       false},
      {"ELLIPSE", ENTITY_ELLIPSE, []() -> void* { return kv_create_ellipse_ent(); }, true, true,
       false, false},
      {"VERTEX", ENTITY_VERTEX, []() -> void* { return kv_create_vertex_ent(); }, false, false,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntityHolder e(typed(c.type, c.create()), kv_purge_entity);
    int32_t result = 0;
    EXPECT_EQ(
        writesEntity(printed([&](FILE* f) { result = kv_dxfo_put_entity(f, e.get()); }), c.name),
        c.r13_entities);
    // A type the section does not take is reported as its own number less one, and 0 means
    // written. ATTDEF and VERTEX are the two refused here.
    EXPECT_EQ(result, c.r13_entities ? 0 : c.type - 1);
    EXPECT_EQ(writesEntity(printed([&](FILE* f) { kv_dxf12_put_entity(f, e.get()); }), c.name),
              c.r12_entities);

    std::unique_ptr<block_ent, int32_t (*)(block_ent*)> block(kv_create_block_ent(),
                                                              kv_purge_block);
    kv_strcpy(block->name, 32, "B");
    block->entities = ll_create_list();
    // The block gets an entity of its own, since the first one is released by its holder.
    ll_add_list_item(block->entities, LL_TAIL, typed(c.type, c.create()), c.type);
    EXPECT_EQ(writesEntity(printed([&](FILE* f) { kv_dxfo_put_block(f, block.get()); }), c.name),
              c.r13_blocks);
    EXPECT_EQ(
        writesEntity(printed([&](FILE* f) { kv_dxf12_put_block(f, block.get(), 0); }), c.name),
        c.r12_blocks);
  }
}

// The subclass marker R13 and R14 write last but for the extrusion, which a
// few types never carry; R12 keeps it out of other types.
TEST(DxfWriters, CommonGroupsFollowTheType) {
  struct Case {
    int32_t type;
    const char* marker;
    bool r13_extrusion, r12_extrusion;
  };
  // RAY shows the versions apart: no extrusion in R13, but one in R12. Type 38 and HATCH have no
  // marker, which the check sees as an empty string.
  const Case cases[] = {
      {ENTITY_LINE, "AcDbLine", true, true},
      {ENTITY_ATTDEF, "AcDbText", true, true},
      {ENTITY_DIMENSION, "AcDbDimension", true, true},
      {ENTITY_INSERT, "AcDbBlockReference", true, true},
      {ENTITY_RAY, "AcDbRay", false, true},
      {ENTITY_3DFACE, "AcDbFace", false, false},
      {ENTITY_VERTEX, "AcDbVertex", false, false},
      {ENTITY_VIEWPORT, "AcDbViewport", false, false},
      {38, "", false, true},
      {ENTITY_HATCH, "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EntityHolder e(kv_create_entity(), kv_purge_entity);
    e->entity_type = c.type;
    e->handle = 0x2B;
    // The direction (0, 0, 1) is the DXF default, yet the types that carry an extrusion write it
    // all the same.
    e->coordsys = {0, 0, 1};
    const std::string r13 = printed([&](FILE* f) { kv_dxfo_put_bentity(f, e.get()); });
    // Looking from AcDbEntity onwards skips the marker that entities have in common and finds the
    // one of the type. Its name starts five characters on, behind the code 100 and the line end,
    // and runs to the next carriage return.
    const size_t marker = r13.find("100\r\n", r13.find("AcDbEntity"));
    EXPECT_EQ(marker == std::string::npos
                  ? ""
                  : r13.substr(marker + 5, r13.find('\r', marker + 5) - marker - 5),
              c.marker);
    EXPECT_EQ(r13.find("210\r\n") != std::string::npos, c.r13_extrusion);
    const std::string r12 = printed([&](FILE* f) { kv_dxf12_put_bentity(f, e.get()); });
    EXPECT_EQ(r12.find("210\r\n") != std::string::npos, c.r12_extrusion);
  }

  polyline_ent* record = kv_create_polyline_ent();
  EntityHolder polyline(typed(ENTITY_POLYLINE, record), kv_purge_entity);
  polyline->handle = 0x2C;
  // The entity holds this same record, so changing the flags here changes which marker is written:
  // 1 gives the 2D polyline and 4 the 3D one.
  record->flags = 1;
  EXPECT_NE(printed([&](FILE* f) {
              kv_dxfo_put_bentity(f, polyline.get());
            }).find(pairs({"100", "AcDb2dPolyline"})),
            std::string::npos);
  record->flags = 4;
  EXPECT_NE(printed([&](FILE* f) {
              kv_dxfo_put_bentity(f, polyline.get());
            }).find(pairs({"100", "AcDb3dPolyline"})),
            std::string::npos);
}

TEST(DxfWriters, EachBlockEndTakesAHandle) {
  data_area* database = kv_create_data_area();
  std::unique_ptr<block_ent, int32_t (*)(block_ent*)> block(kv_create_block_ent(), kv_purge_block);
  // The same block is written twice with nothing changed in between, so the two texts can differ
  // only by the handle taken from the database for each end.
  const std::string first =
      printed([&](FILE* f) { kv_dxfo_put_endblock(database, f, block.get()); });
  const std::string second =
      printed([&](FILE* f) { kv_dxfo_put_endblock(database, f, block.get()); });
  EXPECT_TRUE(first.starts_with("0\r\nENDBLK\r\n5\r\n")) << first;
  EXPECT_TRUE(first.ends_with(pairs({"100", "AcDbEntity", "8", "0", "100", "AcDbBlockEnd"})));
  EXPECT_NE(first, second);
  kv_purge_data_area(database);
}

// A DXF file being written is a temporary until it is closed whole.
TEST(DxfWriting, ReplacesTheTargetOnlyWhenClosed) {
  dxftest::Folder folder;
  const std::string target = folder.write("out.dxf", pairs({"0", "EOF"}));
  struct Case {
    int32_t mode;
    std::string expected;
  };
  // The cases build on one another, so their order matters. Modes 1 and 4 start the file anew and
  // leave one pair; 2 and 5 append, giving two and then three. Mode 3 begins with three pairs and
  // ends with three, as when a pair of 10 bytes is written over another of the same 10 bytes.
  const Case cases[] = {
      {1, pairs({"  8", "NEW"})},
      {4, pairs({"  8", "NEW"})},
      {2, pairs({"  8", "NEW", "  8", "NEW"})},
      {5, pairs({"  8", "NEW", "  8", "NEW", "  8", "NEW"})},
      {3, pairs({"  8", "NEW", "  8", "NEW", "  8", "NEW"})},
  };
  for (const Case& c : cases) {
    const std::string before = contents(target);
    FILE* file = kv_dxf_open(target.c_str(), c.mode);
    ASSERT_NE(file, nullptr) << c.mode;
    kv_dxfo_put_grpval(file, 8, "NEW");
    // Without the flush the text could still sit in the stream's buffer, and an unchanged target
    // would prove nothing.
    fflush(file);
    EXPECT_EQ(contents(target), before) << c.mode;
    EXPECT_EQ(kv_dxf_close(file), 0);
    EXPECT_EQ(contents(target), c.expected) << c.mode;
  }
  // A single entry in the folder means that no temporary was left behind by the five writes.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  // Mode 3 needs a file that is already there, and even mode 1 cannot open one in a folder that
  // does not exist; both give null.
  EXPECT_EQ(kv_dxf_open((folder.path() + "/missing.dxf").c_str(), 3), nullptr);
  EXPECT_EQ(kv_dxf_open((folder.path() + "/no/such/out.dxf").c_str(), 1), nullptr);
}

}  // namespace
