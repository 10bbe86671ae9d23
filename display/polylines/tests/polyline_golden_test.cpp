// A page of polylines compared pixel for pixel with its golden image: an area
// outline with a bulged side and its hatch, a polygon mesh and a polyface mesh.

#include "database/kvblock.h"
#include "display/kvhatch.h"
#include "display/kvlines.h"
#include "display/polylines/tests/polyline_fixture.h"
#include "display/tests/golden_image.h"

namespace {

// Three polylines are built with addPolyline and drawn, then the lines of the hatch are drawn over
// them, and the window's pixels are compared with the stored image.
TEST_F(PolylineTest, GoldenPage) {
  // The bulge 0.4 is on the second vertex, so the side from (5, 1) to (5, 6) is the curved one.
  entity* area =
      addPolyline(POLYLINE_CLOSED, {{1, 1, 0}, {5, 1, 0}, {5, 6, 0}, {1, 6, 0}}, {0, 0.4, 0, 0});
  // The fill settings travel in the context, so they must be set before kv_fill_entity is called.
  context_->fill_mode = 1;
  context_->fill_color = 1;
  context_->fill_style = 9001;
  entity* hatch = kv_fill_entity(context_, area);
  ASSERT_NE(hatch, nullptr);

  entity* mesh = addPolyline(POLYLINE_MESH, {{7, 1, 0},
                                             {9, 1.5, 0},
                                             {11, 1, 0},
                                             {7, 2.5, 0},
                                             {9, 3, 0},
                                             {11, 2.5, 0},
                                             {7, 4, 0},
                                             {9, 4.5, 0},
                                             {11, 4, 0}});
  // addPolyline sets no mesh counts. Three by three matches the nine points listed above.
  static_cast<polyline_ent*>(mesh->geometry)->m_count = 3;
  static_cast<polyline_ent*>(mesh->geometry)->n_count = 3;

  entity* polyface =
      addPolyline(POLYLINE_POLYFACE, {{7, 5, 0}, {9, 5, 0}, {11, 6, 0}, {9, 8, 0}, {7, 7.5, 0}});
  // Without bit 64 readVertex would take these points for face records and skip them.
  for (const list_item* item = vertices(polyface)->head; item; item = item->next)
    vertexOf(item)->flags = 64 | 128;
  // Corner indexes count from 1, and a negative one hides the edge that starts at that corner,
  // here the one from 4 to 5.
  ll_add_list_item(vertices(polyface), LL_TAIL, kv_construct_polyface(drawing_, 1, 2, -4, 5), 64);
  ll_add_list_item(vertices(polyface), LL_TAIL, kv_construct_polyface(drawing_, 2, 3, 4, 0), 64);

  for (entity* record : {area, mesh, polyface})
    ASSERT_EQ(kv_draw_polyline_entity(context_, record), 0);
  // The hatch is an insert, so its lines are found through the block it names.
  const block_ent* block =
      kv_find_block(drawing_, static_cast<const insert_ent*>(hatch->geometry)->name);
  ASSERT_NE(block, nullptr);
  for (const list_item* item = block->entities->head; item; item = item->next)
    kv_draw_line_entity(context_, static_cast<entity*>(item->data));

  expectMatchesGolden(widget_->hwnd(), "polylines_golden");
}

}  // namespace
