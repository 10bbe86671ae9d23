// The sections of written files line by line: CLASSES, the tables each
// version adds or lays out its own way, and the R12 entity writers.

#include "database/dxf/tests/written_lines.h"

namespace {

using dxftest::Drawing;
using dxftest::Lines;
using dxftest::run;

// Builds small drawings in memory, has them written as DXF text for a version word, and compares
// stretches of the lines with what is expected. A test fills a Drawing, calls written, and cuts
// out a stretch with run, which starts at a given sequence of lines and gives an empty result when
// that sequence is absent. Comparisons are on exact text, so the padding of group codes and
// numbers is part of what is tested.
const Lines kClasses = {"  0",   "SECTION", "  2",           "CLASSES", "  0",
                        "CLASS", "  1",     "DICTIONARYVAR", "  2",     "AcDbDictionaryVar",
                        "  3",   "AutoCAD", " 90",           "  0",     "280",
                        "  0",   "281",     "  0",           "  0",     "ENDSEC"};

TEST(DxfSectionWriters, ClassesOfR13AndR14) {
  const Drawing drawing;
  // Both versions get the same text. The search starts at the section name, so the first two of
  // the 20 lines are skipped, which leaves the 18 asked for.
  for (int32_t word : {13, 14})
    EXPECT_EQ(run(drawing.written(word), {"  2", "CLASSES"}, 18),
              Lines(kClasses.begin() + 2, kClasses.end()))
        << word;
  // R12 has no such section, so the search finds nothing.
  EXPECT_EQ(run(drawing.written(12), {"  2", "CLASSES"}, 1), Lines{});
}

const Lines kFixedAcad = {
    "  0", "APPID", "  5",  "11", "100", "AcDbSymbolTableRecord", "100", "AcDbRegAppTableRecord",
    "  2", "ACAD",  "  70", "0"};

TEST(DxfSectionWriters, R14ApplicationAcadInEveryFile) {
  const Drawing other;
  kv_update_appid_table(other.db, UPDATE_ADD, kv_create_appid_tbl("VORN"));
  const Lines with_other = other.written(14);
  EXPECT_EQ(run(with_other, {"  2", "APPID"}, 8),
            (Lines{"  2", "APPID", "  5", "9", "100", "AcDbSymbolTable", " 70", "     1"}));
  // The fixed record is 12 lines long; asking for 14 takes in the ENDTAB after it, which proves
  // that it closes the table.
  EXPECT_EQ(run(with_other, {"  0", "APPID", "  5", "11"}, 14), [] {
    Lines fixed = kFixedAcad;
    fixed.insert(fixed.end(), {"  0", "ENDTAB"});
    return fixed;
  }());
  EXPECT_EQ(run(other.written(13), {"  5", "11"}, 2), Lines{});
  const Drawing own;
  // With an ACAD application of its own the drawing must not get the fixed one as well, so handle
  // 11 is not found.
  kv_update_appid_table(own.db, UPDATE_ADD, kv_create_appid_tbl("ACAD"));
  EXPECT_EQ(run(own.written(14), {"  5", "11"}, 2), Lines{});
}

TEST(DxfSectionWriters, R14BlockRecordsStartWithTheSpaces) {
  const Drawing drawing;
  for (const char* name : {"ROOM", "ZIZEVORUD_LEFT", "ZIZEVORUD_UP"}) {
    block_tbl* record = kv_create_block_tbl(name);
    ll_add_list_item(drawing.db->block_record_list, LL_TAIL, record, TABLE_BLOCK_RECORD);
  }
  const Lines all = drawing.written(14);
  const Lines head = {"  2", "BLOCK_RECORD",
                      "  5", "1",
                      "100", "AcDbSymbolTable",
                      "0",   "BLOCK_RECORD",
                      "5",   "19",
                      "100", "AcDbSymbolTableRecord",
                      "100", "AcDbBlockTableRecord",
                      "2",   "*MODEL_SPACE",
                      "0",   "BLOCK_RECORD",
                      "5",   "16",
                      "100", "AcDbSymbolTableRecord",
                      "100", "AcDbBlockTableRecord",
                      "2",   "*PAPER_SPACE"};
  // The head is 13 pairs, 26 lines: the table's own groups, then model space with handle 19 and
  // paper space with 16, both ahead of the records added above.
  EXPECT_EQ(run(all, {"  2", "BLOCK_RECORD"}, head.size()), head);
  const Lines table = run(all, {"  2", "BLOCK_RECORD"}, 60);
  // Whole lines are compared, so a name counts when it matches exactly. The 60 lines reach past
  // the 26 of the head to the added records.
  EXPECT_EQ(std::ranges::count(table, "ROOM"), 1);
  EXPECT_EQ(std::ranges::count(table, "ZIZEVORUD_UP"), 1);
  EXPECT_EQ(std::ranges::count(table, "ZIZEVORUD_LEFT"), 0);
}

// Whatever the viewport's own lens, R12 writes 50.
TEST(DxfSectionWriters, R12TableRecords) {
  const Drawing drawing;
  layer_tbl* walls = kv_create_layer_tbl("WALLS");
  kv_set_layer_tbl("WALLS", 0, 9001, "DASHED", walls);
  kv_update_layer_table(drawing.db, UPDATE_ADD, walls);
  ltype_tbl* dashed = kv_create_ltype_tbl("DASHED");
  const double dashes[] = {0.5, -0.25};
  // The pattern length 0.75 is the dash of 0.5 plus the gap of 0.25. The empty description comes
  // out as a single blank in group 3.
  kv_set_ltype_tbl("DASHED", 0, "", 65, 2, 0.75, dashes, dashed);
  kv_update_ltype_table(drawing.db, UPDATE_ADD, dashed);
  static_cast<vport_tbl*>(drawing.db->vport_list->head->data)->view_distance = 35;
  ll_add_list_item(drawing.db->style_list, LL_TAIL, kv_create_style_tbl(""), TABLE_STYLE);
  const Lines all = drawing.written(12);
  EXPECT_EQ(run(all, {"0", "LAYER", "2", "WALLS"}, 10),
            (Lines{"0", "LAYER", "2", "WALLS", "70", "  0", "62", " 14", "6", "DASHED"}));
  EXPECT_EQ(run(all, {"0", "LTYPE", "2", "DASHED"}, 16),
            (Lines{"0", "LTYPE", "2", "DASHED", "70", "  0", "3", " ", "72", " 65", "73", "  2",
                   "40", "0.750000", "49", "0.500000"}));
  // The run above ends with the first dash; this one starts there and shows that the gap keeps its
  // minus sign.
  EXPECT_EQ(run(all, {"49", "0.500000"}, 4), (Lines{"49", "0.500000", "49", "-0.250000"}));
  const Lines vports = run(all, {"  2", "VPORT"}, 60);
  EXPECT_EQ(run(vports, {"42"}, 2), (Lines{"42", "50.000000"}));
  // The unnamed style is counted and not written.
  const int32_t styles = ll_get_list_count(drawing.db->style_list);
  char count[16];
  snprintf(count, sizeof count, "%6d", styles);
  EXPECT_EQ(run(all, {"  2", "STYLE", " 70"}, 4), (Lines{"  2", "STYLE", " 70", count}));
  // The table's name gives one line STYLE and each named record another. With N styles, one of
  // them unnamed, that makes 1 + (N - 1) = N lines.
  EXPECT_EQ(std::ranges::count(all, "STYLE"), static_cast<long>(styles));
}

// The R12 LINE with every common group, and its colours under both conventions.
TEST(DxfSectionWriters, R12Line) {
  const Drawing drawing;
  line_ent* line = kv_create_line_ent();
  *line = {{0, 0, 0}, {3, 4, 0}};
  entity* e = dxftest::entityOf(drawing.db, ENTITY_LINE, line, 256);
  kv_set_entity_layer(e, "0");
  kv_set_entity_line_style(e, "BYLAYER");
  drawing.add(e);
  // These 32 lines run to the end of the file, so they also prove that the LINE is followed by
  // nothing but ENDSEC and EOF.
  EXPECT_EQ(run(drawing.written(12), {"  2", "ENTITIES"}, 32),
            (Lines{"  2", "ENTITIES", "0",   "LINE",     "  8", "0",        "  6", "BYLAYER",
                   " 62", " 256",     "210", "0.000000", "220", "0.000000", "230", "1.000000",
                   " 10", "0.000000", " 20", "0.000000", " 30", "0.000000", " 11", "3.000000",
                   " 21", "4.000000", " 31", "0.000000", "  0", "ENDSEC",   "  0", "EOF"}));
  // Colour 0 leaves group 62 out under the word -12 and is written as 7 under 0, while 9008
  // becomes 0 under both.
  for (auto [color, word, expected] :
       {std::tuple{0, -12, Lines{}}, std::tuple{0, 0, Lines{" 62", "   7"}},
        std::tuple{9008, -12, Lines{" 62", "   0"}}, std::tuple{9008, 0, Lines{" 62", "   0"}}}) {
    // The drawing holds this very entity, so a colour changed here shows in the next write.
    e->color = color;
    EXPECT_EQ(run(dxftest::entityPairs(drawing.written(word), "LINE"), {" 62"}, 2), expected)
        << color << " " << word;
  }
}

TEST(DxfSectionWriters, R12PolylineElevationAndVertexForms) {
  const Drawing drawing;
  const pnt_3d points[3] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  entity* closed = kv_construct_polyline(drawing.db, 1, points, 3);
  static_cast<polyline_ent*>(closed->geometry)->elevation.z = 2.5;
  drawing.add(closed);
  // Every imported light-weight polyline holds its points this way.
  drawing.add(kv_construct_pvertex(drawing.db, 0, points, 3));
  const Lines all = drawing.written(12);
  EXPECT_EQ(run(all, {" 66", " 1"}, 14),
            (Lines{" 66", " 1", " 10", "0.000000", " 20", "0.000000", " 30", "2.500000", " 70",
                   "  1", " 40", "0.000000", " 41", "0.000000"}));
  // SEQEND ends the first polyline, so this stretch holds the second without the vertices of the
  // first.
  const Lines second = run(all, {"  0", "SEQEND", "0", "POLYLINE"}, 200);
  EXPECT_EQ(run(second, {" 66"}, 4), (Lines{" 66", " 1", " 70", "  0"}));
  EXPECT_EQ(std::ranges::count(second, "VERTEX"), 3);
  Lines ys;
  // Steps of two look at group codes alone, so a value cannot pass for a code. The second POLYLINE
  // record has no 20 of its own, which leaves the y values of its three vertices.
  for (size_t i = 0; i + 1 < second.size(); i += 2)
    if (second[i] == " 20") ys.push_back(second[i + 1]);
  EXPECT_EQ(ys, (Lines{"0.000000", "0.000000", "3.000000"}));
}

TEST(DxfSectionWriters, R12InsertWithAttributes) {
  const Drawing drawing;
  insert_ent* insert = kv_create_insert_ent();
  kv_strcpy(insert->name, sizeof insert->name, "ROOMTAG");
  insert->attribs_follow = 1;
  // Zero rows and columns write no array groups: the expected text goes from 43 straight to the
  // first ATTRIB.
  insert->rows = 0;
  insert->columns = 0;
  insert->attribs = dxftest::entityList({dxftest::attributeOf(drawing.db, "ROOM", "Kitchen", 10),
                                         dxftest::attributeOf(drawing.db, "AREA", "", 9)});
  entity* e = dxftest::entityOf(drawing.db, ENTITY_INSERT, insert, 256);
  drawing.add(e);
  const Lines attrib_tail = {" 70", "  0",      " 73", "  0",      " 50", "0.000000",
                             " 41", "1.000000", " 51", "0.000000", "  7", "STANDARD",
                             " 71", "  0",      " 72", "  0",      " 74", "  0",
                             " 11", "0.000000", " 21", "0.000000", " 31", "0.000000"};
  Lines expected = {"0",   "INSERT",   "  8", "0",        "  6", "BYLAYER",  " 62", " 256",
                    "210", "0.000000", "220", "0.000000", "230", "1.000000", " 66", "1",
                    "  2", "ROOMTAG",  " 10", "0.000000", " 20", "0.000000", " 30", "0.000000",
                    " 41", "1.000000", " 42", "1.000000", " 43", "1.000000"};
  // The attributes keep their list order. The empty value of AREA still gets its group 1 and an
  // empty line; DXF is read in pairs of lines, and a dropped one would shift the rest.
  for (auto [y, value, tag] :
       {std::tuple{"10.000000", "Kitchen", "ROOM"}, std::tuple{"9.000000", "", "AREA"}}) {
    expected.insert(
        expected.end(),
        {"0",   "ATTRIB",   "  8", "0",        "  6", "BYLAYER",   " 62", "   3", "210", "0.000000",
         "220", "0.000000", "230", "1.000000", " 10", "10.000000", " 20", y,      " 30", "0.000000",
         " 40", "1.000000", "  1", value,      "  2", tag});
    expected.insert(expected.end(), attrib_tail.begin(), attrib_tail.end());
  }
  expected.insert(expected.end(), {"  0", "SEQEND", "  0", "ENDSEC"});
  EXPECT_EQ(run(drawing.written(12), {"0", "INSERT"}, expected.size()), expected);
}

// 73 and the alignment point go with a vertical justification alone.
TEST(DxfSectionWriters, R12TextJustifications) {
  struct Case {
    int32_t hjust, vjust;
    Lines expected;
  };
  // A justification of 0 leaves its own group out: {0, 2} gives 73 without 72, and {1, 0} gives 72
  // without 73. Either one brings the point (4, 2, 0) as 11, 21 and 31.
  const Case cases[] = {
      {0, 0, {"  7", "STANDARD"}},
      {0,
       2,
       {"  7", "STANDARD", " 73", "2", " 11", "4.000000", " 21", "2.000000", " 31", "0.000000"}},
      {1,
       0,
       {"  7", "STANDARD", " 72", "1", " 11", "4.000000", " 21", "2.000000", " 31", "0.000000"}},
  };
  for (const Case& c : cases) {
    const Drawing drawing;
    text_ent* text = kv_create_text_ent();
    text->height = 0.5;
    text->hjust = c.hjust;
    text->vjust = c.vjust;
    text->alignpnt = {4, 2, 0};
    text->name[0] = '\0';
    drawing.add(dxftest::entityOf(drawing.db, ENTITY_TEXT, text));
    const Lines pairs = dxftest::entityPairs(drawing.written(12), "TEXT");
    // Twenty lines are more than remain, so the run reaches the end of the record and shows that
    // no further group follows.
    EXPECT_EQ(run(pairs, {"  7"}, 20), c.expected) << c.hjust << c.vjust;
    EXPECT_EQ(run(pairs, {"  1"}, 2), (Lines{"  1", ""}));
  }
}

// The kind without its flag bits chooses the points.
TEST(DxfSectionWriters, R12DimensionPointsByKind) {
  struct Case {
    int32_t dimtype;
    Lines codes;
  };
  // 33 is 32 + 1 and gives the points of 1; 70 is 64 + 6. The number 9 adds no points to 10 and
  // 11.
  const Case cases[] = {
      {1, {" 10", " 11", " 12", " 13", " 14"}},
      {33, {" 10", " 11", " 12", " 13", " 14"}},
      {-4, {" 10", " 11", " 15"}},
      {2, {" 10", " 11", " 13", " 14", " 15", " 16"}},
      {5, {" 10", " 11", " 13", " 14", " 15"}},
      {70, {" 10", " 11", " 13", " 14"}},
      {9, {" 10", " 11"}},
  };
  for (const Case& c : cases) {
    const Drawing drawing;
    dim_ent* dimension = kv_create_dim_ent();
    dimension->dimtype = c.dimtype;
    drawing.add(dxftest::entityOf(drawing.db, ENTITY_DIMENSION, dimension));
    const Lines pairs = dxftest::entityPairs(drawing.written(12), "DIMENSION");
    Lines points;
    // Starting at 2 skips the pair with the record's name. Comparing codes as strings works
    // because they are padded to three characters: a padded 2 sorts below 10, while 70 and 210
    // sort above 16.
    for (size_t i = 2; i < pairs.size(); i += 2)
      if (pairs[i] >= " 10" && pairs[i] <= " 16") points.push_back(pairs[i]);
    EXPECT_EQ(points, c.codes) << c.dimtype;
    // Group 70 keeps the whole number, flag bits and sign included.
    EXPECT_EQ(run(pairs, {" 70"}, 2), (Lines{" 70", std::to_string(c.dimtype)}));
  }
}

}  // namespace
