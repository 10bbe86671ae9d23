// POLYLINE, VERTEX and LWPOLYLINE: widths passed from vertex to vertex, the
// forms an LWPOLYLINE becomes, and every form written back as VERTEX entities.

#include "database/dxf/tests/entity_fixture.h"

#include <cmath>

namespace {

using dxftest::groupValues;
using dxftest::pairs;
using dxftest::ReadEntity;
using dxftest::written;
using Strings = std::vector<std::string>;

const polyline_ent& polylineOf(const ReadEntity& read) { return read.as<polyline_ent>(); }

// The index must be below the length of the list, as the walk does not check for its end. Geometry
// is not checked either: it has to match the kind of the list's items, and the plain form of an
// LWPOLYLINE, whose single item is not an entity, cannot be read this way.
template <class Geometry>
const Geometry& vertexAt(const polyline_ent& polyline, int index) {
  list_item* item = polyline.vertices->head;
  while (index-- > 0) item = item->next;
  return *static_cast<const Geometry*>(static_cast<entity*>(item->data)->geometry);
}

TEST(DxfPolyline, VerticesInheritWidths) {
  // Only the first vertex has a 40 and only the second a 41, so every other width has to be passed
  // on.
  ReadEntity read(pairs({"0", "POLYLINE", "8", "P",      "40", "1",   "41", "3",      "70", "257",
                         "0", "VERTEX",   "8", "WALLS",  "40", "5",   "0",  "VERTEX", "41", "7",
                         "0", "VERTEX",   "0", "SEQEND", "0",  "LINE"}));
  ASSERT_EQ(read.type(), ENTITY_POLYLINE);
  const polyline_ent& polyline = polylineOf(read);
  // The file's 257 is 256 + 1, and only the 1 is kept: the 256 bit is not taken over from a
  // POLYLINE.
  EXPECT_EQ(polyline.flags, 1);
  ASSERT_EQ(ll_get_list_count(polyline.vertices), 3);
  // A vertex starts with the end width of the one before it. The first has 40 = 5, which sets its
  // end too, in place of the polyline's 3; the second starts at 5 and ends at its own 7; the third
  // has no widths and is 7 at both ends.
  const double expected[3][2] = {{5, 5}, {5, 7}, {7, 7}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(vertexAt<vertex_ent>(polyline, i).start_width, expected[i][0]) << i;
    EXPECT_EQ(vertexAt<vertex_ent>(polyline, i).end_width, expected[i][1]) << i;
  }
  EXPECT_STREQ(static_cast<entity*>(polyline.vertices->head->data)->layer, "WALLS");
  EXPECT_STREQ(read.get()->layer, "P");
  // Reading stops at SEQEND and does not go on to the LINE behind it.
  EXPECT_EQ(read.value(), "SEQEND");

  ReadEntity constant(
      pairs({"0", "POLYLINE", "40", "2", "0", "VERTEX", "0", "VERTEX", "0", "SEQEND"}));
  // A 40 without a 41 gives both widths, and they pass through the first vertex to the second.
  EXPECT_EQ(polylineOf(constant).end_width, 2.0);
  EXPECT_EQ(vertexAt<vertex_ent>(polylineOf(constant), 1).end_width, 2.0);
}

TEST(DxfPolyline, MissingSeqendLeavesTheNextEntity) {
  ReadEntity read(pairs({"0", "POLYLINE", "0", "VERTEX", "10", "1", "0", "VERTEX", "10", "2", "0",
                         "LINE", "10", "9"}));
  ASSERT_EQ(read.type(), ENTITY_POLYLINE);
  EXPECT_EQ(ll_get_list_count(polylineOf(read).vertices), 2);
  entity* line = kv_create_entity();
  // The 0 group that ended the polyline is also the start of the LINE, so the reader must hand it
  // on; if it were used up, the next read would miss this entity.
  EXPECT_EQ(read.readNext(line), ENTITY_LINE);
  kv_purge_entity(line);
}

TEST(DxfLwPolyline, FormsByWidthsAndBulges) {
  struct Case {
    const char* name;
    std::string groups;
    int32_t flags;
    int32_t kind;  // of the vertex list's items
    int32_t count;
  };
  // The points come without their count, so that a case can put the 90 before them, after them or
  // leave it out.
  const std::string three =
      pairs({"10", "0", "20", "0", "10", "4", "20", "0", "10", "4", "20", "3"});
  // Without widths and bulges the flags gain 256: 129 gives 256 + 1 = 257 and 128 gives 256 + 128
  // = 384, so the 128 bit stays when alone but not beside the closed bit. The count in 90 is an
  // upper limit that must come first: missing, negative or late it lets no vertex in, and two
  // thousand million still gives the three that are there. A vertex past the count is dropped
  // together with its bulge, so the form stays plain.
  const Case cases[] = {
      {"plain", pairs({"90", "3"}) + three, 256, DATATYPE_PVERTEX, 3},
      {"closed 129", pairs({"90", "3", "70", "129"}) + three, 257, DATATYPE_PVERTEX, 3},
      {"plinegen 128", pairs({"90", "3", "70", "128"}) + three, 384, DATATYPE_PVERTEX, 3},
      {"engine bit in the file", pairs({"90", "3", "70", "256"}) + three, 256, DATATYPE_PVERTEX, 3},
      {"no vertices", pairs({"90", "3"}), 256, DATATYPE_PVERTEX, 0},
      {"no count", three, 256, DATATYPE_PVERTEX, 0},
      {"negative count", pairs({"90", "-5"}) + three, 256, DATATYPE_PVERTEX, 0},
      {"vertices before the count", three + pairs({"90", "3"}), 256, DATATYPE_PVERTEX, 0},
      {"huge count", pairs({"90", "2000000000"}) + three, 256, DATATYPE_PVERTEX, 3},
      {"more vertices than counted", pairs({"90", "2"}) + three + pairs({"42", "1"}), 256,
       DATATYPE_PVERTEX, 2},
      {"bulge", pairs({"90", "2", "10", "0", "20", "0", "42", "1.0", "10", "2", "20", "0"}), 0,
       ENTITY_POLYARC, 2},
      {"width", pairs({"90", "2", "10", "0", "20", "0", "40", "0.2", "10", "2", "20", "0"}), 0,
       ENTITY_WIDE_VERTEX, 2},
      {"width and bulge",
       pairs({"90", "2", "43", "0.5", "10", "0", "20", "0", "42", "1", "10", "2", "41", "9"}), 0,
       ENTITY_VERTEX, 2},
      {"groups before the first 10", pairs({"90", "1", "20", "5", "40", "3", "42", "1"}), 256,
       DATATYPE_PVERTEX, 0},
  };
  for (const Case& c : cases) {
    ReadEntity read(pairs({"0", "LWPOLYLINE", "8", "ROOMS"}) + c.groups);
    ASSERT_EQ(read.type(), ENTITY_POLYLINE) << c.name;
    const polyline_ent& polyline = polylineOf(read);
    EXPECT_EQ(polyline.flags, c.flags) << c.name;
    ASSERT_NE(polyline.vertices, nullptr) << c.name;
    const list_item* head = polyline.vertices->head;
    // Even a polyline without vertices has one item in its list, with a count of 0.
    ASSERT_NE(head, nullptr) << c.name;
    EXPECT_EQ(head->datatype, c.kind) << c.name;
    // The plain form keeps all points in one list item that has its own count; the other forms
    // have one item for each vertex.
    const int32_t count = c.kind == DATATYPE_PVERTEX ? static_cast<pvertex_ent*>(head->data)->count
                                                     : ll_get_list_count(polyline.vertices);
    EXPECT_EQ(count, c.count) << c.name;
    // Only the items of the other forms are entities, so only they have a layer to compare.
    if (c.kind != DATATYPE_PVERTEX) {
      EXPECT_STREQ(static_cast<entity*>(head->data)->layer, "ROOMS") << c.name;
    }
  }
}

TEST(DxfLwPolyline, BulgesAndWidthsOfTheVertices) {
  ReadEntity arcs(pairs(
      {"0", "LWPOLYLINE", "90", "2", "10", "0", "20", "0", "42", "1.0", "10", "2", "20", "0"}));
  EXPECT_NEAR(vertexAt<polyarc_geom>(polylineOf(arcs), 0).bulge, 1.0, 1e-9);
  EXPECT_EQ(vertexAt<polyarc_geom>(polylineOf(arcs), 1).bulge, 0.0);

  // A constant width in 43 wins over a vertex's own 40, so the 3 is not used.
  ReadEntity constant(pairs({"0", "LWPOLYLINE", "90", "2", "43", "0.5", "10", "0", "20", "0", "40",
                             "3", "10", "2", "20", "0"}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(vertexAt<wide_vertex_geom>(polylineOf(constant), i).start_width, 0.5);
    EXPECT_EQ(vertexAt<wide_vertex_geom>(polylineOf(constant), i).end_width, 0.5);
  }

  // A 43 of 0 is no constant width, so the vertex's own 40 counts. Unlike in a POLYLINE, the end
  // width does not follow it, and nothing is passed on to the next vertex.
  ReadEntity own(pairs({"0", "LWPOLYLINE", "90", "2", "43", "0", "10", "0", "20", "0", "40", "0.2",
                        "10", "2", "20", "0"}));
  EXPECT_EQ(vertexAt<wide_vertex_geom>(polylineOf(own), 0).start_width, 0.2);
  EXPECT_EQ(vertexAt<wide_vertex_geom>(polylineOf(own), 0).end_width, 0.0);
  EXPECT_EQ(vertexAt<wide_vertex_geom>(polylineOf(own), 1).start_width, 0.0);
}

// Each form is written as one VERTEX a point, and reads back to the same outline.
TEST(DxfPolylineWriter, EveryFormWritesItsVertices) {
  // In turn a closed plain outline, one with a bulge, one with widths, and a polyface mesh whose
  // second VERTEX holds indices in place of a point.
  const std::string forms[] = {
      pairs({"0",  "LWPOLYLINE", "5",  "200", "90", "3", "70", "1", "10", "0",
             "20", "0",          "10", "4",   "20", "0", "10", "4", "20", "3"}),
      pairs(
          {"0", "LWPOLYLINE", "90", "2", "10", "0", "20", "0", "42", "0.5", "10", "2", "20", "0"}),
      pairs({"0", "LWPOLYLINE", "90", "2", "10", "0", "20", "0", "40", "0.25", "41", "0.75", "10",
             "2", "20", "1"}),
      pairs({"0",      "POLYLINE", "70", "64", "71",  "3", "72",     "1",     "0",
             "VERTEX", "10",       "1",  "70", "192", "0", "VERTEX", "70",    "128",
             "71",     "1",        "72", "-2", "73",  "3", "0",      "SEQEND"}),
  };
  for (const std::string& form : forms) {
    ReadEntity read(form);
    ASSERT_EQ(read.type(), ENTITY_POLYLINE) << form;
    const std::string text = written(read.get());
    EXPECT_EQ(groupValues(text, "0").back(), "SEQEND") << form;
    ReadEntity again(text);
    ASSERT_EQ(again.type(), ENTITY_POLYLINE) << text;
    // The texts are compared and not the records, because an LWPOLYLINE comes back as a POLYLINE
    // with VERTEX entities and so is stored in another form.
    EXPECT_EQ(written(again.get()), text);
  }

  ReadEntity closed(forms[0]);
  const std::string text = written(closed.get());
  // The 256 that the record gained in reading does not reach the file.
  EXPECT_EQ(groupValues(text, "70"), Strings{"  1"});
  EXPECT_EQ(groupValues(text, "10"), (Strings{"0.000000", "4.000000", "4.000000"}));
  EXPECT_EQ(groupValues(text, "5"), Strings{"200"});

  ReadEntity arcs(forms[1]);
  EXPECT_EQ(groupValues(written(arcs.get()), "42"), Strings{"0.500000"});
  ReadEntity wide(forms[2]);
  // The first value is that of the POLYLINE itself, then come those of the two vertices.
  EXPECT_EQ(groupValues(written(wide.get()), "41"), (Strings{"0.000000", "0.750000", "0.000000"}));
}

TEST(DxfPolylineWriter, PlainPolylines) {
  const pnt_2d square[] = {{0, 0}, {1, 0}};
  const std::string text =
      dxftest::printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_poly2d(f, "L", square, 2), 0); });
  EXPECT_EQ(groupValues(text, "0"), (Strings{"POLYLINE", "VERTEX", "VERTEX", "SEQEND"}));
  EXPECT_EQ(groupValues(text, "70"), Strings{"  1"});
  EXPECT_EQ(groupValues(text, "40"), Strings{"  0"});
  // A count of zero is refused with 2 before anything is printed, whereas the empty list below is
  // written as a polyline without vertices.
  EXPECT_EQ(dxftest::printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_poly2d(f, "L", square, 0), 2); }),
            "");

  list_hdr* empty = ll_create_list();
  const std::string none =
      dxftest::printed([&](FILE* f) { EXPECT_EQ(kv_dxfo_put_llpoly(f, "L", empty), 0); });
  EXPECT_EQ(groupValues(none, "0"), (Strings{"POLYLINE", "SEQEND"}));
  ll_purge_list(empty);
}

}  // namespace
