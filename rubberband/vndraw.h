#ifndef RUBBERBAND_VNDRAW_H
#define RUBBERBAND_VNDRAW_H
/* vndraw: rubber bands in a host window. A host forwards its mouse and key
   events; the library draws the figure being entered (line, arc, circle,
   ellipse, rectangle or text box) and a list of objects that follows the
   cursor, snapped and held to 45 degree steps, in the raster operation the
   host chooses, and hands each finished figure back through a callback.
   Under the exclusive-or raster operation (7) drawing a figure twice removes it.

   Coordinates are the window's client coordinates. The library keeps its state
   in module variables and serves one host on one thread; callbacks run inside
   the call that triggers them. No exception leaves the library. */

#include "kernel/kvlist.h"
#include "platform/win/types.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Object types, the first byte of an item and the datatype of its list node. */
enum {
  DRAW_NONE = 0,
  DRAW_LINE = 1,
  DRAW_ARC = 2,
  DRAW_CIRCLE = 3,
  DRAW_ELLIPSE = 4,
  DRAW_RECTANGLE = 5,
  DRAW_LIST = 6,
  DRAW_TEXT = 7
};

/* A line from (x1, y1) to (x2, y2); for circles, ellipses and rectangles the
   two corners of the box. */
typedef struct DrawLineRecord {
  int32_t x1, y1, x2, y2;
} DrawLineRecord;
typedef DrawLineRecord DrawBoxRecord;

/* An arc between its end points as entered, with the box of its circle and the
   two radial points between which it runs counter-clockwise on the screen. */
typedef struct DrawArcRecord {
  int32_t x1, y1, x2, y2;
  int32_t left, top, right, bottom;
  int32_t startX, startY, endX, endY;
} DrawArcRecord;

/* A text: a length byte and up to 255 characters; size is the font height;
   the base point (x, y) is the text's bottom left corner. */
typedef struct DrawTextRecord {
  uint8_t text[256];
  int32_t size;
  int32_t unused;
  double angle; /* degrees */
  int32_t x, y;
} DrawTextRecord;

/* An item of an object list: a list_hdr node's data, with the type as its
   datatype. A nested item (DRAW_LIST) holds another list. */
typedef struct DrawObjectItem {
  uint8_t type;
  union {
    DrawLineRecord line;
    DrawArcRecord arc;
    DrawBoxRecord box;
    list_hdr* list;
    DrawTextRecord text;
  };
} DrawObjectItem;

/* Draw procedures get a copy of the record and the device context of the pass. */
typedef void (*DrawLineProc)(const DrawLineRecord* line, HDC dc);
typedef void (*DrawArcProc)(const DrawArcRecord* arc, HDC dc);
typedef void (*DrawEllipseProc)(const DrawBoxRecord* box, HDC dc);
typedef void (*DrawRectangleProc)(const DrawBoxRecord* box, HDC dc);
typedef void (*DrawTextProc)(const DrawTextRecord* text, const char* fontName, HDC dc);
typedef void (*DrawDimensionProc)(int32_t x1, int32_t y1, int32_t x2, int32_t y2, HDC dc);

/* Host callbacks; the data given with the callback comes first. */
typedef void (*EndObjectProc)(void* data, const DrawObjectItem* object, int32_t autoStarted);
typedef void (*MotionCallBackProc)(void* data, int32_t x, int32_t y, int32_t basePoint);
typedef void (*SnapProc)(int32_t* x, int32_t* y);
typedef void (*EndRubberProc)(void* data, list_hdr* list);

/* Shift state bits: SHIFT_ALONE is Shift with no other modifier. */
enum { SHIFT_ALONE = 1 };

/* Drawing core. */
void StartEngine(HWND window);
void StopEngine(void);
void SetDrawMode(int32_t rasterOperation);
void SetDrawColor(COLORREF color);
void SetDrawWidth(int32_t width);
void SetDrawStyle(int32_t style);
void BeginDraw(void);
void EndDraw(void);
/* A null procedure brings back the library's own. */
void SetDrawLineProc(DrawLineProc procedure);
void SetDrawArcProc(DrawArcProc procedure);
void SetDrawEllipseProc(DrawEllipseProc procedure);
void SetDrawRectangleProc(DrawRectangleProc procedure);
void SetDrawTextProc(DrawTextProc procedure);
void SetDrawDimensionProc(DrawDimensionProc procedure);
void SetDimension(int32_t on);

/* The figure being entered. */
void StartLine(void);
void StartArc(void);
void StartCircle(void);
void StartEllipse(void);
void StartRectangle(void);
void StartText(void);
void ReopenLine(int32_t x, int32_t y);
void EndObject(void);
void ToggleLineArc(void);
void Polyline(void);
void EndPolyline(void);
void SetDefaultBehavior(int32_t kind);
int32_t CurrentlyRubbering(void);

void SetBulge(double bulge);
/* Texts and font names longer than 255 characters are cut there. */
void SetText(const char* text);
void SetSize(int32_t size);
void SetFont(const char* name);
/* Copies the font name, cut to fit a buffer of `size` bytes with its end mark. */
void GetFont(char* name, int32_t size);
void SetHomePoint(int32_t x, int32_t y);
void SetHome(int32_t on);

void SetList(list_hdr** list);
void SetAngle(double angle);

void SetEndObjectProc(EndObjectProc code, void* data);
void SetMotionCallBackProc(MotionCallBackProc code, void* data);
void SetSnapProc(SnapProc procedure);

void OverrideBasePoint(int32_t x, int32_t y);
void OverrideCurrentPoint(int32_t x, int32_t y);
void Drawing(void);
void Erasing(void);
void DrawInvalidate(void);

/* Events of the host window. */
void DrawMouseMove(int32_t shift, int32_t x, int32_t y);
void DrawMouseDown(int32_t button, int32_t shift, int32_t x, int32_t y);
void DrawMouseUp(int32_t button, int32_t shift, int32_t x, int32_t y);
void DrawKeyboardDown(uint16_t key, int32_t shift);
void DrawKeyboardPress(char key);
void DrawKeyboardUp(uint16_t key, int32_t shift);

/* Snap and ortho. */
void SetSnap(int32_t on);
void SetSnapWidthHeight(double width, double height);
void SetStepWidthHeight(double width, double height);
void SetOrtho(int32_t on);
void SetPreviousAngle(double angle);

/* Object lists: dragging, moving, rotating and their bounds. */
void SetLinkPoint(int32_t x, int32_t y);
void SetBasePoint(int32_t x, int32_t y);
void StartRubber(list_hdr** list);
void EndRubber(void);
int32_t Rubbering(void);
void GetOffset(int32_t* dx, int32_t* dy);
void SetEndRubberProc(EndRubberProc code, void* data);
void SetPivotPoint(int32_t x, int32_t y, list_hdr** list, int32_t useBoxCentre);
void SetRotationAngle(double angle);
double GetContiguousAngle(void);
void UpdateBdryObject(list_hdr** list);
void ClearUpdateBdry(void);
void GetUpdateBdry(int32_t* minX, int32_t* maxY, int32_t* maxX, int32_t* minY);

#ifdef __cplusplus
}
#endif

#endif
