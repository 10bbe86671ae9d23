/*
 * Works out how far the list under the cursor moves and how it turns, and reports it to the host
 * at the end. A point update leaves its delta in `move`, and moveByOffset combines it with any
 * link or base point set since into one translation. Pivot, rotation step and collected bounds are
 * file-wide state as well. StartRubber and EndRubber enclose a session, each noting a reference
 * point from which GetOffset takes the total move.
 */
#include "rubberband/rubber_list.h"

#include "support/guarded.h"
#include "rubberband/object_lists.h"
#include "rubberband/coordinates.h"
#include "rubberband/rubber_band.h"
#include "rubberband/snap.h"

namespace vndraw {
namespace {

struct Move {
  Point delta, link, base;
};

struct Rotation {
  Point pivot;
  double step = 0.0;
  double accumulated = 0.0;
};

struct EndRubberCallback {
  EndRubberProc code = nullptr;
  void* data = nullptr;
};

Move move;
Point startReference, endReference;
EndRubberCallback endRubber;
Rotation rotation;
Bounds bounds = emptyBounds();

// Base minus link plus delta. After an update all three are equal, so the delta remains; with link
// (10, 10), base (100, 50) and delta (3, 0) the offset is (93, 40).
Point offset() {
  return {wrappingSum(wrappingDifference(move.base.x, move.link.x), move.delta.x),
          wrappingSum(wrappingDifference(move.base.y, move.link.y), move.delta.y)};
}

// A list that starts with a line is first brought to where the last update left the
// cursor, relative to the line's start.
void alignToLastUpdate(list_hdr* list) {
  DrawObjectItem* first = firstItem(list);
  if (!first) return;
  if (first->type == DRAW_LIST) {
    alignToLastUpdate(first->list);
  } else if (first->type == DRAW_LINE) {
    // Equal base and link cancel out in offset(), which leaves the last delta alone and drops any
    // points the host had set.
    move.base = move.link = {first->line.x1, first->line.y1};
    moveByOffset(list);
  }
}

}  // namespace

void setUpdateDelta(int32_t dx, int32_t dy) { move.delta = move.link = move.base = {dx, dy}; }

void moveByOffset(list_hdr* list) {
  const Point by = offset();
  moveList(list, by.x, by.y);
}

void setPivot(int32_t x, int32_t y, list_hdr* list, bool useBoxCentre) {
  if (!useBoxCentre) {
    rotation.pivot = {x, y};
    return;
  }
  // The box is measured in the shared `bounds`, so it replaces what UpdateBdryObject has
  // collected.
  bounds = emptyBounds();
  growBounds(bounds, list);
  rotation.pivot = {roundToInt((double(bounds.minX) + bounds.maxX) / 2),
                    roundToInt((double(bounds.minY) + bounds.maxY) / 2)};
}

void rotateStep(list_hdr* list) {
  rotateList(list, rotation.step, rotation.pivot.x, rotation.pivot.y);
  rotation.accumulated += rotation.step;
}

void setRotationStep(double degrees) {
  rotation.step = degrees;
  rotation.accumulated = 0.0;
}

}  // namespace vndraw

using namespace vndraw;

extern "C" {

void SetLinkPoint(int32_t x, int32_t y) { move.link = {x, y}; }
void SetBasePoint(int32_t x, int32_t y) { move.base = {x, y}; }

void StartRubber(list_hdr** list) {
  vorn::guarded([&] {
    list_hdr* items = list ? *list : nullptr;
    // Alignment comes before the reference point is taken, so GetOffset does not count this shift,
    // and before setRubberList, which draws the list.
    alignToLastUpdate(items);
    referencePoint(items, startReference.x, startReference.y);
    setRubberList(list);
  });
}

void EndRubber(void) {
  vorn::guarded([] {
    if (endRubber.code) {
      list_hdr** handle = rubberList();
      list_hdr* items = handle ? *handle : nullptr;
      // Taken before the host's procedure can change the list. Without a reference point the
      // earlier value stays.
      referencePoint(items, endReference.x, endReference.y);
      endRubber.code(endRubber.data, items);
    }
    setRubberList(nullptr);
  });
}

int32_t Rubbering(void) { return rubberList() ? 1 : 0; }

void GetOffset(int32_t* dx, int32_t* dy) {
  // Start minus end: a list taken from (10, 10) to (40, 15) gives (-30, -5).
  if (dx) *dx = wrappingDifference(startReference.x, endReference.x);
  if (dy) *dy = wrappingDifference(startReference.y, endReference.y);
}

void SetEndRubberProc(EndRubberProc code, void* data) { endRubber = {code, data}; }

void SetPivotPoint(int32_t x, int32_t y, list_hdr** list, int32_t useBoxCentre) {
  vorn::guarded([&] { setPivot(x, y, list ? *list : nullptr, useBoxCentre != 0); });
}

void SetRotationAngle(double angle) { setRotationStep(angle); }
double GetContiguousAngle(void) { return rotation.accumulated; }

void UpdateBdryObject(list_hdr** list) {
  // Successive lists add to the same bounds until ClearUpdateBdry; a null list adds nothing.
  vorn::guarded([&] { growBounds(bounds, list ? *list : nullptr); });
}

void ClearUpdateBdry(void) { bounds = emptyBounds(); }

void GetUpdateBdry(int32_t* minX, int32_t* maxY, int32_t* maxX, int32_t* minY) {
  if (minX) *minX = bounds.minX;
  if (maxY) *maxY = bounds.maxY;
  if (maxX) *maxX = bounds.maxX;
  if (minY) *minY = bounds.minY;
}

}  // extern "C"
