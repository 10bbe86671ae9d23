// Drawing entities again over what they recorded before: the lists and pixels a full
// draw and a single-entity draw leave must be those of a draw that starts from empty lists,
// whatever changed between the draws.

#include "display/kvdraw.h"
#include "display/kvrender.h"
#include "display/tests/drawing_fixture.h"
#include "display/tests/installed_data.h"
#include "display/tests/draw_items.h"

#include "database/kvdata.h"
#include "platform/gdi/tests/image_match.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <utility>
#include <string>
#include <vector>

namespace {

// One recorded item: its datatype, its kind word, colour and every coordinate it holds.
struct Item {
  int32_t datatype;
  int32_t kind;
  int32_t color;
  int32_t fill;
  std::vector<double> coordinates;
  bool operator==(const Item&) const = default;
};

class DrawListReuseTest : public DrawingTest {
 protected:
  const InstalledData installed_data_;

  entity* addText(const char* string) {
    auto* text = kv_create_text_ent();
    setString(*text, string);
    text->height = 1.5;
    text->insertpnt = {1, 6, 0};
    return addEntity(ENTITY_TEXT, text);
  }
  static void setString(text_ent& text, const char* string) {
    std::free(text.text);
    text.text = static_cast<char*>(std::malloc(std::strlen(string) + 1));
    std::strcpy(text.text, string);
  }
  entity* addCircle(pnt_3d centre, double radius) {
    circle_ent* circle = kv_create_circle_ent();
    circle->centre = centre;
    circle->radius = radius;
    return addEntity(ENTITY_CIRCLE, circle);
  }
  entity* addOutline(const std::vector<pnt_3d>& corners) {
    polyline_ent* outline = kv_create_polyline_ent();
    outline->flags = 1;
    outline->vertices = ll_create_list();
    entity* record = addEntity(ENTITY_POLYLINE, outline);
    for (const pnt_3d& corner : corners) addCorner(record, corner);
    return record;
  }
  static void addCorner(entity* outline, pnt_3d corner) {
    vertex_ent* vertex = kv_create_vertex_ent();
    vertex->pnt = corner;
    entity* member = kv_create_entity();
    kv_set_entity_geometry(member, ENTITY_VERTEX, vertex);
    kv_set_entity_layer(member, "0");
    ll_add_list_item(static_cast<polyline_ent*>(outline->geometry)->vertices, LL_TAIL, member,
                     ENTITY_VERTEX);
  }

  // Every item every entity of the drawing recorded in place 0, in order.
  std::vector<Item> recorded() const {
    std::vector<Item> items;
    for (const list_item* node = drawing_->entities->head; node; node = node->next) {
      const list_hdr* list = static_cast<const entity*>(node->data)->drawing_list[0];
      for (const list_item* at = list ? list->head : nullptr; at; at = at->next)
        items.push_back(itemOf(*at));
      items.push_back({-1, 0, 0, 0, {}});  // where one entity's items end
    }
    return items;
  }
  static Item itemOf(const list_item& node) {
    if (node.datatype == KV_DRAW_POINT) {
      const auto& p = *static_cast<const PointItem*>(node.data);
      return {node.datatype, p.kind, p.color, 0, {p.x, p.y}};
    }
    if (node.datatype == KV_DRAW_LINE) {
      const auto& l = *static_cast<const LineItem*>(node.data);
      return {node.datatype, l.kind, l.color, 0, {l.x1, l.y1, l.x2, l.y2}};
    }
    const auto& chain = *static_cast<const draw_list*>(node.data);
    Item item{node.datatype, chain.kind, chain.words[0], chain.words[1], {}};
    for (int32_t i = 0; i < chain.kind; ++i) {
      item.coordinates.push_back(chain.points[i].x);
      item.coordinates.push_back(chain.points[i].y);
    }
    return item;
  }
  // How many entities of the drawing recorded nothing in place 0.
  int unrecorded() const {
    int count = 0;
    for (const list_item* node = drawing_->entities->head; node; node = node->next) {
      const list_hdr* list = static_cast<const entity*>(node->data)->drawing_list[0];
      count += !list || list->count == 0;
    }
    return count;
  }
  void forgetRecorded() {
    for (const list_item* node = drawing_->entities->head; node; node = node->next)
      kv_clear_drawing_list(static_cast<entity*>(node->data)->drawing_list[0]);
  }
  QImage drawnBy(const std::function<void()>& draw) {
    QImage& pixels = ui::Window::fromHandle(widget_->hwnd())->surface()->pixels();
    pixels.fill(Qt::white);
    draw();
    return pixels.copy();
  }
};

TEST_F(DrawListReuseTest, DrawingAgainRecordsWhatAFreshDrawRecords) {
  entity* text = addText("Room 12");
  entity* circle = addCircle({6, 3, 0}, 1);
  entity* outline = addOutline({{1, 1, 0}, {4, 1, 0}, {4, 3, 0}});
  addLine({0.5, 0.5, 0}, {9, 7, 0});
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"nothing", [] {}},
      {"a circle's radius", [&] { static_cast<circle_ent*>(circle->geometry)->radius = 2; }},
      {"a longer text", [&] { setString(*static_cast<text_ent*>(text->geometry), "Bedroom 3"); }},
      {"a shorter text", [&] { setString(*static_cast<text_ent*>(text->geometry), "Den"); }},
      {"an outline's fourth corner",
       [&] {
         addCorner(outline, {1, 3, 0});
       }},
      {"a colour", [&] { kv_set_entity_color(circle, 3); }},
      {"a text's place", [&] { static_cast<text_ent*>(text->geometry)->insertpnt.y = 4; }},
  };
  const std::vector<std::function<void()>> draws = {
      [&] { kv_draw_it(context_); },
      [&] {
        for (const list_item* node = drawing_->entities->head; node; node = node->next)
          kv_draw_entity(context_, static_cast<entity*>(node->data));
      },
  };
  for (const Change& change : changes) {
    for (std::size_t call = 0; call < draws.size(); ++call) {
      draws[call]();
      change.make();
      const QImage again = drawnBy(draws[call]);
      const std::vector<Item> reused = recorded();
      forgetRecorded();
      const QImage fresh = drawnBy(draws[call]);
      EXPECT_EQ(reused, recorded()) << change.what << ", draw call " << call;
      EXPECT_TRUE(imagesMatch(fresh, again, "again")) << change.what << ", draw call " << call;
      EXPECT_EQ(unrecorded(), 0) << change.what;
    }
  }
}

// A seeded sequence of changes, each entity taking now and then the geometry of another
// entity, of another type, so that what it records again is of other kinds and counts
// than what waits, and texts long enough for hundreds of strokes: drawn again, drawn
// afresh and drawn as a list, whose items are made one by one, they record the same.
TEST_F(DrawListReuseTest, EntitiesDrawnAgainAsOtherKindsRecordWhatAFreshDrawRecords) {
  std::vector<entity*> entities = {
      addText("Living 1"),     addText("B"),
      addCircle({6, 3, 0}, 1), addOutline({{1, 1, 0}, {4, 1, 0}, {4, 3, 0}}),
      addPoint({2, 7, 0}, 0),  addLine({0.5, 0.5, 0}, {9, 7, 0})};
  std::mt19937 random(140);
  const auto randomText = [&] {
    std::string text;
    for (auto length = random() % 25; length > 0; --length)
      text.push_back("ABCDEFGHKMRSW0123456789 "[random() % 24]);
    return text;
  };
  for (int round = 0; round < 24; ++round) {
    entity* a = entities[random() % entities.size()];
    entity* b = entities[random() % entities.size()];
    std::swap(a->geometry, b->geometry);
    std::swap(a->entity_type, b->entity_type);
    for (entity* record : entities) {
      if (record->entity_type == ENTITY_TEXT && random() % 2)
        setString(*static_cast<text_ent*>(record->geometry), randomText().c_str());
      if (record->entity_type == ENTITY_POLYLINE && random() % 3 == 0)
        addCorner(record,
                  {static_cast<double>(random() % 9), static_cast<double>(random() % 7), 0});
      if (random() % 4 == 0) kv_set_entity_color(record, static_cast<int32_t>(random() % 8));
    }
    const auto draw = [&] {
      if (round % 2) {
        kv_draw_it(context_);
        return;
      }
      for (entity* record : entities) kv_draw_entity(context_, record);
    };
    const QImage again = drawnBy(draw);
    const std::vector<Item> reused = recorded();
    forgetRecorded();
    const QImage fresh = drawnBy(draw);
    EXPECT_EQ(reused, recorded()) << "round " << round;
    EXPECT_TRUE(imagesMatch(fresh, again, "again")) << "round " << round;
    // A list draw makes each item on its own.
    forgetRecorded();
    kv_draw_entity_list(context_, drawing_->entities);
    EXPECT_EQ(reused, recorded()) << "round " << round;
  }
}

}  // namespace
