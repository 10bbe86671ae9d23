// The host window's mouse and key events.

#include "rubberband/draw_core.h"
#include "rubberband/draw_procedures.h"
#include "support/guarded.h"
#include "rubberband/rubber_band.h"
#include "rubberband/rubber_list.h"

namespace vndraw {
namespace {

// Windows virtual-key codes.
enum : uint16_t { kEnter = 13, kLeft = 37, kUp = 38, kRight = 39, kDown = 40 };

// Outside rubbering, the pointer moves the base point and carries any rubber list along. While
// rubbering, the point and the list change between erasing() and drawing(), so that the first
// works on the old place and the second on the new.
void mouseMove(Point point) {
  RubberBand& band = rubberBand();
  if (band.stage != Stage::Rubbering) {
    updateBasePoint(point);
    if (band.list) {
      inPass([&] {
        // Drawing the list again at its old place removes it only under a raster operation that
        // undoes itself, such as XOR.
        drawList(*band.list);
        moveByOffset(*band.list);
        drawList(*band.list);
      });
    }
    return;
  }
  erasing();
  updateCurrentPoint(point);
  if (band.list) moveByOffset(*band.list);
  drawing();
}

// The point is updated before the stage is looked at, so completeObject finds the clicked point as
// the current one. One press starts the rubbering, the next completes the object; when idle, only
// the point changes.
void mouseDown(Point point) {
  RubberBand& band = rubberBand();
  updateCurrentPoint(point);
  switch (band.stage) {
    case Stage::Idle: break;
    case Stage::WaitingForFirstPoint: band.stage = Stage::Rubbering; break;
    case Stage::Rubbering: completeObject(); break;
  }
}

// Turns the rubber list one step, about the key's point or the middle of the list.
void rotateRubberList(Point point, bool aboutPoint) {
  RubberBand& band = rubberBand();
  if (!band.list) return;
  setPivot(point.x, point.y, *band.list, !aboutPoint);
  erasing();
  rotateStep(*band.list);
  drawing();
}

void keyDown(uint16_t key, int32_t shift) {
  const RubberBand& band = rubberBand();
  // The whole shift state is compared, so Shift together with another modifier gives the step of
  // 5.
  const bool shiftAlone = shift == SHIFT_ALONE;
  const int32_t step = shiftAlone ? 1 : 5;
  // Keys continue from the point that is being moved: with the base at (100, 50) before the first
  // point, a plain Left calls mouseMove with (95, 50).
  const Point p = band.stage == Stage::WaitingForFirstPoint ? band.base : band.current;
  switch (key) {
    // Enter acts as a press at that point, so an object can be placed without the mouse.
    case kEnter: mouseDown(p); break;
    case kLeft: mouseMove({p.x - step, p.y}); break;
    case kUp: mouseMove({p.x, p.y - step}); break;
    case kRight: mouseMove({p.x + step, p.y}); break;
    case kDown: mouseMove({p.x, p.y + step}); break;
    case 'R':
    case 'r': rotateRubberList(p, shiftAlone); break;
  }
}

}  // namespace
}  // namespace vndraw

using namespace vndraw;

extern "C" {

void DrawMouseMove(int32_t, int32_t x, int32_t y) {
  vorn::guarded([&] { mouseMove({x, y}); });
}

void DrawMouseDown(int32_t, int32_t, int32_t x, int32_t y) {
  vorn::guarded([&] { mouseDown({x, y}); });
}

// The stage changes on the press alone, so a click is not counted twice.
void DrawMouseUp(int32_t, int32_t, int32_t x, int32_t y) {
  vorn::guarded([&] { updateCurrentPoint({x, y}); });
}

void DrawKeyboardDown(uint16_t key, int32_t shift) {
  vorn::guarded([&] { keyDown(key, shift); });
}

// Accepted without effect; keys act when they go down.
void DrawKeyboardPress(char) {}
void DrawKeyboardUp(uint16_t, int32_t) {}

}  // extern "C"
