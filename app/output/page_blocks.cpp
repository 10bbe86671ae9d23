// What the page printer draws of a sketch page: the page drawing in its block, boxes,
// rules, gray fills and the logo.

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "app/model/drawable_page.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/trace.h"
#include "app/output/page_printer.h"

namespace vorn {

// A pageIndex of -1 means the current page and 0 the first one, unlike SketchPageOf, which takes 0
// for the current page and counts from 1. Any other negative index, or one past the end, leaves
// the page null, and then neither the drawing nor the box around it is made.
void TPagePrinter::DrawSketch(std::int32_t pageIndex) {
  const double zoomRatio = Printing ? 1.0 : Zoom / ResolutionFactor;
  // Printing takes the margins off both offsets, as DrawPageFrame does with its viewport origin,
  // and PageOffsetY moves the drawing vertically as well. On screen both offsets are 0.
  const double offsetX = Printing ? -PrintMarginLeft : 0;
  const double offsetY = Printing ? -PrintMarginTop - PageOffsetY : 0;
  // This text goes out before the page is looked up, so a metafile carries it even when there is
  // no page to draw.
  if (Technology == DT_METAFILE)
    DrawElementText(kFooterText, 2, SketchRect.Left + 0.1, SketchRect.Top + SketchRect.Height - 0.1,
                    0, "Sketch by Vornay Windows\u2122", 1);
  TSketchFile* sketch = sketchFile();
  TSketchPage* page = nullptr;
  if (sketch && pageIndex == -1) {
    page = sketch->CurrentPage;
  } else if (sketch && pageIndex >= 0) {
    const std::vector<TSketchPage*> pages = sketch->Pages();
    if (std::size_t(pageIndex) < pages.size()) page = pages[std::size_t(pageIndex)];
  }
  if (!page) return;
  if (!(Options & kOptionNoPageDrawing)) {
    PagePlacement placement;
    placement.DrawingLeft = SketchRect.Left;
    placement.DrawingTop = SketchRect.Top;
    placement.DrawingWidth = SketchRect.Width;
    placement.DrawingHeight = SketchRect.Height;
    placement.PageWidth = PageWidth;
    placement.PageHeight = PageHeight;
    placement.Divisor = zoomRatio;
    placement.PrintScale = page->PrintScale;
    placement.DeviceOffsetX = PixelOrgX;
    placement.DeviceOffsetY = PixelOrgY;
    placement.LeftOffset = offsetX;
    placement.TopOffset = offsetY;
    // An exception from the drawing ends here with a trace message, so the box below and whatever
    // the caller draws next still appear.
    try {
      PageDrawing(*page, DC, placement);
    } catch (...) {
      DebugMessage("Exception in TDrawableSketchPage.PrintSketch");
    }
  }
  if (SketchRect.Flags & 1)
    DrawBox(1, SketchRect.Left, SketchRect.Top, SketchRect.Width, SketchRect.Height);
}

namespace {

// Lines through the points in a solid black pen of the width.
void drawLines(HDC dc, int penWidth, std::initializer_list<POINT> points) {
  // The pen has to be deselected before it is deleted, since GDI does not delete an object that is
  // selected into a device context. A width of 0 gives a line one pixel wide.
  HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(0, 0, 0));
  HGDIOBJ previous = SelectObject(dc, pen);
  MoveToEx(dc, points.begin()->x, points.begin()->y, nullptr);
  // The list must hold at least one point, because the first is read without a check. LineTo
  // leaves out its end pixel; a closed outline loses nothing by it, as its last point is the first
  // one again.
  for (auto point = points.begin() + 1; point != points.end(); ++point)
    LineTo(dc, point->x, point->y);
  SelectObject(dc, previous);
  DeleteObject(pen);
}

}  // namespace

void TPagePrinter::DrawBox(std::int32_t penWidth, double x, double y, double width, double height) {
  // The far edges are converted from their own page positions, not by adding a converted width, so
  // rounding of the width does not build up in them.
  const int left = DeviceX(x), top = DeviceY(y), right = DeviceX(x + width),
            bottom = DeviceY(y + height);
  drawLines(DC, int(std::lround(penWidth * PenScaleX)),
            {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
}

void TPagePrinter::DrawHorzRule(std::int32_t penWidth, double x, double y, double length) {
  drawLines(DC, int(std::lround(penWidth * PenScaleX)),
            {{DeviceX(x), DeviceY(y)}, {DeviceX(x + length), DeviceY(y)}});
}

void TPagePrinter::DrawVertRule(std::int32_t penWidth, double x, double y, double length) {
  drawLines(DC, int(std::lround(penWidth * PenScaleX)),
            {{DeviceX(x), DeviceY(y)}, {DeviceX(x), DeviceY(y + length)}});
}

void TPagePrinter::FillGrayRect(std::uint8_t gray, double x, double y, double width,
                                double height) {
  // FillRect leaves out the right and bottom edges of the rectangle, so fills that share an edge
  // do not overlap there.
  const RECT box{DeviceX(x), DeviceY(y), DeviceX(x + width), DeviceY(y + height)};
  HBRUSH brush = CreateSolidBrush(RGB(gray, gray, gray));
  FillRect(DC, &box, brush);
  DeleteObject(brush);
}

// The shadow is two strips shifted by Depth. For a block of 2 by 1 at (1, 1) with a depth of 0.1,
// the right strip covers x 3 to 3.1 and y 1.1 to 2.1, the lower one x 1.1 to 3.1 and y 2 to 2.1.
// The outline comes last so that the strips do not cover it.
void TPagePrinter::drawBlockFrame(BlockShadow shadow, bool shadowed, double x, double y,
                                  double width, double height) {
  if (shadowed) {
    FillGrayRect(shadow.Gray, x + width, y + shadow.Depth, shadow.Depth, height);
    FillGrayRect(shadow.Gray, x + shadow.Depth, y + height, width, shadow.Depth);
  }
  DrawBox(1, x, y, width, height);
}

std::int16_t TPagePrinter::DrawLogo() {
  if (LogoSuppressed) return kPrintOk;
  LogoScaleX = DpiX / Zoom;
  LogoScaleY = DpiY / Zoom;
  std::error_code error;
  // The error_code form of the check keeps an unreadable path from throwing; it ends as
  // kMetafileNotFound, like an empty name.
  if (LogoFileName.empty() || !std::filesystem::is_regular_file(LogoFileName, error))
    return kMetafileNotFound;
  HMETAFILE logo = GetMetaFileA(LogoFileName.c_str());
  if (!logo) return kMetafileNotLoaded;
  // Extents can be set only in a scalable mapping mode, and in MM_ISOTROPIC the window extent has
  // to be set before the viewport extent. Zoom divides the size: a page 8.5 wide at 96 dpi has a
  // window extent of 816, and with a Zoom of 2 a viewport extent of 408.
  const int previousMode = SetMapMode(DC, MM_ISOTROPIC);
  const int width = int(std::lround(DpiX * PageWidth)),
            height = int(std::lround(DpiY * PageHeight));
  SetWindowExtEx(DC, width, height, nullptr);
  SetViewportExtEx(DC, int(std::lround(width / Zoom)), int(std::lround(height / Zoom)), nullptr);
  if (Printing)
    SetViewportOrgEx(DC, -int(std::lround(DpiX * PrintMarginLeft)),
                     -int(std::lround(DpiY * PrintMarginTop)), nullptr);
  else
    SetViewportOrgEx(DC, -PixelOrgX, 30 - PixelOrgY, nullptr);
  std::int16_t code = kPrintOk;
  // With ShowFrame off the logo is loaded but not played, and the code stays kPrintOk. A failed
  // play still goes on to restore the mapping mode and free the metafile.
  if (ShowFrame && !PlayMetaFile(DC, logo)) code = kMetafileNotShown;
  SetMapMode(DC, previousMode);
  DeleteMetaFile(logo);
  return code;
}

bool TPagePrinter::PageIsSitePlan() {
  return !(Options & kOptionSurveyAddendum) && Page && Page->IsSitePlanPage();
}

void TPagePrinter::DrawExtras() {}

}  // namespace vorn
