// HATCH: pattern lines, polyline and edge paths, spline edges with and
// without fit data, source handles and seeds; counts that promise more than
// the file holds.

#include "database/dxf/tests/entity_fixture.h"
#include "kernel/support/list_walk.h"

#include <vector>

namespace {

using dxftest::pairs;
using dxftest::ReadEntity;

// Gathers the data pointers of a list in list order. The cast is unchecked, so T must be the type
// the list really holds. The records still belong to the list, and the pointers are valid as long
// as the entity that was read.
template <class T>
std::vector<T*> items(const list_hdr& list) {
  std::vector<T*> result;
  for (const list_item* item : vorn::items(&list)) result.push_back(static_cast<T*>(item->data));
  return result;
}

// The type tags in list order. They are compared before items are cast, so that a wrong kind fails
// a check and is not read as something else.
std::vector<int32_t> datatypes(const list_hdr& list) {
  std::vector<int32_t> result;
  for (const list_item* item : vorn::items(&list)) result.push_back(item->datatype);
  return result;
}

// A HATCH of the given groups, then a LINE that must be read after it.
struct Hatch {
  // The groups are given as alternating codes and values. The LINE behind them supplies the group
  // 0 that closes the hatch, and shows whether the reader stopped in the right place.
  explicit Hatch(std::initializer_list<const char*> groups)
      : read(pairs({"0", "HATCH", "8", "FLOOR"}) + pairs(groups) +
             pairs({"0", "LINE", "8", "NEXT"})) {}
  const hatch_ent& record() const { return read.as<hatch_ent>(); }
  std::vector<boundary_path*> paths() const { return items<boundary_path>(record().paths); }
  // The LINE after the hatch is read as one.
  void expectNextEntityRead() {
    // Reading the hatch has already consumed the pair that starts the next entity, so its name is
    // waiting as the last value and reading goes on from there. A reader that took too many or too
    // few groups would fail here or on the layer.
    EXPECT_EQ(read.value(), "LINE");
    entity* next = kv_create_entity();
    EXPECT_EQ(read.readNext(next), ENTITY_LINE);
    EXPECT_STREQ(next->layer, "NEXT");
    kv_purge_entity(next);
  }
  ReadEntity read;
};

TEST(DxfHatch, SolidPolylinePaths) {
  // Two polyline paths: the first is a closed square of four vertices without bulges or sources,
  // the second has two vertices with bulges and one source handle.
  Hatch solid({"2",  "SOLID", "70",  "1",  "71", "0",  "91", "2",  "92",  "2",    "72", "0",  "73",
               "1",  "93",    "4",   "10", "0",  "20", "0",  "10", "4",   "20",   "0",  "10", "4",
               "20", "3",     "10",  "0",  "20", "3",  "97", "0",  "92",  "3",    "72", "1",  "73",
               "1",  "93",    "2",   "10", "0",  "20", "0",  "42", "0.5", "10",   "1",  "20", "1",
               "97", "1",     "330", "1F", "75", "1",  "76", "1",  "47",  "0.25", "98", "0"});
  ASSERT_EQ(solid.read.type(), ENTITY_HATCH);
  const hatch_ent& h = solid.record();
  EXPECT_STREQ(h.name, "SOLID");
  EXPECT_EQ(h.solid, 1);
  EXPECT_EQ(h.npaths, 2);
  EXPECT_EQ(h.style, 1);
  EXPECT_EQ(h.pixel_size, 0.25);
  EXPECT_STREQ(solid.read.get()->layer, "FLOOR");
  const auto paths = solid.paths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0]->is_closed, 1);
  EXPECT_EQ(paths[0]->nverts, 4);
  const auto square = items<pnt_3d>(paths[0]->vertices);
  ASSERT_EQ(square.size(), 4u);
  EXPECT_EQ(square[2]->x, 4.0);
  EXPECT_EQ(square[2]->y, 3.0);
  // For a polyline vertex z holds the bulge and not a height, so a path without bulges must leave
  // it 0.
  for (const pnt_3d* vertex : square) EXPECT_EQ(vertex->z, 0.0);
  EXPECT_EQ(datatypes(paths[0]->vertices), std::vector<int32_t>(4, LL_PNT_3D));
  // With bulges, a vertex whose 42 is missing keeps bulge 0.
  const auto bulged = items<pnt_3d>(paths[1]->vertices);
  ASSERT_EQ(bulged.size(), 2u);
  EXPECT_EQ(bulged[0]->z, 0.5);
  EXPECT_EQ(bulged[1]->y, 1.0);
  EXPECT_EQ(bulged[1]->z, 0.0);
  ASSERT_EQ(ll_get_list_count(&paths[1]->sources), 1);
  // Handles are hexadecimal text in the file and kept as numbers, so 1F is stored as 31.
  EXPECT_EQ(*static_cast<int32_t*>(paths[1]->sources.head->data), 0x1F);
  solid.expectNextEntityRead();
}

TEST(DxfHatch, EdgePathsInFileOrder) {
  // The path promises four edges but the last is of type 9. The three known ones must be kept, and
  // the two sources after the unknown edge must still be found.
  Hatch edges({"91", "1", "92", "1", "93", "4", "72", "1", "10", "0", "20", "0", "11", "4", "21",
               "0", "72", "2", "10", "4", "20", "2", "40", "2", "50", "270", "51", "90", "73", "1",
               "72", "3", "10", "0", "20", "2", "11", "-4", "21", "0", "40", "0.5", "50", "0", "51",
               "180", "73", "1",
               // An edge type without a reader adds nothing.
               "72", "9", "97", "2", "330", "A", "330", "B"});
  const auto paths = edges.paths();
  ASSERT_EQ(paths.size(), 1u);
  // Line, arc and ellipse share one list in file order, and their tags are what tells them apart;
  // the casts below rely on this check.
  EXPECT_EQ(datatypes(paths[0]->edges),
            (std::vector<int32_t>{DATATYPE_LINE_EDGE, DATATYPE_ARC_PATH, DATATYPE_ELLIPSE_PATH}));
  const auto* line = static_cast<line_2d*>(paths[0]->edges.head->data);
  EXPECT_EQ(line->end.x, 4.0);
  const auto* arc = static_cast<arc_path*>(paths[0]->edges.head->next->data);
  EXPECT_EQ(arc->radius, 2.0);
  EXPECT_EQ(arc->start_angle, 270.0);
  EXPECT_EQ(arc->ccw, 1);
  const auto* ellipse = static_cast<ellipse_path*>(paths[0]->edges.tail->data);
  EXPECT_EQ(ellipse->major_axis.x, -4.0);
  EXPECT_EQ(ellipse->ratio, 0.5);
  EXPECT_EQ(ellipse->end_angle, 180.0);
  EXPECT_EQ(ll_get_list_count(&paths[0]->sources), 2);
  edges.expectNextEntityRead();
}

TEST(DxfHatch, PatternLinesAndSeeds) {
  // Two pattern lines, the first without dashes and the second with two, then two seeds. Code 53
  // is the angle of a single line, while 52 is that of the whole hatch.
  Hatch pattern({"2",  "ANSI31", "70", "0",  "52", "45",  "41", "2",   "77", "0",
                 "78", "2",      "53", "45", "43", "0",   "44", "0",   "45", "-0.088",
                 "46", "0.088",  "79", "0",  "53", "135", "43", "1",   "44", "2",
                 "45", "0",      "46", "1",  "79", "2",   "49", "0.5", "49", "-0.25",
                 "98", "2",      "10", "1",  "20", "2",   "10", "3",   "20", "4"});
  const hatch_ent& h = pattern.record();
  EXPECT_EQ(h.angle, 45.0);
  EXPECT_EQ(h.scale, 2.0);
  const auto lines = items<fill_pattern>(h.lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->ndash, 0);
  EXPECT_EQ(lines[0]->offset_y, 0.088);
  // No dash was given for this line, so its array must still be zero and not hold leftovers.
  EXPECT_EQ(lines[0]->dash[0], 0.0);
  EXPECT_EQ(lines[1]->angle, 135.0);
  EXPECT_EQ(lines[1]->ndash, 2);
  EXPECT_EQ(lines[1]->dash[0], 0.5);
  EXPECT_EQ(lines[1]->dash[1], -0.25);
  // The hatch's scale of 2 stays with the hatch; it is not copied to its lines.
  EXPECT_EQ(lines[1]->scale, 0.0);
  EXPECT_EQ(h.nseeds, 2);
  const auto seeds = items<pnt_2d>(h.seeds);
  ASSERT_EQ(seeds.size(), 2u);
  EXPECT_EQ(seeds[1]->x, 3.0);
  EXPECT_EQ(seeds[1]->y, 4.0);
  pattern.expectNextEntityRead();
}

// Eight knots, four control points; the fit data of later files stays inside
// the edge, and a last edge without any meets the path's count of sources.
TEST(DxfHatch, SplineEdges) {
  // The counts agree with each other: four control points of degree 3 need 4 + 3 + 1 = 8 knots.
  const char* kSpline[] = {"72", "4",  "94", "3",  "73", "0",  "74", "0",  "95", "8",  "96",
                           "4",  "40", "0",  "40", "0",  "40", "0",  "40", "0",  "40", "1",
                           "40", "1",  "40", "1",  "40", "1",  "10", "0",  "20", "0",  "10",
                           "1",  "20", "2",  "10", "3",  "20", "2",  "10", "4",  "20", "0"};
  struct Case {
    const char* name;
    std::vector<const char*> after_edge;  // between the spline and the next edge or the sources
    bool last;
  };
  // Group 97 has two meanings here: inside a spline edge it counts fit points, after the last edge
  // it counts the path's sources. In the first case the single 97 belongs to the sources, in the
  // third the first of two belongs to the edge. Tangents may also come without any count before
  // them.
  const Case cases[] = {
      {"no fit data, last", {}, true},
      {"no fit data, then a line", {}, false},
      {"fit count 0, last", {"97", "0"}, true},
      {"fit points and tangents, last",
       {"97", "2", "11", "0", "21", "0", "11", "4", "21", "0", "12", "1", "22", "0", "13", "1",
        "23", "0"},
       true},
      {"fit points, then a line", {"97", "1", "11", "0", "21", "0"}, false},
      {"tangents without a count, last", {"12", "1", "22", "0", "13", "1", "23", "0"}, true},
  };
  for (const Case& c : cases) {
    // Promises one edge or two, matching whether a line follows the spline.
    std::string text = pairs({"0", "HATCH", "91", "1", "92", "0", "93", c.last ? "1" : "2"});
    for (const char* group : kSpline) text += std::string(group) + "\r\n";
    for (const char* group : c.after_edge) text += std::string(group) + "\r\n";
    if (!c.last) text += pairs({"72", "1", "10", "0", "20", "0", "11", "1", "21", "1"});
    // One source and then the style. If the edge took this 97 for its own, the source would be
    // lost; the style shows that reading stayed in step beyond the path.
    text += pairs({"97", "1", "330", "2A", "75", "1", "0", "EOF"});
    ReadEntity read(text);
    ASSERT_EQ(read.type(), ENTITY_HATCH) << c.name;
    const auto& hatch = read.as<hatch_ent>();
    EXPECT_EQ(hatch.style, 1) << c.name;
    ASSERT_EQ(ll_get_list_count(&hatch.paths), 1) << c.name;
    const auto* path = static_cast<boundary_path*>(hatch.paths.head->data);
    // A spline that ran on into the groups of the following line would leave one edge where two
    // are expected.
    EXPECT_EQ(datatypes(path->edges).size(), c.last ? 1u : 2u) << c.name;
    ASSERT_EQ(path->edges.head->datatype, DATATYPE_SPLINE_PATH) << c.name;
    const auto* spline = static_cast<spline_path*>(path->edges.head->data);
    EXPECT_EQ(spline->degree, 3);
    EXPECT_EQ(ll_get_list_count(&spline->knots), 8) << c.name;
    const auto ctrl = items<pnt_2d>(spline->ctrl);
    ASSERT_EQ(ctrl.size(), 4u) << c.name;
    EXPECT_EQ(ctrl[1]->y, 2.0);
    EXPECT_EQ(path->nsources, 1) << c.name;
    EXPECT_EQ(ll_get_list_count(&path->sources), 1) << c.name;
  }

  // Rational: a weight after each point.
  ReadEntity rational(
      pairs({"0",  "HATCH", "91", "1", "92", "0", "93", "1", "72", "4", "94", "2",  "73", "1",
             "74", "0",     "95", "6", "96", "3", "40", "0", "40", "0", "40", "0",  "40", "1",
             "40", "1",     "40", "1", "10", "0", "20", "0", "42", "1", "10", "1",  "20", "1",
             "42", "0.5",   "10", "2", "20", "0", "42", "1", "97", "0", "0",  "EOF"}));
  const auto* path = static_cast<boundary_path*>(rational.as<hatch_ent>().paths.head->data);
  const auto* spline = static_cast<spline_path*>(path->edges.head->data);
  // A weight follows each point in the file but goes into a list of its own, in the same order as
  // the points: 1, 0.5, 1. The knots again fit: 3 + 2 + 1 = 6.
  const auto weights = items<double>(spline->weights);
  ASSERT_EQ(weights.size(), 3u);
  EXPECT_EQ(*weights[1], 0.5);
}

TEST(DxfHatch, RefusedPartsLeaveTheRest) {
  // A source of another code than 330 leaves the path without sources; a
  // seed run with a foreign group gives no seed.
  Hatch refused({"91", "1", "92",  "2", "72",  "0", "73", "1", "93", "1", "10", "0", "20", "0",
                 "97", "2", "330", "1", "331", "2", "98", "2", "10", "1", "20", "1", "11", "2"});
  const auto paths = refused.paths();
  ASSERT_EQ(paths.size(), 1u);
  // The first source, 330, was well formed, yet it is dropped along with the foreign 331: the run
  // counts as a whole or not at all.
  EXPECT_EQ(ll_get_list_count(&paths[0]->sources), 0);
  // The seeds follow the same rule: the point 1, 1 was complete before the foreign 11 came, and it
  // is not kept either.
  EXPECT_EQ(ll_get_list_count(&refused.record().seeds), 0);
  refused.expectNextEntityRead();

  // A count of zero with nothing after it, for the seeds, the pattern lines and the paths in turn.
  for (const char* zero : {"98", "78", "91"}) {
    Hatch empty({zero, "0"});
    EXPECT_EQ(empty.read.type(), ENTITY_HATCH) << zero;
    empty.expectNextEntityRead();
  }
}

// Counts far above the data end at the hatch's closing group 0, negative
// counts read nothing; the next entity is read either way.
TEST(DxfHatch, CountsBeyondTheData) {
  // The excessive counts are placed at each level: pattern lines, dashes, paths, vertices,
  // sources, edges, knots, control points and seeds. Each must stop at the end of the data instead
  // of running through the promised number, and 2147483647 is the largest value a signed 32-bit
  // count can hold.
  const std::vector<std::vector<const char*>> cases = {
      {"78", "1000000000", "53", "0", "79", "1000000000", "49", "1"},
      {"91", "1000000000", "92", "2", "72", "0", "73", "1", "93", "1000000000", "10", "0", "20",
       "0", "97", "1000000000", "330", "1"},
      {"91", "1000000000", "92", "0", "93", "1000000000", "72", "1", "10", "0", "20", "0", "11",
       "1", "21", "1"},
      {"91", "1", "92", "0", "93", "1", "72", "4", "94", "3", "95", "1000000000", "96",
       "1000000000", "40", "0", "40", "1"},
      {"91", "1", "92", "0", "93", "1", "72", "4", "95", "1", "96", "1000000000", "40", "0", "10",
       "0", "20", "0"},
      {"98", "1000000000", "10", "1", "20", "1"},
      {"98", "2147483647", "98", "2147483647"},
      {"78", "-5", "91", "-1", "98", "-3", "10", "1", "20", "1"},
  };
  for (const auto& groups : cases) {
    std::string text = pairs({"0", "HATCH"});
    for (const char* group : groups) text += std::string(group) + "\r\n";
    ReadEntity read(text + pairs({"0", "LINE", "8", "NEXT"}));
    EXPECT_EQ(read.type(), ENTITY_HATCH) << groups[0];
    // The reader must have stopped exactly on the group 0 that starts the LINE, without reading
    // past it in search of the promised items.
    EXPECT_EQ(read.value(), "LINE") << groups[0];
    // This holds even where one full seed point was present: with 1000000000 promised the run is
    // incomplete and dropped, and with -3 it is not read.
    EXPECT_EQ(ll_get_list_count(&read.as<hatch_ent>().seeds), 0);
  }
}

}  // namespace
