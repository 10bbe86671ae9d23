// The polyline renderer: outlines with bulged sides, the kinds its flags
// choose, meshes with bad counts and indexes, and what reaches the device.

#include "display/kvdraw.h"
#include "display/kvpalette.h"
#include "display/polylines/tests/polyline_fixture.h"

#include "database/kvdata.h"
#include "platform/gdi/metafiles.h"

#include <cstring>
#include <limits>
#include <random>

namespace {

// Four times 22.5 degrees is 90, so a side with this bulge is a quarter circle.
constexpr double kQuarterBulge = 0.414214;  // tan(22.5 degrees)

// A side of n chords records n + 1 points. The quarter circle gives 90 / 7.5 = 12 chords and 13
// points, 90 / 10 = 9 chords and 10 points, and at the cap 900 chords and 901 points.
TEST_F(PolylineTest, ChordsOfABulgedSideFollowTheDegreeIncrement) {
  const struct {
    double increment;
    int32_t points;
  } cases[] = {
      {7.5, 13},
      {10, 10},
      // Increments no drawing should hold: 7.5 instead, or one chord per
      // tenth of a degree at most.
      {0, 13},
      {-5, 13},
      {std::numeric_limits<double>::quiet_NaN(), 13},
      {std::numeric_limits<double>::infinity(), 13},
      {1e-9, 901},
  };
  for (const auto& c : cases) {
    // The increment belongs to the drawing, so it is set before each side is drawn. Each case adds
    // a new entity, because recordedPoints expects exactly one item.
    kv_set_sys_degree_inc(drawing_, c.increment);
    entity* side = addPolyline(0, {{2, 2, 0}, {6, 2, 0}}, {kQuarterBulge});
    EXPECT_EQ(kv_draw_polyline_entity(context_, side), 0);
    EXPECT_EQ(recordedPoints(side), c.points) << c.increment;
  }
}

// A bulge belongs to the side that starts at its vertex. For the last vertex that is the closing
// side, which an open polyline lacks, so the open one records just its three corners.
TEST_F(PolylineTest, TheLastVertexBulgesOnlyWhenClosed) {
  const std::vector<pnt_3d> corners{{2, 2, 0}, {6, 2, 0}, {6, 6, 0}};
  entity* open = addPolyline(0, corners, {0, 0, kQuarterBulge});
  entity* closed = addPolyline(POLYLINE_CLOSED, corners, {0, 0, kQuarterBulge});
  kv_draw_polyline_entity(context_, open);
  kv_draw_polyline_entity(context_, closed);
  EXPECT_EQ(recordedPoints(open), 3);
  // The closing side's 12 chords end on the first vertex.
  ASSERT_EQ(recordedPoints(closed), 3 + 12);
  const draw_list* item = items(closed)[0];
  // In a polyline item kind holds the number of points, so kind - 1 is the index of the last one.
  const pnt_2d end = world(item->points[item->kind - 1]);
  EXPECT_NEAR(end.x, 2, 1e-9);
  EXPECT_NEAR(end.y, 2, 1e-9);
}

// Without the repeat, closing adds the first point again and makes three corners into four points.
// With it the fourth point is already the start, and adding another would give five and a side of
// no length.
TEST_F(PolylineTest, AClosedPolylineEndingOnItsStartGainsNoSide) {
  entity* repeated = addPolyline(POLYLINE_CLOSED, {{2, 2, 0}, {6, 2, 0}, {6, 6, 0}, {2, 2, 0}});
  entity* plain = addPolyline(POLYLINE_CLOSED, {{2, 2, 0}, {6, 2, 0}, {6, 6, 0}});
  kv_draw_polyline_entity(context_, repeated);
  kv_draw_polyline_entity(context_, plain);
  EXPECT_EQ(recordedPoints(repeated), 4);
  EXPECT_EQ(recordedPoints(plain), 4);
}

// A bulged VERTEX followed by a point vertex or an arc vertex: the arc ends
// on that vertex's own point.
TEST_F(PolylineTest, AnArcEndsOnTheNextVertexOfAnyKind) {
  for (const bool arc_vertex : {false, true}) {
    entity* side = addPolyline(0, {{2, 2, 0}}, {0.7});
    // The many decimals make an end that was rounded or computed from the arc, rather than copied
    // from the vertex, more likely to miss the 1e-9 tolerance.
    const pnt_3d end{5.123456789, 4.987654321, 0};
    entity* next = arc_vertex ? kv_construct_polyarc(drawing_, &end, 0.0, 0.0)
                              : kv_construct_pnt_vertex(drawing_, 0, &end);
    ASSERT_NE(next, nullptr);
    // addPolyline makes VERTEX entities only, so the other kind is appended to the list by hand,
    // with its own entity type as the item's type.
    ll_add_list_item(vertices(side), LL_TAIL, next, next->entity_type);
    kv_draw_polyline_entity(context_, side);
    const auto found = items(side);
    ASSERT_EQ(found.size(), 1u);
    // A straight side would record two points, so more than three shows that the bulge was drawn
    // as chords.
    EXPECT_GT(found[0]->kind, 3);
    const pnt_2d last = world(found[0]->points[found[0]->kind - 1]);
    EXPECT_NEAR(last.x, end.x, 1e-9);
    EXPECT_NEAR(last.y, end.y, 1e-9);
  }
}

// A negative index hides the edge that starts at its corner: 1, -2, 3, 4 loses the edge from 2 to
// 3. Repeating the third index makes a triangle, as 3 to 3 is no edge. An index of 0 before the
// last corner, or one past the four points, drops the whole face and not just the edges that touch
// it.
TEST_F(PolylineTest, PolyfaceFacesHaveThreeOrFourCornersAndHiddenEdges) {
  const struct {
    std::array<int32_t, 4> index;
    std::vector<std::pair<int, int>> edges;
  } cases[] = {
      {{1, 2, 3, 3}, {{1, 2}, {2, 3}, {3, 1}}},
      {{1, -2, 3, 4}, {{1, 2}, {3, 4}, {4, 1}}},
      {{1, 2, 0, 4}, {}},  // a corner of no point
      {{1, 2, 3, 9}, {}},  // past the points
  };
  const std::vector<pnt_3d> corners{{2, 2, 0}, {6, 2, 0}, {6, 6, 0}, {2, 6, 0}};
  for (const auto& c : cases) {
    entity* mesh = addPolyline(POLYLINE_POLYFACE, corners);
    // Bits 64 and 128 together mark the points of the mesh; the face appended below is told apart
    // from them.
    for (const list_item* item = vertices(mesh)->head; item; item = item->next)
      vertexOf(item)->flags = 64 | 128;
    const auto& i = c.index;
    entity* face = kv_construct_polyface(drawing_, i[0], i[1], i[2], i[3]);
    ll_add_list_item(vertices(mesh), LL_TAIL, face, 64);
    kv_draw_polyline_entity(context_, mesh);
    // The same count is checked for all items and for the lines among them, so a face may record
    // nothing but lines.
    ASSERT_EQ(items(mesh).size(), c.edges.size());
    const auto found = lines(mesh);
    ASSERT_EQ(found.size(), c.edges.size());
    for (std::size_t e = 0; e < found.size(); ++e) {
      const pnt_2d from = world({found[e].x1, found[e].y1}), to = world({found[e].x2, found[e].y2});
      // The edges name corners from 1 as the face does, hence the subtraction.
      const pnt_3d& a = corners[static_cast<std::size_t>(c.edges[e].first - 1)];
      const pnt_3d& b = corners[static_cast<std::size_t>(c.edges[e].second - 1)];
      EXPECT_NEAR(from.x, a.x, 1e-9);
      EXPECT_NEAR(from.y, a.y, 1e-9);
      EXPECT_NEAR(to.x, b.x, 1e-9);
      EXPECT_NEAR(to.y, b.y, 1e-9);
    }
  }
}

TEST_F(PolylineTest, AClosed3dPolylineIsFilledOnlyInFillMode) {
  const std::vector<pnt_3d> corners{{2, 2, 1}, {6, 2, 1}, {6, 6, 1}, {2, 6, 1}};
  // The style is 1 so that a fill can be told from an outline, which records 0 in words[1].
  context_->fill_style = 1;
  for (const int32_t fill_mode : {1, 0}) {
    context_->fill_mode = fill_mode;
    entity* filled3d = addPolyline(POLYLINE_CLOSED | POLYLINE_3D | 0x200, corners);
    entity* filled2d = addPolyline(POLYLINE_CLOSED | 0x200, corners);
    // Bit 1 of the entity's flag is set on both, so when fill_mode is 0 the only difference left
    // is the kind: the flag alone fills the 2D polyline but not the 3D one.
    filled3d->flag = filled2d->flag = 1;
    kv_draw_polyline_entity(context_, filled3d);
    kv_draw_polyline_entity(context_, filled2d);
    const auto items3d = items(filled3d), items2d = items(filled2d);
    ASSERT_EQ(items3d.size(), 1u);
    EXPECT_EQ(items3d[0]->words[1], fill_mode == 1 ? 1 : 0) << fill_mode;
    // A 2D polyline flagged so is filled either way, and records its outline too.
    ASSERT_EQ(items2d.size(), 2u);
    // The order matters: drawPath records the fill first and the outline after it.
    EXPECT_EQ(items2d[0]->words[1], 1);
    EXPECT_EQ(items2d[1]->words[1], 0);
  }
}

// A line type whose one dash is longer than every side: each side patterned
// is one solid line.
TEST_F(PolylineTest, APatterned3dPolylineDrawsEachSide) {
  addLineType("LONG", {100, -1});
  const std::vector<pnt_3d> corners{{1, 1, 0}, {3, 1, 0}, {3, 3, 1}, {1, 3, 1}, {2, 5, 2}};
  for (const int32_t closed : {0, int32_t{POLYLINE_CLOSED}}) {
    entity* record = addPolyline(POLYLINE_3D | closed, corners);
    kv_set_entity_line_style(record, "LONG");
    kv_draw_polyline_entity(context_, record);
    // Five vertices have four sides between them, and closing adds the fifth.
    EXPECT_EQ(lines(record).size(), closed ? 5u : 4u);
    // Equal counts mean that no item for the path as a whole was recorded beside the sides.
    EXPECT_EQ(items(record).size(), lines(record).size());
  }
}

// Flag 4 marks the polyline as spline fitted and flag 16 marks its second vertex as a point of the
// spline's frame. The 2D rendering leaves that vertex out and records three points; the 3D one
// keeps all four.
TEST_F(PolylineTest, SplineFramePointsShowIn3dOnly) {
  const std::vector<pnt_3d> corners{{1, 1, 0}, {3, 4, 0}, {5, 1, 0}, {7, 4, 0}};
  for (const int32_t kind : {0, int32_t{POLYLINE_3D}}) {
    entity* record = addPolyline(kind | 4, corners);
    vertexOf(vertices(record)->head->next)->flags = 16;
    kv_draw_polyline_entity(context_, record);
    EXPECT_EQ(recordedPoints(record), kind ? 4 : 3);
    // The context's flag words sit one place after their position in kFlagWords: the spline bit is
    // entry 5 and lands in word 6, the 3D bit is entry 7 and lands in word 8. Word 0 is set only
    // on the 2D path.
    EXPECT_EQ(context_->pline_flags[6], 1);
    EXPECT_EQ(context_->pline_flags[8], kind ? 1 : 0);
    EXPECT_EQ(context_->pline_flags[0], kind ? 0 : 1);
  }
}

TEST_F(PolylineTest, ALockedLayerDrawsInTheLockedColour) {
  addLayer("LOCKED", KV_LAYER_LOCKED);
  entity* record = addPolyline(0, {{1, 1, 0}, {5, 1, 0}, {5, 3, 0}});
  kv_set_entity_layer(record, "LOCKED");
  // The temporary colour is set before the current colour is noted, since the checks at the end
  // expect drawing to leave both as they were at this point.
  kv_set_temp_color(context_, 256);
  const int32_t color = context_->color;
  EXPECT_EQ(kv_draw_polyline_entity(context_, record), 0);
  // The point (3, 1) is the middle of the first side, away from the corners.
  const POINT at = device(3, 1);
  const uint32_t locked = kv_get_palette_rgb(context_, kv_get_palette_index(context_, 9007));
  // The mask leaves the three colour bytes, so whatever the palette keeps in the top byte does not
  // count.
  EXPECT_EQ(pixel(at.x, at.y), locked & 0xFFFFFFu);
  EXPECT_EQ(context_->temp_color, 256);
  EXPECT_EQ(context_->color, color);
}

// A missing context or record gives 3 and a record without geometry gives 2. An entity that is not
// to be shown is no error: it gives 0 and records nothing.
TEST_F(PolylineTest, ResultCodes) {
  entity* record = addPolyline(0, {{1, 1, 0}, {5, 1, 0}});
  EXPECT_EQ(kv_draw_polyline_entity(nullptr, record), 3);
  EXPECT_EQ(kv_draw_polyline_entity(context_, nullptr), 3);
  // In this field 1 hides the entity and 0 shows it.
  record->visible = 1;
  EXPECT_EQ(kv_draw_polyline_entity(context_, record), 0);
  EXPECT_TRUE(items(record).empty());
  record->visible = 0;
  // The call hands back the geometry it replaces. It is kept and put back below, so the entity has
  // its polyline again when the test ends.
  polyline_ent* polyline = static_cast<polyline_ent*>(kv_set_entity_geometry(record, 13, nullptr));
  EXPECT_EQ(kv_draw_polyline_entity(context_, record), 2);
  kv_set_entity_geometry(record, 13, polyline);
}

// The Polyline records of a metafile of what reached the device.
std::vector<std::vector<POINT>> polylineRecords(HMETAFILE metafile) {
  // The first call, without a buffer, returns the size in bytes; the second fills the buffer.
  std::vector<uint8_t> bytes(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  const auto word = [&](std::size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); };
  std::vector<std::vector<POINT>> found;
  // The header gives its own length in 16-bit words at byte 2, and doubling it gives the byte
  // where the first record starts.
  for (std::size_t at = 2u * word(2); at + 6 <= bytes.size();) {
    // A record starts with its length in words, low half first, and that length includes the
    // record's own header.
    const std::size_t size = 2u * (word(at) | std::size_t{word(at + 2)} << 16);
    // No record is shorter than its six header bytes. A length of 0 would otherwise keep the loop
    // at the same place for ever.
    if (size < 6) break;
    // A Polyline record has its point count at byte 6 and then four bytes a point, so the x of the
    // second point is at byte 12. The casts to int16_t keep negative coordinates negative.
    if (word(at + 4) == 0x0325) {
      std::vector<POINT> points(word(at + 6));
      for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {int16_t(word(at + 8 + 4 * i)), int16_t(word(at + 10 + 4 * i))};
      found.push_back(points);
    }
    at += size;
  }
  return found;
}

// Where a polyline leaves the viewport and comes back, the device gets two
// polylines and no line joins the two exits.
TEST_F(PolylineTest, LeavingTheViewportSplitsThePolyline) {
  // In the first case a whole side, from (3, 20) to (6, 20), lies outside. In the second just the
  // vertex (5, 9.2) does, so the exit and the return are on neighbouring sides.
  const std::vector<std::vector<pnt_3d>> cases{
      {{1, 1, 0}, {3, 1, 0}, {3, 20, 0}, {6, 20, 0}, {6, 1, 0}, {8, 1, 0}},
      {{1, 1, 0}, {4, 1, 0}, {5, 9.2, 0}, {6, 1, 0}, {8, 1, 0}},
  };
  for (const auto& points : cases) {
    entity* record = addPolyline(0, points);
    HDC metafile = CreateMetaFileA(nullptr);
    ASSERT_NE(metafile, nullptr);
    HDC window = context_->hdc;
    kv_set_window_DC(context_, metafile);
    kv_draw_polyline_entity(context_, record);
    // The window's DC goes back into the context before the metafile is closed, because the
    // metafile's DC is no longer valid after that.
    kv_set_window_DC(context_, window);
    HMETAFILE recorded = CloseMetaFile(metafile);
    const auto polylines = polylineRecords(recorded);
    // The records have been copied into vectors, so the metafile can be deleted before the checks.
    DeleteMetaFile(recorded);
    ASSERT_EQ(polylines.size(), 2u);
    // The first run ends at the top edge and the second starts there.
    EXPECT_LE(polylines[0].back().y, 1);
    EXPECT_LE(polylines[1].front().y, 1);
    // Different x values show that the polyline came back at another place than it left.
    EXPECT_NE(polylines[0].back().x, polylines[1].front().x);
  }
}

// Broken polylines draw what they can: wrong mesh counts, face indexes of no
// point, empty vertex lists and repeated points, under the sanitizers.
TEST_F(PolylineTest, BrokenPolylinesDrawWhatTheyCan) {
  // The fixed seed makes a failing trial come up again on the next run.
  std::mt19937 random(7);
  // The range reaches below 0 and up to 12, so the same numbers serve as negative, zero and
  // excessive mesh counts and as face indexes of no point.
  std::uniform_int_distribution<int> small(-3, 12);
  std::uniform_real_distribution<double> coordinate(-2.0, 14.0);
  const int32_t kinds[] = {0,
                           POLYLINE_CLOSED,
                           POLYLINE_3D,
                           POLYLINE_MESH,
                           POLYLINE_MESH | 33,
                           POLYLINE_POLYFACE,
                           0x100,
                           0x200 | POLYLINE_CLOSED};
  for (int trial = 0; trial < 300; ++trial) {
    // Draws from -3 to 0 all give an empty vertex list.
    std::vector<pnt_3d> points(static_cast<std::size_t>(std::max(0, small(random))));
    for (pnt_3d& p : points) p = {coordinate(random), coordinate(random), 0};
    // Two equal neighbours make a side of no length.
    if (points.size() > 2) points[1] = points[2];
    std::vector<double> bulges;
    // Dividing by 4 gives bulges from -0.75 to 3, so sides curve both ways and some go far past a
    // half circle.
    for (std::size_t i = 0; i < points.size(); ++i) bulges.push_back(small(random) / 4.0);
    // The eight kinds take turns, so 300 trials give each of them 37 or 38.
    const int32_t flags = kinds[trial % std::size(kinds)];
    entity* record = addPolyline(flags == 0x100 ? 0 : flags, points, bulges);
    auto& polyline = *static_cast<polyline_ent*>(record->geometry);
    polyline.m_count = small(random);
    polyline.n_count = small(random);
    if (flags & POLYLINE_POLYFACE)
      for (int f = 0; f < 3; ++f)
        ll_add_list_item(polyline.vertices, LL_TAIL,
                         kv_construct_polyface(drawing_, small(random), small(random),
                                               small(random), small(random)),
                         64);
    if (flags == 0x100) {
      // This kind holds its points in one array item, so the vertex entities are cleared first.
      // The array has one place more than there are points, which keeps its size above 0 when
      // there are none.
      polyline.flags = 0x100 | POLYLINE_CLOSED;
      kv_clear_entity_list(polyline.vertices);
      pvertex_ent* array = kv_create_pvertex_ent(static_cast<int32_t>(points.size()) + 1);
      kv_set_pvertex_ent(0, points.data(), static_cast<int32_t>(points.size()), array);
      ll_add_list_item(polyline.vertices, LL_TAIL, array, 42);
    }
    // Broken data is no error to the caller: the result stays 0 whatever could be drawn.
    EXPECT_EQ(kv_draw_polyline_entity(context_, record), 0);
  }
}

}  // namespace
