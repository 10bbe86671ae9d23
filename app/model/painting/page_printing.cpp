// A page printed at its print scale with its frames, the print scale fitted to the extents,
// and the page laid out in its panel.

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include <cmath>
#include <utility>

#include "app/model/advise.h"
#include "app/model/drawable_page.h"
#include "app/model/entity_copies.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_extents.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_tables.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_form_layout.h"
#include "app/model/temporary_drawing.h"
#include "app/model/trace.h"
#include "display/kvattrib.h"
#include "display/kvview.h"
#include "display/kvviewport.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/screen.h"

namespace vorn {
namespace {

// The temporary data area shows the page's entities without owning them.
class LentEntities {
 public:
  // The area's own list is kept aside and put back by the destructor, so that whatever the area
  // frees later is not the page's. This object must therefore go out of scope before the area
  // does.
  LentEntities(data_area* temporary, list_hdr* entities)
      : temporary_(temporary), own_(std::exchange(temporary->entities, entities)) {}
  ~LentEntities() { temporary_->entities = own_; }
  LentEntities(const LentEntities&) = delete;
  LentEntities& operator=(const LentEntities&) = delete;

 private:
  data_area* temporary_;
  list_hdr* own_;
};

void drawFrames(HDC dc, const PagePlacement& placement, int left, int top, int right, int bottom,
                int width, int height) {
  if (placement.FrameWidth) {
    HPEN pen = CreatePen(PS_SOLID, placement.FrameWidth, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, left, top, nullptr);
    LineTo(dc, right, top);
    LineTo(dc, right, bottom);
    LineTo(dc, left, bottom - placement.OuterFrame);
    LineTo(dc, left, top - placement.OuterFrame);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  if (placement.OuterFrame) {
    // The outer frame borrows FrameWidth for its pen; at 0 GDI draws a line one pixel wide.
    HPEN pen = CreatePen(PS_SOLID, placement.FrameWidth, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, width, 0);
    LineTo(dc, width, height);
    LineTo(dc, 0, height);
    LineTo(dc, 0, 0);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

// The lower left corner of the page's window: the origin, or, where none of the page's
// entities lie in the window there (a drawing that keeps a survey's coordinates, far
// from the origin), the lower left corner of their extents, so that a page prints its
// figures wherever they lie.
pnt_2d windowCorner(const TSketchPage& page, double width, double height) {
  const list_hdr* entities = page.DataArea ? page.DataArea->entities : nullptr;
  if (!entities || !entities->head) return {0, 0};
  constexpr double kUnbounded = 2147483647.0;
  // The box starts inside out, lowest above highest, so that a list that adds nothing to it shows
  // as none below. Slots 0 and 1 hold the lowest x and y, 3 and 4 the highest.
  Extents box{kUnbounded, kUnbounded, 0, -kUnbounded, -kUnbounded, 0};
  GetEntityListExtents(box, entities);
  // Written as a negation so that a NaN in the box counts as none too.
  const bool none = !(box[0] <= box[3] && box[1] <= box[4]);
  // Touching counts as meeting. With a window of 77.5 by 62, entities from (70, 50) to (90, 70)
  // keep the origin, while entities starting at (5000, 3000) move the corner there.
  const bool meetsOrigin = box[0] <= width && box[3] >= 0 && box[1] <= height && box[4] >= 0;
  return none || meetsOrigin ? pnt_2d{0, 0} : pnt_2d{box[0], box[1]};
}

}  // namespace

void PrintKVEntitiesByPage(TSketchPage& page, HDC dc, const PagePlacement& given) {
  page.EnsureDrawing();
  // PrintScale / 12 is the world length on one inch of paper: at 120, a drawing 2 inches wide
  // shows 20 feet. It is worked out before the division below, so Divisor shrinks the paper size
  // but not the world window.
  const double worldWidth = given.PrintScale / 12 * given.DrawingWidth;
  const double worldHeight = given.PrintScale / 12 * given.DrawingHeight;
  PagePlacement p = given;
  for (double* length : {&p.DrawingLeft, &p.DrawingTop, &p.DrawingWidth, &p.DrawingHeight,
                         &p.PageWidth, &p.PageHeight})
    *length /= p.Divisor;
  const bool metafile = GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE;
  int resolutionX = GetDeviceCaps(dc, LOGPIXELSX);
  int resolutionY = GetDeviceCaps(dc, LOGPIXELSY);
  // The screen's resolution stands in, so that the size below matches PageScreenWidth and
  // PageScreenHeight, from which the exporters set a metafile's window.
  if (metafile) resolutionX = resolutionY = gdi::screenMetrics().dotsPerInch;
  if (page.ScreenContext) {
    page.ScreenContext->printing = metafile ? -1 : 0;
    page.ScreenContext->map_mode = KV_MAP_DEVICE;
  }
  TemporaryDrawing temporary;
  temporary.Area = kv_create_data_area();
  if (!temporary.Area) {
    AdviseMessage("Unable to create Kv_Data.");
    return;
  }
  const int width = roundToInt(p.PageWidth * resolutionX);
  const int height = roundToInt(p.PageHeight * resolutionY);
  // The drawing goes into the device context with the device's size given below; the
  // form only lends the engine a window. One of the page's size would carry a raster
  // surface of that size, hundreds of megabytes at printer resolution, never drawn on.
  temporary.Form = MakeHiddenForm(1, 1);
  if (!temporary.Form) {
    AdviseMessage("Unable to create window.");
    return;
  }
  if (!InitTemporaryDrawing(temporary, {worldWidth, worldHeight})) {
    AdviseMessage("Unable to create Kv_Kvsg.");
    return;
  }
  scrn_glb* drawing = temporary.Drawing;
  if (page.ScreenContext && page.ScreenContext->printing) {
    drawing->printing = -1;
    drawing->map_mode = KV_MAP_DEVICE;
  }
  SetUpPageDrawing(drawing, temporary.Area);
  drawing->max_x = width;
  drawing->max_y = height;
  // These are fractions of the page counted from its bottom, while DrawingTop counts from the top.
  // A drawing of 2 by 1.375 inches, placed 0.25 in on a page of 2.5 by 1.875, runs from (0.1,
  // 0.133) to (0.9, 0.867).
  const pnt_2d lowerLeft{p.DrawingLeft / p.PageWidth,
                         1 - (p.DrawingTop + p.DrawingHeight) / p.PageHeight};
  const pnt_2d upperRight{(p.DrawingLeft + p.DrawingWidth) / p.PageWidth,
                          1 - p.DrawingTop / p.PageHeight};
  kv_set_vport_loc(drawing, 0, &lowerLeft, &upperRight);
  for (const char* name : kPageLayers) CreateLayer(drawing, name);
  {
    // FindLayerByName is given no drawing, so the new one has to stand in as the current drawing
    // while the icon layer is looked up.
    const auto current = CurrentPageScope::StandIn(page, page.DataArea, drawing);
    if (layer_tbl* icon = FindLayerByName(kIconLayer)) {
      icon->flags = 1;
      kv_set_current_layer(drawing, kIconLayer);
    }
  }
  drawing->wide_lines = 0;

  // The area's own list is emptied before the page's is lent; clearing after the loan would hit
  // the page's entities. The blocks are copied instead, so nothing of theirs has to be handed
  // back.
  ClearEntityList(temporary.Area->entities, false);
  const LentEntities lent(temporary.Area, page.DataArea ? page.DataArea->entities : nullptr);
  kv_purge_block_list(temporary.Area->blocks);
  temporary.Area->blocks = DuplicateEntityList(page.DataArea ? page.DataArea->blocks : nullptr);
  ShowEntityLayers(drawing, page.DataArea);
  const pnt_2d corner = windowCorner(page, worldWidth, worldHeight);
  kv_set_world_coordinates(drawing, corner.x, corner.y, corner.x + worldWidth,
                           corner.y + worldHeight);
  const double world[] = {corner.x, corner.y, corner.x + worldWidth, corner.y + worldHeight};
  kv_set_vport_world(drawing, 0, world);
  kv_reset_vport(drawing, 0);

  if (page.ClipRegion) DeleteObject(page.ClipRegion);
  int left = 0, top = 0, right = 0, bottom = 0;
  kv_get_vport_device_boundary(drawing, 0, &left, &top, &right, &bottom);
  const int shiftX = roundToInt(p.LeftOffset * resolutionX) - p.DeviceOffsetX;
  const int shiftY = roundToInt(p.TopOffset * resolutionY) - p.DeviceOffsetY;
  // CreateRectRgn leaves out its right and bottom edges, so the region is made to reach past the
  // viewport's last pixel. The page holds it until the next print deletes it above.
  page.ClipRegion = CreateRectRgn(left + shiftX, top + shiftY, right + shiftX + p.OuterFrame + 2,
                                  bottom + shiftY + p.OuterFrame + 2);
  drawFrames(page.MetafileDC ? page.MetafileDC : dc, p, left, top, right, bottom, width, height);

  // While the page prints, the temporary drawing stands in for the page's own;
  // everything comes back however the drawing ends.
  const auto current = CurrentPageScope::StandIn(page, temporary.Area, drawing);
  // A failure goes no further than the debug message, and callers cannot see it. The scopes then
  // unwind in reverse: the page's own drawing returns first, then the lent list, and the temporary
  // drawing goes last.
  if (!DrawKVEntitiesByPage(&page, dc)) DebugMessage("Exception during PrintKVEntitiesByPage.");
}

std::optional<double> CurrentFitScale(std::int32_t formId) {
  if (!CurrentDataArea() || !CurrentDataArea()->entities || !CurrentDataArea()->entities->head)
    return std::nullopt;
  Extents box = EmptyExtents;
  GetEntityListExtents(box, CurrentDataArea()->entities);
  TSketchFormLayout layout;
  double width = 7.5, height = 6;
  if (LoadSketchFormLayout(formId, &layout)) {
    width = layout.SketchBlock.Width;
    height = layout.SketchBlock.Height;
  }
  const double ratio = std::max((box[3] - box[0]) / width, (box[4] - box[1]) / height);
  // A tenth is added as margin before rounding to whole feet an inch. Extents of 30 by 12 on the
  // fallback block give the larger of 4 and 2, which is 4.4 with the margin and 4 rounded, so 48.
  // Very small extents round to 0.
  return 12 * std::round(1.1 * ratio);
}

void FitPrintScale(TSketchPage& page, double extra) {
  // The page must be the current one, since the extents come from the current data area. Each 1 of
  // extra adds a foot to the inch, and without entities the scale is left as it was.
  if (const std::optional<double> fit = CurrentFitScale(page.State().CurrentFormId))
    page.SetPrintScale(*fit + 12 * extra);
}

void LayoutPanel(TSketchPage& page, QWidget& panel, int clientWidth, double pageWidth,
                 double pageHeight, int clientHeight, int margin) {
  page.PageWidth = pageWidth;
  page.PageHeight = pageHeight;
  const int w = clientWidth, h = clientHeight, m = margin;
  const bool fixed = page.Owner && page.Owner->StaticSketch;
  if (!fixed) {
    int width = w - 2 * m;
    int height = roundToInt(pageHeight / pageWidth * width);
    int top = m;
    if (h - 2 * m < height) {
      // The panel is too tall, so it stays at the top margin and makes room for a scroll bar. A
      // page of 7.75 by 6.2 in a client of 800 by 600 with margin 10 wants 780 by 624, over the
      // 580 free.
      width -= QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
      height = roundToInt(pageHeight / pageWidth * width);
    } else {
      top = m + roundToInt((h - height) / 2.0);
    }
    panel.setGeometry(m, top, width, height);
  } else if (pageWidth > pageHeight) {
    const int height = roundToInt(pageHeight / pageWidth * (w - 2 * m));
    if (height > h) {
      const int half = roundToInt(pageWidth / pageHeight * (h - 2 * m)) / 2;
      panel.setGeometry(w / 2 - half, m, half * 2, h - 2 * m);
    } else {
      panel.setGeometry(m, (h - height) / 2, w - 2 * m, height);
    }
  } else {
    const int height = h - 2 * m;
    const int width = roundToInt(pageWidth / pageHeight * height);
    panel.setGeometry((w - width) / 2, m, width, height);
  }
  // Setting the same scale again is not idle: the world window follows from the page size, which
  // has just changed.
  page.SetPrintScale(page.PrintScale);
}

}  // namespace vorn
