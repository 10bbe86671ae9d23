// Point symbols by code: what each draws, recorded as items of the point.

#include "display/kvsymbols.h"
#include "display/tests/drawing_fixture.h"

#include <map>

namespace {

class SymbolTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    kv_set_current_color(context_, 1);
  }

  // Recorded items of a point drawn with the code, by datatype.
  std::map<int32_t, int> drawn(int32_t code) {
    entity* point = addPoint({6, 4.5, 0}, code);
    context_->cur_entity = point;
    kv_draw_pnt_symbol(context_, point);
    context_->cur_entity = nullptr;
    std::map<int32_t, int> kinds;
    const list_hdr* list = point->drawing_list[0];
    const list_item* node = list ? list->head : nullptr;
    for (int32_t i = 0; list && i < list->count; ++i, node = node->next) ++kinds[node->datatype];
    return kinds;
  }
};

TEST_F(SymbolTest, CodesPickTheirFigures) {
  kv_set_sys_pdsize(drawing_, 1.0);
  using Kinds = std::map<int32_t, int>;
  EXPECT_EQ(drawn(1), Kinds{});
  EXPECT_EQ(drawn(79), (Kinds{{1, 1}}));
  EXPECT_EQ(drawn(100), (Kinds{{1, 1}}));
  // Diamond, octagon and the plus's two lines.
  EXPECT_EQ(drawn(25), (Kinds{{2, 2}, {256, 2}}));
  // Square, octagon, plus.
  EXPECT_EQ(drawn(72), (Kinds{{2, 2}, {256, 2}}));
  // A triangle with a dot.
  EXPECT_EQ(drawn(9), (Kinds{{1, 1}, {256, 1}}));
  EXPECT_EQ(drawn(49), (Kinds{{2, 7}}));
}

TEST_F(SymbolTest, NegativeCodesDrawOnlyInPointDisplayModeOne) {
  kv_set_sys_pdsize(drawing_, 1.0);
  EXPECT_EQ(drawn(-5), (std::map<int32_t, int>{}));
  kv_set_sys_pdmode(drawing_, 1);
  entity* point = addPoint({6, 4.5, 0}, -5);
  kv_draw_pnt_symbol(context_, point);
  EXPECT_EQ(static_cast<pnt_ent*>(point->geometry)->symbol, -5);
  EXPECT_EQ(drawn(-5), (std::map<int32_t, int>{{256, 1}}));
}

TEST_F(SymbolTest, FiguresSpanThePointSizeAndCollapseWithoutIt) {
  kv_set_sys_pdsize(drawing_, 3.0);
  drawn(14);
  // A filled diamond of diagonal 3 around (6, 4.5).
  EXPECT_TRUE(inked(device(6.9, 4.5).x, device(6.9, 4.5).y));
  EXPECT_FALSE(inked(device(7.6, 4.5).x, device(7.6, 4.5).y));
  kv_set_sys_pdsize(drawing_, 0.0);
  entity* point = addPoint({2, 2, 0}, 14);
  kv_draw_pnt_symbol(context_, point);
  for (const int dx : {-2, 2}) EXPECT_FALSE(inked(device(2, 2).x + dx, device(2, 2).y)) << dx;
}

TEST_F(SymbolTest, MissingEntityOrRecordDrawsNothing) {
  kv_draw_pnt_symbol(context_, nullptr);
  entity* empty = kv_create_entity();
  kv_draw_pnt_symbol(context_, empty);
  EXPECT_EQ(empty->drawing_list[0], nullptr);
  kv_purge_entity(empty);
}

}  // namespace
