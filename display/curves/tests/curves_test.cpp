// Arcs, circles and ellipses: chord counts, dash walks along curves, fills,
// open and whole ellipses, and what degenerate curves leave out.

#include "database/kventplaces.h"
#include "database/kvstore.h"
#include "display/curves/conic_points.h"
#include "display/curves/extrusion_frame.h"
#include "display/curves/tests/curve_fixture.h"
#include "display/kvdraw.h"
#include "display/kvdriver.h"
#include "display/kvpick.h"
#include "display/kvtransform.h"
#include "display/kvzoom.h"
#include "display/tests/recorded_calls.h"

#include "platform/win/message_box.h"
#include "platform/gdi/tests/image_match.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

double angleOf(pnt_2d p, pnt_2d centre) {
  return std::atan2(p.y - centre.y, p.x - centre.x) * 180.0 / std::numbers::pi;
}

TEST_F(CurveTest, ChordsFollowTheSweepAndEachViewportsCircleZoom) {
  const struct {
    double end;
    size_t chords;
  } arcs[] = {{90, 16}, {1, 1}, {-90, 48}};
  for (const auto& c : arcs) {
    entity* arc = addArc({6, 4, 0}, 2, 0, c.end);
    EXPECT_EQ(kv_draw_arc_entity(context_, arc), 0);
    EXPECT_EQ(count(arc, KV_DRAW_LINE), c.chords) << c.end;
  }
  const struct {
    int32_t zoom;
    size_t points;
  } circles[] = {{50, 33}, {5, 9}, {100, 65}};
  for (const auto& c : circles) {
    context_->vport_slot[0]->circle_zoom = c.zoom;
    entity* circle = addCircle({6, 4, 0}, 2);
    EXPECT_EQ(kv_draw_circle_entity(context_, circle), 0);
    const auto items = recorded(circle);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].points.size(), c.points) << c.zoom;
    EXPECT_NEAR(items[0].points.front().x, items[0].points.back().x, 1e-9);
  }
}

// A circle's chords find its mask once and mark their cells, and the pixel of each
// end inside the viewport once for both chords that meet there, and pass over a chord
// from a pixel to itself after one inside: the same cells and pixels as each chord's
// clipped ends one by one, for circles that leave the window and come back, lie wholly
// outside (beyond one edge, a few pixels clear of it or less, or beyond a corner), touch
// its sides and corners or lie within one pixel, and for seeded small circles of a few
// pixels, whose chords mostly fall within one, some across the edges.
TEST_F(CurveTest, ChordsMarkThePickCellsAndSetThePixelsEachChordWould) {
  struct Circle {
    pnt_3d centre;
    double radius;
  };
  std::vector<Circle> circles{
      {{6, 4, 0}, 2},         {{1, 1, 0}, 0.2},    {{0, 0, 0}, 5},        {{-9, -9, 0}, 1},
      {{9, 3, 0}, 4},         {{6, -3.5, 0}, 4},   {{12, 4.5, 0}, 0.05},  {{0.005, 0.01, 0}, 0.03},
      {{6, 9, 0}, 0.02},      {{3, 4, 0}, 0.001},  {{12, 9, 0}, 0.002},   {{-0.3, 4, 0}, 0.2},
      {{-0.15, 4, 0}, 0.1},   {{12.3, 4, 0}, 0.2}, {{6, 9.3, 0}, 0.2},    {{6, -0.3, 0}, 0.2},
      {{-0.5, -0.5, 0}, 0.3}, {{-5, 4.5, 0}, 4.9}, {{12.1, 9.1, 0}, 0.05}};
  std::mt19937_64 random(140);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int i = 0; i < 40; ++i)
    circles.push_back({{uniform(-0.1, 12.1), uniform(-0.1, 9.1), 0}, uniform(0.004, 0.3)});
  QImage& surface = ui::Window::fromHandle(widget_->hwnd())->surface()->pixels();
  for (const auto& c : circles) {
    SCOPED_TRACE(testing::Message() << "centre " << c.centre.x << "," << c.centre.y);
    surface.fill(Qt::white);
    entity* circle = addCircle(c.centre, c.radius);
    EXPECT_EQ(kv_draw_circle_entity(context_, circle), 0);
    const uint16_t marked = kv::pickCells(*circle, 0);
    const QImage drawn = surface.copy();
    kv::dropPlaces(*circle);
    surface.fill(Qt::white);
    context_->cur_entity = circle;
    context_->current_viewport = context_->onscreen_vport[0];
    const list_hdr* list = circle->drawing_list[0];
    const list_item* node = list ? list->head : nullptr;
    for (int32_t i = 0; list && i < list->count; ++i, node = node->next) {
      if (node->datatype != KV_DRAW_POLYLINE) continue;
      const auto* chain = static_cast<const draw_list*>(node->data);
      kv_set_current_color(context_, chain->words[0]);
      const vport_tbl& viewport = *context_->vport_slot[0];
      const auto device = [&](const pnt_2d& view) {
        return pnt_2d{view.x * viewport.scale + viewport.offset_x,
                      view.y * viewport.scale + viewport.offset_y};
      };
      for (int32_t k = 1; k < chain->kind; ++k) {
        const pnt_2d a = device(chain->points[k - 1]), b = device(chain->points[k]);
        int32_t x1, y1, x2, y2;
        if (!kv_get_vport_line(context_, a.x, a.y, b.x, b.y, &x1, &y1, &x2, &y2)) continue;
        kv_update_pblk_line(context_, x1, y1, x2, y2);
        MoveToEx(context_->hdc, x1, y1, nullptr);
        LineTo(context_->hdc, x2, y2);
      }
    }
    context_->cur_entity = nullptr;
    EXPECT_EQ(marked, kv::pickCells(*circle, 0));
    EXPECT_TRUE(imagesMatch(surface, drawn, "drawn"));
  }
}

// A small arc's chords fall on one pixel several times over, and go to the device as one
// run: the run leaves the pixels and pick cells that each chord clipped, marked and drawn
// on its own by the device primitives leaves, whatever the raster operation, clipped or
// not, within one pick cell or across several and off the viewport.
TEST_F(CurveTest, AnArcsChordsLeaveWhatEachChordDrawnAloneLeaves) {
  const struct {
    pnt_3d centre;
    double radius, start, end;
    int mix;
  } arcs[] = {{{1, 1, 0}, 0.05, 0, 120, R2_COPYPEN},     {{2, 1, 0}, 0.05, 0, 120, R2_XORPEN},
              {{3, 1, 0}, 0.02, 10, 350, R2_XORPEN},     {{4, 1, 0}, 0.2, 45, 165, R2_NOT},
              {{5.01, 1.02, 0}, 0.13, 200, 330, R2_NOT}, {{0, 0, 0}, 0.1, 0, 360, R2_XORPEN},
              {{6, 4, 0}, 2, 0, 90, R2_XORPEN},          {{0, 0, 0}, 5, 0, 300, R2_COPYPEN},
              {{9, 3, 0}, 4, 30, 270, R2_XORPEN}};
  QImage& surface = ui::Window::fromHandle(widget_->hwnd())->surface()->pixels();
  for (const auto& c : arcs) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << ", mix " << c.mix);
    SetROP2(context_->hdc, c.mix);
    surface.fill(Qt::white);
    entity* arc = addArc(c.centre, c.radius, c.start, c.end);
    EXPECT_EQ(kv_draw_arc_entity(context_, arc), 0);
    const QImage run = surface.copy();
    const uint16_t runCells = kv::pickCells(*arc, 0);
    kv::dropPlaces(*arc);
    surface.fill(Qt::white);
    drawChordsAlone(arc);
    QImage blank = run;
    blank.fill(Qt::white);
    EXPECT_FALSE(run == blank);
    EXPECT_TRUE(imagesMatch(surface, run, "run"));
    EXPECT_EQ(runCells, kv::pickCells(*arc, 0));
  }
  SetROP2(context_->hdc, R2_COPYPEN);
}

// A device that records what it is asked, a metafile, gets from a small arc the very line
// and pixel calls of its chords drawn alone, a pixel set again for each chord that falls
// on the same one.
TEST_F(CurveTest, AnArcsChordsRecordInAMetafileWhatEachChordDrawnAloneRecords) {
  entity* arc = addArc({1, 1, 0}, 0.05, 0, 120);
  const auto run = recordedCalls(context_, [&] { kv_draw_arc_entity(context_, arc); });
  const auto alone = recordedCalls(context_, [&] { drawChordsAlone(arc); });
  EXPECT_GT(run.size(), 10u);
  EXPECT_EQ(run, alone);
}

// An arc's chords are recorded and drawn in one go, what they share found once: drawn
// again over what they recorded, each arc records what it records drawn afresh, and in
// pick mode it keeps the world ends of the chord that its recorded chords, each drawn
// alone as a line, pick last; thick, turned over, small, at zeros of negative sign and far
// from the origin, off the viewport.
TEST_F(CurveTest, AnArcsChordsRecordAndPickWhatEachChordDrawnAloneDoes) {
  const struct {
    pnt_3d centre;
    double radius, start, end, thickness;
    pnt_3d extrusion;
  } arcs[] = {{{6, 4, 0}, 2, 0, 90, 0, {0, 0, 1}},
              {{3, 5, 0}, 1.5, 200, 30, 0.5, {0, 0, 1}},
              {{-4, 4, 0}, 2.5, 10, 170, 0, {0, 0, -1}},
              {{1, 1, 0}, 0.05, 0, 120, 0, {0, 0, 1}},
              {{-0.0, -0.0, -0.0}, 3, -0.0, 80, 0, {0, 0, 1}},
              {{3.0e8 + 0.1, -7.0e8, 0}, 2, 0, 90, 0, {0, 0, 1}}};
  const auto bits = [](const std::vector<Item>& items) {
    std::vector<uint64_t> out;
    for (const Item& item : items) {
      out.push_back(static_cast<uint64_t>(item.kind) << 32 | static_cast<uint32_t>(item.color));
      for (const pnt_2d& p : item.points)
        out.insert(out.end(), {std::bit_cast<uint64_t>(p.x), std::bit_cast<uint64_t>(p.y)});
    }
    return out;
  };
  const vport_tbl& viewport = *context_->vport_slot[0];
  const auto device = [&](double x, double y) {
    return pnt_2d{x * viewport.scale + viewport.offset_x, y * viewport.scale + viewport.offset_y};
  };
  context_->pick_style = 4;  // the nearest
  context_->pick_box = 3;
  int picked = 0;
  for (const auto& c : arcs) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << ", start " << c.start);
    entity* arc = addArc(c.centre, c.radius, c.start, c.end);
    arc->thickness = c.thickness;
    arc->coordsys = c.extrusion;
    kv_draw_entity(context_, arc);
    kv_draw_entity(context_, arc);
    const std::vector<Item> again = recorded(arc);
    kv_clear_drawing_list(arc->drawing_list[0]);
    kv_draw_entity(context_, arc);
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ(bits(again), bits(recorded(arc)));

    // The chords of the base as recorded, in view coordinates, and their world ends.
    std::vector<LineItem> chords;
    for (const list_item* node = arc->drawing_list[0]->head; node; node = node->next)
      chords.push_back(*static_cast<const LineItem*>(node->data));
    const auto& geometry = *static_cast<const arc_ent*>(arc->geometry);
    const std::vector<pnt_3d> ends =
        kvview::extrudeToWorld(kvview::arcPoints(geometry, context_->curve_segments), c.extrusion,
                               c.thickness)
            .base;
    const std::size_t base = ends.size() - 1;
    ASSERT_LE(base, chords.size());
    const LineItem& middle = chords[base / 2];
    const pnt_2d near = device(middle.x1, middle.y1);
    int32_t x, y;
    context_->current_viewport = context_->onscreen_vport[0];
    if (!kv_get_vport_pnt(context_, near.x, near.y, &x, &y)) continue;  // off the viewport
    context_->pick_point = {double(x), double(y)};
    context_->pick_mode = 1;
    context_->pick_distance = 1.0e30;
    context_->pick_hit_points[0] = context_->pick_hit_points[1] = {7, 7, 7};
    kv_draw_entity(context_, arc);
    const pnt_3d hit[2] = {context_->pick_hit_points[0], context_->pick_hit_points[1]};
    context_->pick_distance = 1.0e30;
    context_->cur_entity = arc;
    context_->current_viewport = context_->onscreen_vport[0];
    std::size_t last = base;
    for (std::size_t k = 0; k < base; ++k) {
      const pnt_2d a = device(chords[k].x1, chords[k].y1), b = device(chords[k].x2, chords[k].y2);
      if (kv_draw_line(context_, a.x, a.y, b.x, b.y, chords[k].color, 1) == 1) last = k;
    }
    context_->cur_entity = nullptr;
    context_->pick_mode = 0;
    if (c.thickness != 0) continue;  // the raised chords and risers are picked as well
    ASSERT_LT(last, base);
    ++picked;
    EXPECT_EQ(std::memcmp(&hit[0], &ends[last], sizeof(pnt_3d)), 0);
    EXPECT_EQ(std::memcmp(&hit[1], &ends[last + 1], sizeof(pnt_3d)), 0);
  }
  EXPECT_GT(picked, 3);
}

// A circle or arc drawn again finds the outline kept for it among those of the curves
// drawn last, made in the storage of one it dropped. In a seeded sequence of circles and
// arcs that share their centre's x, their centre, radius, angles, thickness or
// extrusion in turn, and of more kinds than each renderer keeps, each records what the
// same curve records drawn first on a thread of its own, where nothing is kept.
TEST_F(CurveTest, ACurveDrawnFromTheOutlinesKeptRecordsWhatOneMadeAnewRecords) {
  struct Kind {
    bool arc;
    pnt_3d centre;
    double radius, end, thickness;
    pnt_3d extrusion;
  };
  std::vector<Kind> kinds;
  for (const bool arc : {false, true})
    for (const double y : {3.0, 4.5, 6.0})
      for (const double radius : {0.5, 1.25, 2.0})
        for (const double thickness : {0.0, 0.75})
          for (const pnt_3d extrusion : {pnt_3d{0, 0, 1}, pnt_3d{0, 0, -1}})
            kinds.push_back({arc, {4, y, 0}, radius, arc ? 90.0 : 0.0, thickness, extrusion});
  kinds.push_back({true, {4, 3, 0}, 0.5, 180.0, 0.0, {0, 0, 1}});
  const auto draw = [&](const Kind& kind) {
    entity* curve = kind.arc ? addArc(kind.centre, kind.radius, 0, kind.end)
                             : addCircle(kind.centre, kind.radius);
    curve->thickness = kind.thickness;
    curve->coordsys = kind.extrusion;
    EXPECT_EQ((kind.arc ? kv_draw_arc_entity : kv_draw_circle_entity)(context_, curve), 0);
    return recorded(curve);
  };
  const auto same = [](const std::vector<Item>& a, const std::vector<Item>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].kind != b[i].kind || a[i].color != b[i].color || a[i].fill != b[i].fill ||
          a[i].points.size() != b[i].points.size() ||
          std::memcmp(a[i].points.data(), b[i].points.data(),
                      a[i].points.size() * sizeof(pnt_2d)) != 0)
        return false;
    return true;
  };
  // Each kind drawn first on a thread of its own, where no outline is kept yet.
  std::vector<std::vector<Item>> anew;
  for (const Kind& kind : kinds) {
    std::thread([&] { anew.push_back(draw(kind)); }).join();
    ASSERT_FALSE(anew.back().empty());
  }
  std::mt19937_64 random(140);
  std::uniform_int_distribution<std::size_t> pick(0, kinds.size() - 1);
  for (int step = 0; step < 300; ++step) {
    const std::size_t at = pick(random);
    ASSERT_TRUE(same(draw(kinds[at]), anew[at])) << "step " << step << " kind " << at;
  }
}

// A drawing file carries both factors of a circle's chord count: each viewport's circle
// zoom and the context's chords per curve. Their largest product keeps a bounded count.
TEST_F(CurveTest, TheLargestCircleZoomADrawingFileCarriesKeepsABoundedChordCount) {
  context_->vport_slot[0]->circle_zoom = std::numeric_limits<int32_t>::max();
  context_->curve_segments = 1000;
  const std::string file = ::testing::TempDir() + "circle_zoom.kvs";
  ASSERT_EQ(kv_write_kvstore(file.c_str(), context_), 1);
  data_area* drawing = kv_create_data_area();
  scrn_glb* read = kv_create_scrn_glb();
  ASSERT_EQ(kv_read_kvstore(file.c_str(), drawing, read), KVSTORE_READ);
  ASSERT_NE(read->vport_slot[0], nullptr);
  context_->vport_slot[0]->circle_zoom = read->vport_slot[0]->circle_zoom;
  context_->curve_segments = read->curve_segments;
  kv_purge_scrn_glb(read);
  kv_purge_data_area(drawing);
  std::remove(file.c_str());

  entity* circle = addCircle({6, 4, 0}, 2);
  EXPECT_EQ(kv_draw_circle_entity(context_, circle), 0);
  const auto items = recorded(circle);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].points.size(), size_t{kvview::kMostCircleChords} + 1);
}

TEST_F(CurveTest, DashesStretchSoThatWholePatternsCoverTheArc) {
  // A quarter circle 10 long. Entries: half the dash, the gap, half the dash.
  const double radius = 20.0 / std::numbers::pi;
  const pnt_2d centre{1, 1};
  const struct {
    double dash, gap;
    size_t dashes;
    double first;
  } cases[] = {
      {2, -1, 6, 1 + 1.0 / 3 / 3},    // n 3, r 1 not above 1.5: c = 1 / 3 / 3
      {3, -1, 4, 1.5 + 2.0 / 2 / 3},  // n 2, r 2 not above 2: c = 2 / 2 / 3
      {4, -2, 4, 2 - 2.0 / 2 / 3},    // n 1, r 4 above 3: n 2, c = -(6 - 4) / 2 / 3
  };
  int name = 0;
  for (const auto& c : cases) {
    const std::string type = "T" + std::to_string(name++);
    addLineType(type.c_str(), {c.dash, c.gap});
    entity* arc = addArc({centre.x, centre.y, 0}, radius, 0, 90);
    kv_set_entity_line_style(arc, type.c_str());
    kv_draw_arc_entity(context_, arc);
    const auto items = recorded(arc);
    // Each dash is one chord at 4 chords a circle.
    ASSERT_EQ(items.size(), c.dashes) << c.dash;
    EXPECT_NEAR(angleOf(items[0].points[1], centre), c.first * 57.296 / radius, 1e-4);
    EXPECT_NEAR(angleOf(items.back().points[1], centre), 90.0, 1e-3);
    EXPECT_EQ(context_->curve_segments, 64);
  }
}

TEST_F(CurveTest, ADashedArcShorterThanItsPatternDrawsSolidAtTheUsualChords) {
  addLineType("DASHED", {2, -1});
  entity* arc = addArc({6, 4, 0}, 1, 0, 90);
  kv_set_entity_line_style(arc, "DASHED");
  kv_draw_arc_entity(context_, arc);
  EXPECT_EQ(count(arc, KV_DRAW_LINE), 16u);
}

// A circle of 628,319 dashes, the same circle as an ellipse of ratio 1, and
// its upper half as an arc, seen through a window on the point (r, 0) where
// each starts its pattern with a dash, at zooms from the whole circle (1):
// far out the circle is a dot; whole, a pattern is a thousandth of a pixel
// and the circle is drawn solid; at 1e4 a pattern is 13 pixels; at 1e9 one
// dash spans the window. Each costs the segments the window shows, never
// one a dash.
TEST_F(CurveTest, ADashedCircleCostsWhatTheViewportShowsAtAnyZoom) {
  addLineType("DASHED", {0.05, -0.05});
  const double r = 1e4;
  enum Kind { kCircle, kEllipse, kUpperArc };
  // At 1e-9 and 1 the bounds count the chords of the solid curve, closer in
  // its dashes.
  const struct {
    double zoom;
    size_t least, most;
  } zooms[] = {{1e-9, 1, 64}, {1, 8, 64}, {1e4, 10, 60}, {1e9, 1, 4}};
  for (const auto& z : zooms) {
    for (const Kind kind : {kCircle, kEllipse, kUpperArc}) {
      entity* curve = kind == kCircle    ? addCircle({0, 0, 0}, r)
                      : kind == kEllipse ? addEllipse({0, 0, 0}, {r, 0, 0}, 1, 0, 6.2831853072)
                                         : addArc({0, 0, 0}, r, 0, 180);
      kv_set_entity_line_style(curve, "DASHED");
      ASSERT_EQ(kv_zoom_vport_center(context_, 0, {r, 0}, 2.25 * r / z.zoom), 0) << z.zoom;
      ASSERT_NEAR(context_->vport_slot[0]->view_height, 2.25 * r / z.zoom, 1e-12 * r / z.zoom);
      RECT all{0, 0, 400, 300};
      FillRect(context_->hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      if (kind == kEllipse) {
        // Ellipses are drawn solid; their patterned routine is for hosts,
        // which make the entity current as a renderer does.
        context_->cur_entity = curve;
        kv_set_current_color(context_, curve->color);
        kv_set_current_linestyle(context_, "DASHED");
        kv_draw_ellipse_pat(context_, curve);
        kv_set_current_linestyle(context_, "CONTINUOUS");
        context_->cur_entity = nullptr;
      } else {
        ASSERT_EQ(kind == kCircle ? kv_draw_circle_entity(context_, curve)
                                  : kv_draw_arc_entity(context_, curve),
                  0);
      }
      // An elliptic dash is 4 chords, a dash of the others 1.
      size_t segments = 0;
      for (const Item& item : recorded(curve)) segments += item.points.size() - 1;
      if (kind == kEllipse && z.zoom > 1) segments /= 4;
      EXPECT_GE(segments, z.least) << z.zoom << " " << kind;
      EXPECT_LE(segments, z.most) << z.zoom << " " << kind;
      // Down the middle column: the dashes above the axis, below it the
      // circle's, none of the arc's.
      int above = 0, below = 0;
      for (int y = 0; y < 300; ++y) (y < 150 ? above : below) += inked(200, y);
      const bool whole = kind != kUpperArc;
      if (z.zoom == 1) {
        // The circle of 133 pixels about (67, 150), solid.
        EXPECT_TRUE(inked(200, 150)) << kind;
        EXPECT_TRUE(inked(67, 17)) << kind;
        EXPECT_EQ(inked(67, 283), whole) << kind;
      } else if (z.zoom == 1e4) {
        EXPECT_GT(above, 40) << kind;
        EXPECT_LT(above, 110) << kind;
        if (whole) {
          EXPECT_GT(below, 40) << kind;
        } else {
          EXPECT_LE(below, 1);
        }
      } else if (z.zoom == 1e9) {
        // Every row but the top one, where the clipped dash ends.
        EXPECT_GE(above, 149) << kind;
      }
    }
  }
}

TEST_F(CurveTest, CirclesFillOnlyWhenSolidAndFillModeIsOn) {
  kv_set_sys_fillmode(drawing_, 1);
  entity* filled = addCircle({3, 4, 0}, 1.5);
  filled->flag = 1;
  filled->fillstyle = 1;
  kv_draw_circle_entity(context_, filled);
  EXPECT_EQ(recorded(filled)[0].fill, 1);
  EXPECT_EQ(pixel(device(3, 4).x, device(3, 4).y), RGB(255, 0, 0));

  addLineType("DASHED", {0.5, -0.25});
  entity* dashed = addCircle({8, 4, 0}, 1.5);
  dashed->flag = 1;
  dashed->fillstyle = 1;
  kv_set_entity_line_style(dashed, "DASHED");
  kv_draw_circle_entity(context_, dashed);
  EXPECT_FALSE(inked(device(8, 4).x, device(8, 4).y));
  EXPECT_GT(count(dashed, KV_DRAW_LINE), 10u);
  EXPECT_EQ(kv_get_sys_fillmode(drawing_), 1);
}

TEST_F(CurveTest, AnEllipticArcStaysOpenAndAWholeEllipseCloses) {
  entity* half = addEllipse({6, 4, 0}, {3, 0, 0}, 0.5, 0, std::numbers::pi);
  kv_draw_ellipse_entity(context_, half);
  auto items = recorded(half);
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(items[0].points.size(), 65u);
  EXPECT_NEAR(items[0].points.front().x, 9, 1e-9);
  EXPECT_NEAR(items[0].points.back().x, 3, 1e-9);
  EXPECT_NEAR(items[0].points[32].y, 5.5, 1e-9);

  // Turned a quarter: the major axis runs up from the centre.
  entity* whole = addEllipse({6, 4, 0}, {0, 3, 0}, 0.5, 0, 6.2831853072);
  kv_draw_ellipse_entity(context_, whole);
  items = recorded(whole);
  ASSERT_EQ(items.size(), 1u);
  const auto& ring = items[0].points;
  EXPECT_NEAR(ring.front().x, ring.back().x, 1e-9);
  EXPECT_NEAR(ring.front().y, ring.back().y, 1e-9);
  double top = 0;
  for (const pnt_2d& p : ring) top = std::max(top, p.y);
  EXPECT_NEAR(top, 7, 1e-9);
}

TEST_F(CurveTest, ADegenerateEllipseDrawsNothingAndShowsNoMessage) {
  win::clearRecordedMessageBoxes();
  for (const auto& [axis, ratio] : {std::pair{pnt_3d{3, 0, 0}, 0.0}, {pnt_3d{0, 0, 0}, 0.5}}) {
    entity* flat = addEllipse({6, 4, 0}, axis, ratio, 0, 6.2831853072);
    EXPECT_EQ(kv_draw_ellipse_entity(context_, flat), 0);
    kv_draw_ellipse_pat(context_, flat);
    EXPECT_TRUE(recorded(flat).empty());
  }
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
}

TEST_F(CurveTest, TheEllipseRectangleTurnsWithTheMajorAxis) {
  const ellipse_ent ellipse{{1, 1, 2}, {0, 2, 0}, 0.5, 0, 6.2831853072};
  pnt_3d corner[4];
  kv_get_ellipse_rect(&ellipse, &corner[0], &corner[1], &corner[2], &corner[3]);
  const pnt_3d expected[4] = {{2, -1, 2}, {2, 3, 2}, {0, 3, 2}, {0, -1, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corner[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(corner[i].y, expected[i].y, 1e-9) << i;
    EXPECT_EQ(corner[i].z, 2);
  }
}

TEST_F(CurveTest, MissingArgumentsAndRecords) {
  entity* bare = kv_create_entity();
  EXPECT_EQ(kv_draw_arc_entity(nullptr, bare), 2);
  EXPECT_EQ(kv_draw_arc_entity(context_, bare), 3);
  EXPECT_EQ(kv_draw_circle_entity(context_, bare), 2);
  EXPECT_EQ(kv_draw_ellipse_entity(context_, nullptr), 2);
  kv_draw_arc_pat(context_, bare);
  kv_draw_circle_solid(context_, nullptr, nullptr, 0);
  kv_purge_entity(bare);
}

}  // namespace
