// A chain's points viewed and booked at once, as point by point.

#include "display/kvtransform.h"
#include "display/tests/display_fixture.h"
#include "display/tests/same_values.h"
#include "display/transforms/view_rules.h"

#include "database/kventity.h"
#include "database/kventplaces.h"
#include "kernel/support/tolerance.h"
#include "support/local_origin.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// For chains with points that are no number in one coordinate or both, zeros of
// either sign, equal points and single points, in a view rectangle empty or
// already holding some, of a plain entity and of an inserted block, with bounds and
// extents empty, holding the chain wholly, flat in z, holding one chain edge to edge,
// or short of it by less than the tolerance: the views, the owner's view rectangle
// and bounds and the extents come out bit for bit as kv_transform_regpnt and
// kv_transform_blkpnt make them point by point. The eye at the origin looks along z, a
// unit in front of the world's plane, or straight down from so high above it that views
// of the least offsets become zeros of either sign.
TEST_F(DisplayTest, ChainsAreViewedAndBookedAsPointByPoint) {
  vport_tbl* viewport = useViewport(0, 0, 400, 300);
  const double along[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1};
  const double down[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 1e308, 1};
  viewport->eye = {0, 0, 0};
  viewport->ucs_on = 0;
  viewport->perspective = 0;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::vector<pnt_3d>> chains = {
      {{1, 2, 0}, {3, -4, 0}, {-5, 6, 1}, {2, 2, 0}},
      {{1, nan, 0}, {nan, 2, 0}, {-1, 3, 0}, {nan, nan, 0}, {4, -2, 0}},
      {{nan, nan, 0}, {nan, nan, 0}},
      {{0.0, -0.0, 0}, {-0.0, 0.0, 0}, {0.0, 0.0, 0}},
      {{-0.0, 0.0, 0}, {0.0, -0.0, 0}},
      {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}},
      {{-3, 8, 2}},
      {{HUGE_VAL, -HUGE_VAL, 0}, {2, HUGE_VAL, 0}, {nan, -3, 0}},
      {{5e-324, -5e-324, 0}, {-5e-324, 5e-324, 0}, {1e-300, 0, 0}},
      {{-5e-324, 1, 0}, {5e-324, -1, 0}},
  };
  const rect_2d rects[] = {{KV_EMPTY_MIN, KV_EMPTY_MIN, KV_EMPTY_MAX, KV_EMPTY_MAX},
                           {-0.0, 0.0, 0.0, -0.0},
                           {-2, -2, 2, 2}};
  // Corners of the bounds and the extents; none for empty bounds.
  const struct {
    bool empty;
    pnt_3d low, high;
  } bounds[] = {{true, {1, 1, 1}, {1, 1, 1}},
                {false, {-100, -100, -100}, {100, 100, 100}},
                {false, {-100, -100, 0}, {100, 100, 0}},
                {false, {-5, -4, 0}, {3, 6, 1}},
                {false, {-5 + 1e-12, -4, 0}, {3, 6 - 1e-12, 1}}};
  double placement[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 10, -20, 0, 1};
  std::memcpy(context_->blk_matrix, placement, sizeof placement);
  for (const double* looking : {along, down})
    for (const bool block : {false, true})
      for (const auto& bound : bounds)
        for (const rect_2d& rect : rects)
          for (const std::vector<pnt_3d>& chain : chains) {
            std::memcpy(viewport->view_matrix, looking, sizeof along);
            entity* records[2] = {kv_create_entity(), kv_create_entity()};
            pnt_3d minimum[2], maximum[2];
            std::vector<pnt_2d> views[2];
            for (int way = 0; way < 2; ++way) {
              entity* record = records[way];
              kv_init_entity_bdry(record->bdry);
              if (!bound.empty) {
                const double box[6] = {bound.low.x,  bound.low.y,  bound.low.z,
                                       bound.high.x, bound.high.y, bound.high.z};
                std::memcpy(record->bdry, box, sizeof box);
              }
              kv::placesOf(*record)->view_rect[0] = rect;
              context_->blk_active = block ? 1 : 0;
              (block ? context_->block_owner : context_->cur_entity) = record;
              context_->recording = 1;
              context_->extents_min = bound.low;
              context_->extents_max = bound.high;
              if (way == 0) {
                views[0].resize(chain.size());
                kvview::viewChain(context_, *viewport, chain, views[0]);
              } else {
                for (const pnt_3d& point : chain) {
                  pnt_3d world, view;
                  (block ? kv_transform_blkpnt : kv_transform_regpnt)(&world, context_, viewport,
                                                                      &point, &view);
                  views[1].push_back({view.x, view.y});
                }
              }
              minimum[way] = context_->extents_min;
              maximum[way] = context_->extents_max;
              context_->cur_entity = context_->block_owner = nullptr;
              context_->blk_active = 0;
            }
            const std::size_t at = &chain - chains.data();
            EXPECT_TRUE(
                sameBits(records[0]->places->view_rect[0], records[1]->places->view_rect[0]))
                << "chain " << at << " rect " << (&rect - rects) << " block " << block << " bounds "
                << (&bound - bounds);
            EXPECT_TRUE(sameBits(records[0]->bdry, records[1]->bdry))
                << "chain " << at << " bounds " << (&bound - bounds);
            EXPECT_TRUE(sameBits(minimum[0], minimum[1])) << "chain " << at;
            EXPECT_TRUE(sameBits(maximum[0], maximum[1])) << "chain " << at;
            ASSERT_EQ(views[0].size(), views[1].size());
            EXPECT_TRUE(vtest::sameValues(views[0].data(), views[1].data(), views[0].size()))
                << "chain " << at;
            if (at == 0 && looking == along && !block && &rect == rects && &bound == bounds) {
              const rect_2d& booked = records[0]->places->view_rect[0];
              EXPECT_EQ(booked.x1, -2.5);
              EXPECT_EQ(booked.y1, -4);
              EXPECT_EQ(booked.x2, 3);
              EXPECT_EQ(booked.y2, 3);
            }
            for (entity* record : records) kv_purge_entity(record);
          }
}

// The extents' rule, as the tests of the bounds state it.
void grownExtent(double value, double& minimum, double& maximum) {
  if (value < minimum - vorn::kEngineTolerance.allowance(minimum)) minimum = value;
  if (value > maximum + vorn::kEngineTolerance.allowance(maximum)) maximum = value;
}

// Seeded points and chains about places near the origin and a million feet and more
// from it, each coordinate on an edge of the owner's bounds or of the extents (which
// differ), a hair within or beyond it, further off, inside, infinite or no number, of a
// plain entity and of an inserted block: booked one by one (a text's stroke ends) or as
// a chain, they leave the bounds, the extents and the view rectangle bit for bit as
// the rules point by point leave them. Seen from straight above, with the eye at the
// origin or away from it, at a depth of nothing, or through a matrix a zero's sign away
// from that, a chain's views are the points' views one by one, zeros of either sign
// among them, for chains of one depth, as a curve in its plane gives, and of several.
TEST_F(DisplayTest, SeededPointsAreBookedAsByTheRules) {
  vport_tbl* viewport = useViewport(0, 0, 400, 300);
  const struct {
    double matrix[16];
    pnt_3d eye;
  } views[] = {{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 50, 1}, {0, 0, 0}},
               {{1, 0, 0, 0, -0.0, 1, 0, 0, 0, -0.0, -1, 0, 0, 0, 7, 1}, {2, -3, 1}},
               {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}, {0, 0, 0}},
               {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, -0.0, 0, 50, 1}, {0, 0, 0}}};
  viewport->ucs_on = 0;
  viewport->perspective = 0;
  const double placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, -2, 0, 1};
  std::memcpy(context_->blk_matrix, placement, sizeof placement);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double places[] = {0.0, 40.0, -700.0, 1.25e6, -3.0e7};
  std::mt19937_64 random(140);
  const auto pick = [&](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  const auto unit = [&] { return std::uniform_real_distribution<double>(-1.0, 1.0)(random); };
  entity* booked = kv_create_entity();
  entity* reference = kv_create_entity();
  int skipped = 0, grown = 0;
  for (int sequence = 0; sequence < 300; ++sequence) {
    const double place = places[pick(std::size(places))];
    const bool block = sequence % 3 == 2;
    const auto& looking = views[sequence % std::size(views)];
    std::memcpy(viewport->view_matrix, looking.matrix, sizeof looking.matrix);
    viewport->eye = looking.eye;
    for (entity* record : {booked, reference}) {
      for (int axis = 0; axis < 3; ++axis) {
        record->bdry[axis] = place - 5.0;
        record->bdry[3 + axis] = place + 5.0;
      }
      kv::placesOf(*record)->view_rect[0] = {-1, -1, 1, 1};
    }
    if (sequence % 4 == 0)
      for (entity* record : {booked, reference}) kv_init_entity_bdry(record->bdry);
    pnt_3d low{place - 3.0, place - 8.0, place - 5.0}, high{place + 8.0, place + 3.0, place + 2.0};
    context_->extents_min = low;
    context_->extents_max = high;
    context_->blk_active = block ? 1 : 0;
    (block ? context_->block_owner : context_->cur_entity) = booked;
    for (int step = 0; step < 30; ++step) {
      std::vector<pnt_3d> chain(1 + pick(step % 2 ? 5 : 1));
      for (pnt_3d& point : chain)
        for (double* coordinate : {&point.x, &point.y, &point.z}) {
          const int axis = static_cast<int>(coordinate - &point.x);
          const double edges[4] = {reference->bdry[axis], reference->bdry[3 + axis], (&low.x)[axis],
                                   (&high.x)[axis]};
          const double edge = edges[pick(4)];
          const double hair = vorn::kEngineTolerance.allowance(
              vorn::LocalCoordinate(edge, vorn::LocalOrigin(edge)));
          switch (pick(8)) {
            case 0: *coordinate = edge; break;
            case 1: *coordinate = edge + unit() * hair; break;
            case 2: *coordinate = edge + unit() * 3.0 * hair; break;
            case 3: *coordinate = std::nextafter(edge, unit() < 0 ? -HUGE_VAL : HUGE_VAL); break;
            case 4: *coordinate = place + unit() * 12.0; break;
            case 5: *coordinate = place + unit(); break;
            case 6: *coordinate = unit() < 0 ? -0.0 : 0.0; break;
            default: *coordinate = unit() < -0.8 ? nan : unit() < 0 ? -HUGE_VAL : place; break;
          }
        }
      // A curve in its plane: every point at the depth of the first.
      if (step % 3 == 0)
        for (pnt_3d& point : chain) point.z = chain.front().z;
      const double before[6] = {reference->bdry[0], reference->bdry[1], reference->bdry[2],
                                reference->bdry[3], reference->bdry[4], reference->bdry[5]};
      context_->recording = 1;
      std::vector<pnt_2d> viewed, expected;
      if (chain.size() == 1 && step % 4 == 0)
        kvview::viewPointBookingWorld(context_, *viewport, chain[0]);
      else {
        viewed.resize(chain.size());
        kvview::viewChain(context_, *viewport, chain, viewed);
      }
      context_->recording = 0;
      for (const pnt_3d& point : chain) {
        pnt_3d world, view;
        (block ? kv_transform_blkpnt : kv_transform_regpnt)(&world, context_, viewport, &point,
                                                            &view);
        kv_set_entity_boundary(reference, &world);
        grownExtent(world.x, low.x, high.x);
        grownExtent(world.y, low.y, high.y);
        grownExtent(world.z, low.z, high.z);
        if (!viewed.empty()) kv_update_entity_view_rect(context_, reference, 0, view.x, view.y);
        expected.push_back({view.x, view.y});
      }
      if (!viewed.empty()) {
        ASSERT_TRUE(vtest::sameValues(viewed.data(), expected.data(), viewed.size()))
            << sequence << " " << step;
      }
      const bool moved = std::memcmp(before, reference->bdry, sizeof before) != 0;
      grown += moved;
      skipped += !moved;
      ASSERT_TRUE(sameBits(booked->bdry, reference->bdry)) << sequence << " " << step;
      ASSERT_TRUE(sameBits(context_->extents_min, low)) << sequence << " " << step;
      ASSERT_TRUE(sameBits(context_->extents_max, high)) << sequence << " " << step;
      ASSERT_TRUE(sameBits(booked->places->view_rect[0], reference->places->view_rect[0]))
          << sequence << " " << step;
    }
    context_->cur_entity = context_->block_owner = nullptr;
    context_->blk_active = 0;
  }
  EXPECT_GT(grown, 1000);
  EXPECT_GT(skipped, 1000);
  kv_purge_entity(booked);
  kv_purge_entity(reference);
}

}  // namespace
