// The translators of arcs, circles, ellipses, faces, inserts, attributes,
// dimensions, solids, traces, shapes and texts: what they read and write.

#include "database/dxf/tests/entity_fixture.h"

#include <cstring>

namespace {

using dxftest::groupValues;
using dxftest::pairs;
using dxftest::ReadEntity;
using dxftest::written;
using Strings = std::vector<std::string>;

// Reads each curve or face from its pairs, checks the record, then checks selected groups of what
// the writer prints for it.
TEST(DxfCurvesFaces, ReadAndWritten) {
  ReadEntity arc(
      pairs({"0", "ARC", "8", "A", "10", "1", "20", "2", "40", "3", "50", "0", "51", "90"}));
  ASSERT_EQ(arc.type(), ENTITY_ARC);
  EXPECT_EQ(arc.as<arc_ent>().centre.y, 2.0);
  // The text has no group 30, so the missing z coordinate must come out as zero.
  EXPECT_EQ(arc.as<arc_ent>().centre.z, 0.0);
  EXPECT_EQ(arc.as<arc_ent>().radius, 3.0);
  EXPECT_EQ(arc.as<arc_ent>().end_angle, 90.0);
  // The reader stops at the next group 0 and leaves that pair current, which lets the dispatch go
  // on from it without reading again.
  EXPECT_EQ(arc.code(), 0);
  EXPECT_EQ(arc.value(), "EOF");

  // An empty number is accepted and counts as zero; the arc is still read.
  ReadEntity empty_radius(pairs({"0", "ARC", "40", ""}));
  EXPECT_EQ(empty_radius.as<arc_ent>().radius, 0.0);

  ReadEntity ellipse(
      pairs({"0", "ELLIPSE", "11", "2", "40", "0.5", "41", "0", "42", "6.283185307179586"}));
  ASSERT_EQ(ellipse.type(), ENTITY_ELLIPSE);
  // Parameters stay radians from file to record and back.
  EXPECT_EQ(ellipse.as<ellipse_ent>().start_param, 0.0);
  EXPECT_EQ(ellipse.as<ellipse_ent>().end_param, 6.283185307179586);
  const auto ellipse_groups = written(ellipse.get());
  EXPECT_EQ(groupValues(ellipse_groups, "41"), Strings{"0.000000"});
  // Reals are printed with six decimals, so the stored 6.283185307179586 comes back from a file as
  // 6.283185.
  EXPECT_EQ(groupValues(ellipse_groups, "42"), Strings{"6.283185"});

  ReadEntity face(pairs({"0", "3DFACE", "13", "4", "70", "5"}));
  ASSERT_EQ(face.type(), ENTITY_3DFACE);
  EXPECT_EQ(face.as<face_3d_ent>().edge_flags, 5);
  EXPECT_EQ(face.as<face_3d_ent>().corner4.x, 4.0);
  // Small integers are padded on the left to three characters, and groupValues strips blanks from
  // codes only, so the expected value keeps its two blanks.
  EXPECT_EQ(groupValues(written(face.get()), "70"), Strings{"  5"});

  // OpenDxf adds no "0 EOF", unlike ReadEntity, so the circle's groups run into the end of the
  // file.
  dxftest::OpenDxf cut(pairs({"0", "CIRCLE", "8", "A"}));
  int32_t code = -1;
  char value[256] = "";
  // The translator is called directly here, so the pair that names the entity has to be read
  // first, as the dispatch would have done.
  ASSERT_EQ(kv_dxfi_read_grpval(cut.get(), &code, value), 0);
  entity* circle = kv_create_entity();
  // A file that ends inside an entity gives -2 and leaves the record without geometry. The record
  // itself still belongs to the caller, who purges it.
  EXPECT_EQ(kv_dxfi_get_circle(cut.get(), circle, &code, value), -2);
  EXPECT_EQ(circle->geometry, nullptr);
  kv_purge_entity(circle);

  // A writer given a record of another type returns 1 and prints nothing.
  EXPECT_EQ(
      dxftest::printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_circle_entity(f, arc.get()), 1); }),
      "");
  EXPECT_EQ(dxftest::printed([](FILE* f) { kv_dxfo_put_arc_2d(f, "L", 1, 2, 3, 0, 90); }),
            pairs({"0", "ARC", "  8", "L", " 10", "1.000000", " 20", "2.000000", " 40", "3.000000",
                   " 50", "0.000000", " 51", "90.000000"}));
}

// Group 66 announces attributes, which the reader collects as entities of their own in the
// insert's list until SEQEND.
TEST(DxfInsert, AttributesUpToSeqend) {
  ReadEntity insert(pairs({"0",  "INSERT", "5",  "2A0", "8", "PLAN",   "66", "1",     "2", "DOOR",
                           "10", "1",      "41", "2",   "0", "ATTRIB", "5",  "2A1",   "2", "WIDTH",
                           "1",  "36",     "7",  "",    "0", "ATTRIB", "2",  "SWING", "1", "L",
                           "0",  "SEQEND", "5",  "2A3", "8", "OTHER",  "0",  "LINE"}));
  ASSERT_EQ(insert.type(), ENTITY_INSERT);
  EXPECT_EQ(insert.get()->handle, 0x2A0u);
  // SEQEND carries layer OTHER, which must not replace the insert's own layer.
  EXPECT_STREQ(insert.get()->layer, "PLAN");
  const insert_ent& record = insert.as<insert_ent>();
  EXPECT_STREQ(record.name, "DOOR");
  EXPECT_EQ(record.xscale, 2.0);
  ASSERT_EQ(ll_get_list_count(record.attribs), 2);
  const auto* first = static_cast<entity*>(record.attribs->head->data);
  EXPECT_EQ(first->handle, 0x2A1u);
  EXPECT_STREQ(static_cast<attrib_ent*>(first->geometry)->tag, "WIDTH");
  // An empty style name in group 7 is replaced by STANDARD.
  EXPECT_STREQ(static_cast<attrib_ent*>(first->geometry)->style, "STANDARD");
  // SEQEND is used up with the insert, so the next entity is the one left current.
  EXPECT_EQ(insert.value(), "LINE");

  const std::string text = written(insert.get());
  EXPECT_EQ(groupValues(text, "66"), Strings{"1"});
  EXPECT_EQ(groupValues(text, "0"), (Strings{"INSERT", "ATTRIB", "ATTRIB", "SEQEND"}));
  // The insert's rotation 0 is left out; the attributes write theirs.
  EXPECT_EQ(groupValues(text, "50").size(), 2u);

  // Without group 66 no list is made. The writer then leaves out both group 66 and SEQEND, while
  // the negative angle and a count of 1 are still written.
  ReadEntity alone(
      pairs({"0", "INSERT", "2", "X", "50", "-90", "70", "1", "71", "1", "0", "LINE"}));
  EXPECT_EQ(alone.as<insert_ent>().attribs, nullptr);
  const std::string plain = written(alone.get());
  EXPECT_EQ(groupValues(plain, "50"), Strings{"-90.000000"});
  EXPECT_EQ(groupValues(plain, "71"), Strings{"1"});
  EXPECT_EQ(groupValues(plain, "66"), Strings{});
  EXPECT_EQ(groupValues(plain, "0"), Strings{"INSERT"});
}

// A definition holds a tag, a prompt and a value; an attribute has no prompt, so its reader passes
// over group 3.
TEST(DxfAttributes, DefinitionsAndValues) {
  ReadEntity attdef(
      pairs({"0", "ATTDEF", "2", "ROOM", "3", "Room name?", "1", "Kitchen", "0", "ENDBLK"}));
  ASSERT_EQ(attdef.type(), ENTITY_ATTDEF);
  const attdef_ent& definition = attdef.as<attdef_ent>();
  EXPECT_STREQ(definition.tag, "ROOM");
  EXPECT_STREQ(definition.prompt, "Room name?");
  EXPECT_STREQ(definition.value, "Kitchen");
  const std::string text =
      dxftest::printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_attdef_entity(f, attdef.get()), 0); });
  EXPECT_EQ(groupValues(text, "3"), Strings{"Room name?"});
  EXPECT_EQ(groupValues(text, "1"), Strings{"Kitchen"});
  // The attribute writer refuses a definition, although the two records have similar fields.
  EXPECT_EQ(
      dxftest::printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_attrib_entity(f, attdef.get()), 1); }),
      "");

  ReadEntity attrib(pairs({"0", "ATTRIB", "1", "old", "1", "new", "3", "ignored", "0", "LINE"}));
  ASSERT_EQ(attrib.type(), ENTITY_ATTRIB);
  // When group 1 is repeated, the last value wins.
  EXPECT_STREQ(attrib.as<attrib_ent>().value, "new");
  const std::string values =
      dxftest::printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_attrib_entity(f, attrib.get()), 0); });
  EXPECT_EQ(groupValues(values, "3"), Strings{});
  // The attribute was read without a tag; the writer puts a single blank there instead of an empty
  // line.
  EXPECT_EQ(groupValues(values, "2"), Strings{" "});
}

// Writes one dimension per type value and checks which subclass marker follows AcDbDimension and
// which point and angle groups appear.
TEST(DxfDimension, KindDecidesMarkerAndPoints) {
  struct Case {
    const char* dimtype;
    const char* marker;
    Strings points;
  };
  // The low three bits of each value go with its row: 33 leaves 1, 32 leaves 0, 70 leaves 6, and
  // -4 leaves 4 in two's complement. 7 has no kind, so it gets neither a third marker nor points.
  const Case cases[] = {
      {"1", "AcDbAlignedDimension", {"12", "13", "14"}},
      {"33", "AcDbAlignedDimension", {"12", "13", "14"}},
      {"32", "AcDbAlignedDimension", {"12", "13", "14", "50"}},
      {"-4", "AcDbRadialDimension", {"15", "40"}},
      {"3", "AcDbDiametricDimension", {"15", "40"}},
      {"2", "AcDb3PointAngularDimension", {"13", "14", "15", "16"}},
      {"5", "AcDb3PointAngularDimension", {"13", "14", "15"}},
      {"70", "AcDbOrdinateDimension", {"13", "14"}},
      {"7", nullptr, {}},
  };
  for (const Case& c : cases) {
    // Only group 13 has a value, so the other points show that groups are written for the kind and
    // not for what was read. Group 48 is given to show that a dimension keeps its line scale of 1.
    ReadEntity dimension(pairs({"0", "DIMENSION", "5", "300", "48", "0.5", "70", c.dimtype, "13",
                                "7", "1", "a", "1", "b", "53", "0.00000005", "0", "EOF"}));
    ASSERT_EQ(dimension.type(), ENTITY_DIMENSION);
    EXPECT_EQ(dimension.get()->lscale, 1.0);
    EXPECT_STREQ(dimension.as<dim_ent>().text, "b");
    EXPECT_EQ(dimension.as<dim_ent>().defpnt2.x, 7.0);
    const std::string text = written(dimension.get());
    Strings markers = groupValues(text, "100");
    EXPECT_EQ(markers[1], "AcDbDimension") << c.dimtype;
    // The size test lets the row without a marker compare as two empty strings instead of reading
    // past the end.
    EXPECT_EQ(markers.size() > 2 ? markers[2] : "", c.marker ? c.marker : "") << c.dimtype;
    Strings points;
    // Codes are collected in the order of this list, not in that of the output, so the rows above
    // must name them in the same order.
    for (const char* code : {"12", "13", "14", "15", "16", "40", "50"})
      if (!groupValues(text, code).empty()) points.push_back(code);
    EXPECT_EQ(points, c.points) << c.dimtype;
    // The angle 0.00000005 was read, but it is near enough to zero to be left out like a zero.
    EXPECT_EQ(groupValues(text, "53"), Strings{});
    EXPECT_EQ(groupValues(text, "3"), Strings{"STANDARD"});
    EXPECT_EQ(groupValues(text, "2"), Strings{" "});
  }
}

TEST(DxfSolidsShapes, ReadAndWritten) {
  ReadEntity solid(pairs({"0", "SOLID", "10", "1", "11", "2", "12", "3", "0", "EOF"}));
  ASSERT_EQ(solid.type(), ENTITY_SOLID);
  EXPECT_EQ(solid.as<solid_ent>().corner3.x, 3.0);
  // The fourth corner was not in the text; it is still written, as zero.
  EXPECT_EQ(groupValues(written(solid.get()), "13"), Strings{"0.000000"});

  ReadEntity trace(pairs({"0", "TRACE", "13", "4", "0", "EOF"}));
  ASSERT_EQ(trace.type(), ENTITY_TRACE);
  EXPECT_EQ(groupValues(written(trace.get()), "13"), Strings{"4.000000"});

  struct Case {
    const char* xscale;
    Strings written;
  };
  // A null scale means that group 41 is not given. 1.0000001 counts as the default 1 and is left
  // out, while 1.001 is far enough from it to be written.
  for (const Case& c : {Case{nullptr, {}}, Case{"1.0000001", {}}, Case{"1.001", {"1.001000"}}}) {
    std::string text = pairs(
        {"0", "SHAPE", "2", "A_SHAPE_NAME_OF_FORTY_CHARACTERS_LONG_XX", "48", "0.5", "60", "1"});
    if (c.xscale) text += pairs({"41", c.xscale});
    ReadEntity shape(text);
    ASSERT_EQ(shape.type(), ENTITY_SHAPE);
    // The name has 40 characters and the record keeps 31.
    EXPECT_EQ(std::strlen(shape.as<shape_ent>().name), 31u);
    EXPECT_EQ(shape.get()->lscale, 1.0);
    // Group 60 is turned round on reading: 1 in the file means hidden and is stored as visible 0.
    EXPECT_EQ(shape.get()->visible, 0);
    EXPECT_EQ(groupValues(written(shape.get()), "41"), c.written);
  }
}

TEST(DxfTexts, ReadAndWritten) {
  ReadEntity text(pairs({"0", "TEXT", "1", "first", "1", "second", "7", "", "72", "0", "73", "2",
                         "11", "5", "0", "EOF"}));
  ASSERT_EQ(text.type(), ENTITY_TEXT);
  EXPECT_STREQ(text.as<text_ent>().text, "second");
  EXPECT_STREQ(text.as<text_ent>().name, "STANDARD");
  std::string out = written(text.get());
  // A horizontal justification of 0 is left out, while the vertical one of 2 is written and brings
  // the alignment point of group 11 with it.
  EXPECT_EQ(groupValues(out, "72"), Strings{});
  EXPECT_EQ(groupValues(out, "73"), Strings{"2"});
  EXPECT_EQ(groupValues(out, "11"), Strings{"5.000000"});

  // With both justifications at 0 the alignment point is dropped, although the record still holds
  // it.
  text.as<text_ent>().vjust = 0;
  // The exchange leaves null in the record, so the fixture does not free the text a second time.
  // The writer must print a null text as an empty value.
  kv_purge_char_array(std::exchange(text.as<text_ent>().text, nullptr));
  out = written(text.get());
  EXPECT_EQ(groupValues(out, "11"), Strings{});
  EXPECT_EQ(groupValues(out, "1"), Strings{""});

  ReadEntity mtext(pairs({"0", "MTEXT", "3", "A", "3", "B", "1", "C", "0", "EOF"}));
  ASSERT_EQ(mtext.type(), ENTITY_MTEXT);
  const std::string pieces = written(mtext.get());
  // The pieces stay apart and in order: the leading ones go out under group 3 and the last under
  // group 1.
  EXPECT_EQ(groupValues(pieces, "3"), (Strings{"A", "B"}));
  EXPECT_EQ(groupValues(pieces, "1"), Strings{"C"});
  EXPECT_EQ(groupValues(pieces, "7"), Strings{"STANDARD"});

  // The temporary string lives until the end of the whole declaration, so its c_str() holds while
  // pairs copies it. Of its 60 characters the record keeps 49.
  ReadEntity tolerance(pairs({"0", "TOLERANCE", "1", std::string(60, 'x').c_str(), "0", "EOF"}));
  ASSERT_EQ(tolerance.type(), ENTITY_TOLERANCE);
  EXPECT_EQ(std::strlen(tolerance.as<tolerance_ent>().text), 49u);
}

}  // namespace
