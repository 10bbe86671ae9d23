// A chain's points viewed and booked at once, as point by point.

#include "display/kvtransform.h"
#include "display/tests/display_fixture.h"
#include "display/transforms/view_rules.h"

#include "database/kventity.h"
#include "database/kventplaces.h"

#include <cmath>
#include <cstring>
#include <limits>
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
// kv_transform_blkpnt make them point by point.
TEST_F(DisplayTest, ChainsAreViewedAndBookedAsPointByPoint) {
  vport_tbl* viewport = useViewport(0, 0, 400, 300);
  // The eye at the origin looking along z, a unit in front of the world's plane.
  const double looking[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1};
  std::memcpy(viewport->view_matrix, looking, sizeof looking);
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
  for (const bool block : {false, true})
    for (const auto& bound : bounds)
      for (const rect_2d& rect : rects)
        for (const std::vector<pnt_3d>& chain : chains) {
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
          EXPECT_TRUE(sameBits(records[0]->places->view_rect[0], records[1]->places->view_rect[0]))
              << "chain " << at << " rect " << (&rect - rects) << " block " << block << " bounds "
              << (&bound - bounds);
          EXPECT_TRUE(sameBits(records[0]->bdry, records[1]->bdry))
              << "chain " << at << " bounds " << (&bound - bounds);
          EXPECT_TRUE(sameBits(minimum[0], minimum[1])) << "chain " << at;
          EXPECT_TRUE(sameBits(maximum[0], maximum[1])) << "chain " << at;
          ASSERT_EQ(views[0].size(), views[1].size());
          EXPECT_EQ(std::memcmp(views[0].data(), views[1].data(), views[0].size() * sizeof(pnt_2d)),
                    0)
              << "chain " << at;
          if (at == 0 && !block && &rect == rects && &bound == bounds) {
            const rect_2d& booked = records[0]->places->view_rect[0];
            EXPECT_EQ(booked.x1, -2.5);
            EXPECT_EQ(booked.y1, -4);
            EXPECT_EQ(booked.x2, 3);
            EXPECT_EQ(booked.y2, 3);
          }
          for (entity* record : records) kv_purge_entity(record);
        }
}

}  // namespace
