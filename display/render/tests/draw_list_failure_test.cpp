// Recording while memory runs out. This program compiles in the library's recording and
// wraps the allocations it makes (its blocks of slots, items made one by one and
// polyline arrays), so that the call chosen fails: every stroke reported recorded
// must be in its place's list afterwards, in order, and no other.

#include "display/kvrender.h"
#include "display/render/draw_list_reuse.h"

#include "database/kvdata.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Allocation { block, item, points, count };
const char* const kNames[] = {"block", "item", "points"};

// The calls of each allocation that fail while armed: from the first failing one to the
// last, for memory that runs out for a moment or for good.
struct Budget {
  bool armed = false;
  int calls[static_cast<int>(Allocation::count)] = {};
  int first_failing[static_cast<int>(Allocation::count)] = {-1, -1, -1};
  int last_failing = 0;
  bool fails(Allocation allocation) {
    if (!armed) return false;
    const int at = static_cast<int>(allocation), call = calls[at]++;
    return first_failing[at] >= 0 && call >= first_failing[at] && call <= last_failing;
  }
} budget;

}  // namespace

extern "C" {
void* __real_malloc(std::size_t size);
draw_list* __real_kv_create_draw_list(int32_t kind);
pnt_2d* __real_kv_create_pnt_2d_array(int32_t n);

// Blocks of slots are the only blocks recording asks of malloc.
void* __wrap_malloc(std::size_t size) {
  return budget.fails(Allocation::block) ? nullptr : __real_malloc(size);
}
draw_list* __wrap_kv_create_draw_list(int32_t kind) {
  return budget.fails(Allocation::item) ? nullptr : __real_kv_create_draw_list(kind);
}
pnt_2d* __wrap_kv_create_pnt_2d_array(int32_t n) {
  return budget.fails(Allocation::points) ? nullptr : __real_kv_create_pnt_2d_array(n);
}
}

namespace {

struct Stroke {
  int32_t kind;
  std::vector<pnt_2d> points;
  int32_t place = 0;  // the on-screen place drawn in
};

constexpr int32_t kPlaces = 2;

// What a reader sees of an item: its datatype, kind word, colour and points.
struct Seen {
  int32_t datatype, kind, color;
  std::vector<double> coordinates;
  bool operator==(const Seen&) const = default;
};

Seen seenOf(const Stroke& stroke, int32_t color) {
  Seen seen{stroke.kind <= KV_DRAW_LINE ? stroke.kind : KV_DRAW_POLYLINE, stroke.kind, color, {}};
  for (const pnt_2d& point : stroke.points)
    seen.coordinates.insert(seen.coordinates.end(), {point.x, point.y});
  return seen;
}

// The items in order, the list linked both ways, counted and current at its tail, as
// the kernel's appends leave it.
std::vector<Seen> seenIn(const list_hdr& list) {
  std::vector<Seen> items;
  int32_t counted = 0;
  const list_item* previous = nullptr;
  for (const list_item* node = list.head; node; previous = node, node = node->next, ++counted) {
    EXPECT_EQ(node->prev, previous);
    const auto* item = static_cast<const draw_list*>(node->data);
    Seen seen{node->datatype, item->kind, 0, {}};
    if (node->datatype == KV_DRAW_POLYLINE) {
      seen.color = item->words[0];
      for (int32_t i = 0; i < item->kind; ++i)
        seen.coordinates.insert(seen.coordinates.end(), {item->points[i].x, item->points[i].y});
    } else {
      const auto* line = static_cast<const kvview::LineItem*>(node->data);
      seen.color = line->color;
      seen.coordinates = {line->x1, line->y1};
      if (node->datatype == KV_DRAW_LINE)
        seen.coordinates.insert(seen.coordinates.end(), {line->x2, line->y2});
    }
    items.push_back(seen);
  }
  EXPECT_EQ(counted, list.count);
  EXPECT_EQ(list.tail, previous);
  EXPECT_EQ(list.current, previous);
  return items;
}

// Lines past one block of slots, polylines and points among them, in the first place or,
// as an entity shown in two viewports draws, in runs of either place.
std::vector<Stroke> strokes(int lines, int seed, bool two_places = false) {
  std::vector<Stroke> made;
  int32_t place = 0;
  for (int i = 0; i < lines; ++i) {
    const double x = i + seed;
    if (two_places && (i % 11 == 3 || i % 17 == 0)) place = 1 - place;
    if (i % 37 == 5) made.push_back({4, {{x, 0}, {x, 1}, {x + 1, 1}, {x, 0}}, place});
    if (i % 23 == 9) made.push_back({KV_DRAW_POINT, {{x, 2}}, place});
    made.push_back({KV_DRAW_LINE, {{x, 0.5}, {x + 0.5, 3}}, place});
  }
  return made;
}

// A draw of the entity as a draw of it does it: its strokes recorded while its reuse
// lives; what each reported, and what the list of each place holds afterwards.
struct Drawn {
  std::vector<Seen> reported[kPlaces], recorded[kPlaces];
};

// The strokes go through kv_AddDrawList one by one, or through one recorder for each run
// of strokes in one place. Each draw runs on a thread of its own, so that every draw
// starts with no block of slots at hand and meets the failures at the same calls.
Drawn draw(scrn_glb* context, entity* record, const std::vector<Stroke>& strokes, int32_t color,
           bool through_recorder = false) {
  Drawn drawn;
  std::thread([&] {
    kvview::DrawListReuse again(context, record);
    std::optional<kvview::DrawListRecorder> recorder;
    for (const Stroke& stroke : strokes) {
      if (context->current_viewport != context->onscreen_vport[stroke.place]) recorder.reset();
      context->current_viewport = context->onscreen_vport[stroke.place];
      if (!recorder) recorder.emplace(context);
      const int32_t recorded =
          through_recorder ? recorder->add(stroke.points.data(), stroke.kind, color, 0)
                           : kv_AddDrawList(context, stroke.points.data(), stroke.kind, color, 0);
      if (recorded == 1) drawn.reported[stroke.place].push_back(seenOf(stroke, color));
    }
  }).join();
  context->current_viewport = context->onscreen_vport[0];
  for (int32_t place = 0; place < kPlaces; ++place)
    if (const list_hdr* list = record->drawing_list[place]) drawn.recorded[place] = seenIn(*list);
  return drawn;
}

// A fresh entity and one drawn before, whose items wait to be written again, drawing
// hundreds of strokes or a lone line while one allocation or all of them fail, at one
// call or from it on: what the draw reports recorded is what it recorded, through
// kv_AddDrawList and through a recorder alike.
TEST(DrawListFailure, AStrokeReportedRecordedIsRecorded) {
  auto context = std::make_unique<scrn_glb>();
  context->current_viewport = 0;
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place)
    context->onscreen_vport[place] = place < kPlaces ? place : -1;
  const std::vector<Stroke> drawn_first = strokes(60, 0);
  const std::vector<Stroke> lone_line = {{KV_DRAW_LINE, {{1, 2}, {3, 4}}}};
  int lost = 0;
  // Past two blocks of slots, so that a block fails mid-draw.
  const int lines = static_cast<int>(kv::SlotSource::kSlotsPerBlock) * 2 + 44;
  for (const std::vector<Stroke>& drawn_then :
       {strokes(lines, 7), lone_line, strokes(lines, 11, true)})
    for (int failing = 0; failing <= static_cast<int>(Allocation::count); ++failing) {
      for (const int first : {0, 1, 3}) {
        for (const bool for_good : {false, true}) {
          for (const bool drawn_before : {false, true}) {
            const std::string what =
                std::string(failing < static_cast<int>(Allocation::count) ? kNames[failing]
                                                                          : "all") +
                " from call " + std::to_string(first) + (for_good ? " on" : "") +
                (drawn_before ? ", drawn before" : "") + ", " + std::to_string(drawn_then.size()) +
                (drawn_then.back().place != 0 ? " in two places" : "");
            std::vector<Seen> recorded[2][kPlaces];
            for (const bool through_recorder : {false, true}) {
              entity* record = kv_create_entity();
              context->cur_entity = record;
              if (drawn_before) draw(context.get(), record, drawn_first, 2);
              budget = {};
              for (int allocation = 0; allocation < static_cast<int>(Allocation::count);
                   ++allocation)
                if (allocation == failing || failing == static_cast<int>(Allocation::count))
                  budget.first_failing[allocation] = first;
              budget.last_failing = for_good ? INT_MAX : first;
              budget.armed = true;
              const Drawn drawn = draw(context.get(), record, drawn_then, 3, through_recorder);
              budget.armed = false;
              std::size_t reported = 0;
              for (int32_t place = 0; place < kPlaces; ++place) {
                EXPECT_EQ(drawn.recorded[place], drawn.reported[place])
                    << what << through_recorder << ", place " << place;
                reported += drawn.reported[place].size();
                recorded[through_recorder][place] = drawn.recorded[place];
              }
              lost += reported < drawn_then.size();
              context->cur_entity = nullptr;
              kv_purge_entity(record);
            }
            for (int32_t place = 0; place < kPlaces; ++place)
              EXPECT_EQ(recorded[0][place], recorded[1][place]) << what << ", place " << place;
          }
        }
      }
    }
  // The failures reach recording: most cost strokes.
  EXPECT_GT(lost, 70);
}

}  // namespace
