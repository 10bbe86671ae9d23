/*
 * Runs the entry of one figure at a time: starts it, moves its points, draws it and hands it to
 * the host when it ends. It all works on the single `band` record and on the host's procedures,
 * which the extern "C" functions set. A point update snaps the position, passes the delta to the
 * rubber list, writes the point into the figure and then reports it. Drawing and erasing are the
 * same pass, so a change to something on the screen has to erase first, while the old coordinates
 * are still there.
 */
#include "rubberband/rubber_band.h"

#include "rubberband/arc_geometry.h"
#include "rubberband/coordinates.h"
#include "rubberband/draw_core.h"
#include "rubberband/draw_procedures.h"
#include "rubberband/drawing_settings.h"
#include "support/guarded.h"
#include "rubberband/rubber_list.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vndraw {
namespace {

template <class Code>
struct Callback {
  Code code = nullptr;
  void* data = nullptr;
};

RubberBand band;
Callback<EndObjectProc> endObject;
Callback<MotionCallBackProc> motion;
SnapProc snapProcedure = nullptr;

bool exists() { return band.object.type != DRAW_NONE; }

// Null becomes an empty string. The cut matters to refreshText, which keeps the length in a single
// byte and copies the characters without a check of its own.
std::string cut(const char* text) {
  std::string value = text ? text : "";
  if (value.size() > kMaxTextLength) value.resize(kMaxTextLength);
  return value;
}

void refreshText(DrawTextRecord& record) {
  const DrawingSettings& settings = drawingSettings();
  // The length comes first and no terminating zero is written: "AB" is stored as 2, 'A', 'B'.
  record.text[0] = uint8_t(settings.text.size());
  std::memcpy(record.text + 1, settings.text.data(), settings.text.size());
  record.size = settings.size;
}

Point snapped(Point point) {
  // A host procedure replaces the grid altogether; it edits this function's own copy of the point.
  if (snapProcedure)
    snapProcedure(&point.x, &point.y);
  else
    gridSnap(point);
  return point;
}

void takeBasePoint() {
  DrawObjectItem& object = band.object;
  switch (object.type) {
    case DRAW_LINE:
    case DRAW_ARC:  // the arc's circle waits for its second point
    case DRAW_CIRCLE:
    case DRAW_ELLIPSE:
    case DRAW_RECTANGLE:
      // Boxes are written through `line`, whose first point shares its place with the first
      // corner. When there is no figure, no case matches and nothing is written.
      object.line.x1 = band.base.x;
      object.line.y1 = band.base.y;
      break;
    case DRAW_TEXT:
      refreshText(object.text);
      object.text.x = band.base.x;
      object.text.y = band.base.y;
      break;
  }
}

void takeCurrentPoint() {
  DrawObjectItem& object = band.object;
  const Point point = band.current;
  switch (object.type) {
    case DRAW_LINE:
    case DRAW_ELLIPSE:
    case DRAW_RECTANGLE:
      object.line.x2 = point.x;
      object.line.y2 = point.y;
      break;
    case DRAW_ARC:
      object.arc.x2 = point.x;
      object.arc.y2 = point.y;
      // The circle depends on both points and the bulge, so it is worked out again after each
      // move.
      placeArc(object.arc, drawingSettings().bulge);
      break;
    case DRAW_CIRCLE:  // its box stays square
      object.box.x2 = point.x;
      // The height repeats the signed width and the cursor's y is ignored: from (10, 20) to x = 40
      // the box ends at (40, 50), and to x = 0 at (0, 10).
      object.box.y2 = wrappingSum(object.box.y1, wrappingDifference(point.x, object.box.x1));
      break;
    case DRAW_TEXT:
      refreshText(object.text);
      object.text.x = point.x;
      object.text.y = point.y;
      break;
  }
}

// Replaces whatever figure was being entered, without reporting it to the host.
void startObject(uint8_t type) {
  band.object = DrawObjectItem{};
  band.object.type = type;
  band.autoStarted = false;
  // A text has a single point and follows the cursor at once; the other kinds wait for their first
  // point.
  band.stage = type == DRAW_TEXT ? Stage::Rubbering : Stage::WaitingForFirstPoint;
  // A figure starts where the base point stands, so a click before any move puts its
  // first point there.
  takeBasePoint();
}

void reopenLine(Point point) {
  startObject(DRAW_LINE);
  // Overwrites the base point that startObject has just put in: the line begins with zero length
  // at `point` and follows the cursor without waiting for a first click.
  band.object.line = {point.x, point.y, point.x, point.y};
  band.stage = Stage::Rubbering;
}

void startDefaultKind() {
  switch (band.defaultKind) {
    case DRAW_LINE:
    case DRAW_ARC:
    case DRAW_CIRCLE:
    case DRAW_ELLIPSE:
    case DRAW_RECTANGLE:
    case DRAW_TEXT: startObject(uint8_t(band.defaultKind)); break;
  }
  // Has to come after startObject, which clears the flag. completeObject passes it on to the host,
  // and changeText leaves such a figure undrawn.
  band.autoStarted = true;
}

void endCurrentObject() {
  band.object.type = DRAW_NONE;
  band.stage = Stage::Idle;
}

void drawFigures() {
  inPass([] {
    if (band.list) drawList(*band.list);
    // The list is drawn at any stage, the figure only once it has its first point.
    if (band.stage != Stage::Rubbering) return;
    drawItem(band.object);
    const DrawObjectItem& object = band.object;
    // An arc's second point is read through `line` below, which works because both records begin
    // with the same two points.
    if (band.homeLine && (object.type == DRAW_LINE || object.type == DRAW_ARC))
      drawHomeLine(band.home.x, band.home.y, object.line.x2, object.line.y2);
  });
}

// Takes a new text, size or font: the figure is drawn again with it, unless the default
// kind started it and nothing of it shows yet.
template <class Store>
void changeText(Store&& store) {
  const bool shown = exists() && !band.autoStarted;
  // Erasing has to repeat the old pixels, so it runs before the new text, size or font is stored.
  if (shown && band.drawn) erasing();
  store(drawingSettings());
  if (band.object.type == DRAW_TEXT) refreshText(band.object.text);
  if (shown) drawing();
}

}  // namespace

RubberBand& rubberBand() { return band; }

void updateBasePoint(Point point) {
  const Point previous = band.base;
  band.base = snapped(point);
  setUpdateDelta(wrappingDifference(band.base.x, previous.x),
                 wrappingDifference(band.base.y, previous.y));
  takeBasePoint();
  // The last argument tells the two reports apart: 1 for the base point, 0 for the current point.
  if (motion.code) motion.code(motion.data, band.base.x, band.base.y, 1);
}

void updateCurrentPoint(Point point) {
  const Point candidate = snapped(point);
  // Measured from the old current point, so it has to precede the assignment below. What ortho
  // changes afterwards is not part of this delta.
  setUpdateDelta(wrappingDifference(candidate.x, band.current.x),
                 wrappingDifference(candidate.y, band.current.y));
  band.current = candidate;
  const uint8_t type = band.object.type;
  // Ortho bends lines and arcs only, and not at all while the host has its own snap procedure.
  if (!snapProcedure && (type == DRAW_LINE || type == DRAW_ARC)) ortho(band.base, band.current);
  takeCurrentPoint();
  if (motion.code) motion.code(motion.data, band.current.x, band.current.y, 0);
}

void drawing() {
  drawFigures();
  band.listDrawn = band.list != nullptr;
  band.drawn = true;
}

void erasing() {
  drawFigures();
  band.listDrawn = false;
  band.drawn = false;
}

// The order matters: the figure leaves the screen, the host hears of it, its end point becomes the
// new base, and only then does the next figure start from that base.
void completeObject() {
  if (band.drawn) erasing();
  if (endObject.code) {
    // The host reads a copy, so a callback that calls back into these functions and changes the
    // band does not alter the record in its hands. The pointer is good only during the call.
    const DrawObjectItem finished = band.object;
    endObject.code(endObject.data, &finished, band.autoStarted ? 1 : 0);
  }
  band.autoStarted = false;
  // This also writes into the finished figure, which has been reported by now and is dropped on
  // the next line.
  updateBasePoint(band.current);
  endCurrentObject();
  if (band.polyline)
    reopenLine(band.current);
  else
    startDefaultKind();
}

list_hdr** rubberList() { return band.list; }

void setRubberList(list_hdr** list) {
  // The old list is drawn a second time before its handle is replaced, since afterwards there
  // would be nothing left to remove it with. The figure is not touched.
  if (band.list && band.listDrawn) {
    inPass([] { drawList(*band.list); });
    band.listDrawn = false;
  }
  // What is kept is the handle, not the list behind it, and later passes read the list through it.
  // The host must keep the handle valid until it sets another.
  band.list = list;
  if (band.list) {
    inPass([] { drawList(*band.list); });
    band.listDrawn = true;
  }
}

}  // namespace vndraw

using namespace vndraw;

extern "C" {

void StartLine(void) { startObject(DRAW_LINE); }
void StartArc(void) { startObject(DRAW_ARC); }
void StartCircle(void) { startObject(DRAW_CIRCLE); }
void StartEllipse(void) { startObject(DRAW_ELLIPSE); }
void StartRectangle(void) { startObject(DRAW_RECTANGLE); }
void StartText(void) { startObject(DRAW_TEXT); }

void ReopenLine(int32_t x, int32_t y) { reopenLine({x, y}); }
void EndObject(void) { endCurrentObject(); }

void ToggleLineArc(void) {
  vorn::guarded([] {
    const bool rubbering = band.stage == Stage::Rubbering;
    // The old shape has to go before the record is converted, because the pass draws whatever kind
    // the record holds at that moment.
    if (band.drawn && rubbering) erasing();
    DrawObjectItem& object = band.object;
    if (object.type == DRAW_LINE) {
      // A copy, because the line and arc records share their storage and the arc assignment writes
      // over it.
      const DrawLineRecord ends = object.line;
      object.arc = DrawArcRecord{ends.x1, ends.y1, ends.x2, ends.y2, 0, 0, 0, 0, 0, 0, 0, 0};
      placeArc(object.arc, drawingSettings().bulge);
      object.type = DRAW_ARC;
    } else if (object.type == DRAW_ARC) {
      object.line = {object.arc.x1, object.arc.y1, object.arc.x2, object.arc.y2};
      object.type = DRAW_LINE;
    }
    if (rubbering) drawing();
  });
}

void Polyline(void) { band.polyline = true; }
void EndPolyline(void) { band.polyline = false; }

// Starts the kind at once, in place of any figure in progress. Later figures follow from
// completeObject, where polyline mode takes precedence over the default kind.
void SetDefaultBehavior(int32_t kind) {
  band.defaultKind = kind;
  startDefaultKind();
}

// Gives the figure's kind, also while it still waits for its first point, and DRAW_NONE when there
// is none.
int32_t CurrentlyRubbering(void) { return band.object.type; }

void SetBulge(double bulge) {
  vorn::guarded([&] {
    if (exists() && band.drawn) erasing();
    drawingSettings().bulge = bulge;
    if (band.object.type == DRAW_ARC) placeArc(band.object.arc, bulge);
    if (exists()) drawing();
  });
}

void SetText(const char* text) {
  vorn::guarded([&] { changeText([&](DrawingSettings& settings) { settings.text = cut(text); }); });
}

void SetSize(int32_t size) {
  vorn::guarded([&] { changeText([&](DrawingSettings& settings) { settings.size = size; }); });
}

void SetFont(const char* name) {
  vorn::guarded(
      [&] { changeText([&](DrawingSettings& settings) { settings.fontName = cut(name); }); });
}

void GetFont(char* name, int32_t size) {
  if (!name || size <= 0) return;
  const std::string& font = drawingSettings().fontName;
  // `size` includes the terminating zero: with a size of 4, "Arial" comes back as "Ari".
  const std::size_t length = std::min(font.size(), std::size_t(size - 1));
  std::memcpy(name, font.data(), length);
  name[length] = '\0';
}

void SetHomePoint(int32_t x, int32_t y) { band.home = {x, y}; }
void SetHome(int32_t on) { band.homeLine = on != 0; }

void SetList(list_hdr** list) {
  vorn::guarded([&] { setRubberList(list); });
}

void SetAngle(double angle) {
  vorn::guarded([&] {
    // The list has to be removed at its old angle, before rotateStep changes its coordinates.
    if (band.list && band.listDrawn) erasing();
    // This resets the accumulated angle and rotateStep adds one step, so with a list set
    // SetAngle(15) leaves it at 15.
    setRotationStep(angle);
    if (!band.list) return;
    rotateStep(*band.list);
    drawing();
  });
}

void SetEndObjectProc(EndObjectProc code, void* data) { endObject = {code, data}; }
void SetMotionCallBackProc(MotionCallBackProc code, void* data) { motion = {code, data}; }
// Null brings back the grid snap, and with it ortho.
void SetSnapProc(SnapProc procedure) { snapProcedure = procedure; }

void OverrideBasePoint(int32_t x, int32_t y) {
  vorn::guarded([&] { updateBasePoint({x, y}); });
}

void OverrideCurrentPoint(int32_t x, int32_t y) {
  vorn::guarded([&] { updateCurrentPoint({x, y}); });
}

void Drawing(void) { vorn::guarded(drawing); }
void Erasing(void) { vorn::guarded(erasing); }
void DrawInvalidate(void) { vorn::guarded(drawing); }

}  // extern "C"
