/*
 * Sends each item to the procedure installed for its type, on the context of the open pass, and
 * adds length labels when that setting is on. A list item leads back to drawList, which calls
 * drawItem for each member, so nested lists are walked by recursion. Callers open the pass first;
 * outside one the procedures would get a null context.
 */
#include "rubberband/draw_procedures.h"

#include "rubberband/default_procedures.h"
#include "rubberband/draw_core.h"
#include "rubberband/drawing_settings.h"
#include "rubberband/object_lists.h"

namespace vndraw {
namespace {

// No entry is null: each starts as the library's own procedure, and a null passed to its setter
// brings that one back. Calls therefore need no check.
struct Procedures {
  DrawLineProc line = drawLine;
  DrawArcProc arc = drawArc;
  DrawEllipseProc ellipse = drawEllipse;
  DrawRectangleProc rectangle = drawRectangle;
  DrawTextProc text = drawTextBox;
  DrawDimensionProc dimension = drawDimension;
};

Procedures procedures;
DrawingSettings settings;

void label(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (settings.dimensions) procedures.dimension(x1, y1, x2, y2, passDC());
}

}  // namespace

DrawingSettings& drawingSettings() { return settings; }

void drawItem(const DrawObjectItem& item) {
  // Procedures get copies, so none can change the stored object.
  const DrawObjectItem copy = item;
  HDC dc = passDC();
  switch (copy.type) {
    case DRAW_LINE:
      procedures.line(&copy.line, dc);
      label(copy.line.x1, copy.line.y1, copy.line.x2, copy.line.y2);
      break;
    case DRAW_ARC:
      procedures.arc(&copy.arc, dc);
      // The label gets the arc's end points, so the default procedure shows the chord's length,
      // not the length along the curve.
      label(copy.arc.x1, copy.arc.y1, copy.arc.x2, copy.arc.y2);
      break;
    case DRAW_CIRCLE:
    case DRAW_ELLIPSE:
      procedures.ellipse(&copy.box, dc);
      label(copy.box.x1, copy.box.y1, copy.box.x2, copy.box.y2);
      break;
    case DRAW_RECTANGLE:
      procedures.rectangle(&copy.box, dc);
      // Two labels, for the side at y1 and the side at x2: a box from (0, 0) to (30, 40) gets 30
      // and 40.
      label(copy.box.x1, copy.box.y1, copy.box.x2, copy.box.y1);
      label(copy.box.x2, copy.box.y1, copy.box.x2, copy.box.y2);
      break;
    // Only the list's pointer was copied; its members are copied one by one in their own drawItem
    // calls.
    case DRAW_LIST: drawList(copy.list); break;
    case DRAW_TEXT: procedures.text(&copy.text, settings.fontName.c_str(), dc); break;
  }
}

void drawList(list_hdr* list) {
  ListIterate(list, [](const DrawObjectItem& item) {
    // The result tells the walk whether to go on. A failure inside a nested list is caught by the
    // nested walk, so the outer list continues with its next item.
    try {
      drawItem(item);
      return true;
    } catch (...) {
      return false;
    }
  });
}

void drawHomeLine(int32_t homeX, int32_t homeY, int32_t x2, int32_t y2) {
  // A local record, so a procedure that alters it touches no stored object.
  const DrawLineRecord home{homeX, homeY, x2, y2};
  procedures.line(&home, passDC());
  label(home.x1, home.y1, home.x2, home.y2);
}

}  // namespace vndraw

using namespace vndraw;

extern "C" {

void SetDrawLineProc(DrawLineProc procedure) { procedures.line = procedure ? procedure : drawLine; }
void SetDrawArcProc(DrawArcProc procedure) { procedures.arc = procedure ? procedure : drawArc; }
void SetDrawEllipseProc(DrawEllipseProc procedure) {
  procedures.ellipse = procedure ? procedure : drawEllipse;
}
void SetDrawRectangleProc(DrawRectangleProc procedure) {
  procedures.rectangle = procedure ? procedure : drawRectangle;
}
void SetDrawTextProc(DrawTextProc procedure) {
  procedures.text = procedure ? procedure : drawTextBox;
}
void SetDrawDimensionProc(DrawDimensionProc procedure) {
  procedures.dimension = procedure ? procedure : drawDimension;
}
void SetDimension(int32_t on) { settings.dimensions = on != 0; }

}  // extern "C"
