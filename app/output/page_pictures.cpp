/*
 * Renders sketch pages into in-memory metafiles, and area summaries onto a context the caller
 * supplies. Both jobs find the sketch through the window, make a short-lived TPagePrinter for the
 * target and clear their output first, so a window without a sketch yields zeros. A page picture
 * sets the options before attaching the sketch, since attaching reads them, and closes the
 * metafile only after the printer is gone. The summary block is laid out twice, first to measure
 * and then to draw, because the window extent depends on the measured size.
 */
#include "app/output/page_pictures.h"

#include <cmath>
#include <vector>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_window.h"
#include "app/output/page_printer.h"
#include "platform/gdi/screen.h"

namespace vorn {
namespace {

TSketchFile* sketchOf(SketchWindow& window) {
  WindowInstance* instance = window.Instance();
  return instance && instance->Block ? instance->Block->SketchFile : nullptr;
}

int screenDpi() { return gdi::screenMetrics().dotsPerInch; }

// The page names the metafile while it records into it, never afterwards.
class MetafileOfPage {
 public:
  MetafileOfPage(TSketchPage* page, HDC dc) : page_(page) {
    if (page_) page_->MetafileDC = dc;
  }
  ~MetafileOfPage() {
    if (page_) page_->MetafileDC = nullptr;
  }
  // A copy's destructor would clear the page's metafile while the recording still runs.
  MetafileOfPage(const MetafileOfPage&) = delete;
  MetafileOfPage& operator=(const MetafileOfPage&) = delete;

 private:
  TSketchPage* page_;
};

// The mapping the integration partner expects of its page pictures.
void mapForPartner(HDC dc, const PartnerRendering& partner, const TVornwinRegistry& settings) {
  // Window and viewport extents take effect only in a scalable mode, so the mode comes first.
  SetMapMode(dc, MM_ANISOTROPIC);
  if (partner.IntegrationPartnerClassName == "Static") {
    SetWindowExtEx(dc, 724, 938, nullptr);
    return;
  }
  SetWindowExtEx(dc, 890, 1350, nullptr);
  const double factor = settings.Real(setting::printing::ViewportScaleFactor);
  const long numerator = std::lround(500 * factor), denominator = std::lround(384 * factor);
  SIZE viewport{};
  // A factor of 0 makes the denominator 0, and the viewport then stays as it is. With a factor of
  // 1, a width of 800 becomes 800 * 500 / 384 = 1041.
  if (denominator == 0 || !GetViewportExtEx(dc, &viewport)) return;
  SetViewportExtEx(dc, int(viewport.cx * numerator / denominator),
                   int(viewport.cy * numerator / denominator), nullptr);
}

}  // namespace

void BuildPageMetafile(SketchWindow& window, std::int32_t& pageIndex, std::uint32_t options,
                       METAFILEPICT& picture, const PartnerRendering& partner) {
  picture = {};
  TSketchFile* sketch = sketchOf(window);
  if (!sketch) return;
  const std::vector<TSketchPage*> pages = sketch->Pages();
  // With 3 sketch pages and 2 addendum pages, index 1 is listed, index 3 is drawn below as
  // addendum page 4, and index 5 draws nothing.
  const bool listed = pageIndex >= 0 && std::size_t(pageIndex) < pages.size();
  TSketchPage* page = pageIndex == -1 ? sketch->CurrentPage
                      : listed        ? pages[std::size_t(pageIndex)]
                                      : nullptr;
  HDC dc = CreateMetaFileA(nullptr);
  if (!dc) return;
  bool drawn = false;
  LONG width = 0, height = 0;
  {
    // The inner block ends the printer and the page's hold on the context before CloseMetaFile
    // makes that context invalid. Only a page picked by its index is told of the metafile, not the
    // current page asked for with -1.
    const MetafileOfPage recording(listed ? page : nullptr, dc);
    TPagePrinter printer(dc, sketch->FormId, sketch->State, partner);
    printer.SetPrintOptions(options);
    printer.Printing = true;
    printer.AttachSketch(window);
    width = LONG(std::lround(printer.PageWidth * screenDpi()));
    height = LONG(std::lround(printer.PageHeight * screenDpi()));
    if (!partner.IntegrationSending) {
      SetWindowOrgEx(dc, 0, 0, nullptr);
      SetWindowExtEx(dc, width, height, nullptr);
      const RECT paper{0, 0, width, height};
      FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    } else if (options & kOptionIntegrationPicture) {
      mapForPartner(dc, partner, *sketch->State.VornwinRegistry);
    }
    printer.NoViewportShift = true;
    if (pageIndex < printer.PageCount) {
      printer.AttachPage(page);
      printer.CurrentPageNo = pageIndex + 1;
      printer.DrawPageFrame();
      printer.DrawSketch(pageIndex);
      drawn = true;
    } else if (pageIndex < printer.TotalPages) {
      printer.DrawAddendumPage(pageIndex + 1);
      drawn = true;
    }
    // Set whether or not a page was drawn, so a caller with an index too high still learns the
    // count.
    pageIndex = printer.TotalPages;
  }
  // Closing turns the context into a handle, which is needed even when nothing was drawn, so that
  // it can be deleted.
  HMETAFILE metafile = CloseMetaFile(dc);
  if (!drawn) {
    DeleteMetaFile(metafile);
    return;
  }
  picture = {MM_TEXT, width, height, metafile};
}

void DrawAreaSummaryBlock(HDC target, SketchWindow& window, std::int32_t lines, double x, double y,
                          bool blockFlag, SIZE& extent) {
  extent = {0, 0};
  TSketchFile* sketch = sketchOf(window);
  if (!sketch) return;
  TPagePrinter printer(target, sketch->FormId, sketch->State);
  // Lengths on a metafile are turned at the screen's resolution instead of one asked of the
  // metafile context.
  const bool metafile = GetDeviceCaps(target, TECHNOLOGY) == DT_METAFILE;
  printer.DpiX = metafile ? screenDpi() : GetDeviceCaps(target, LOGPIXELSX);
  printer.DpiY = metafile ? screenDpi() : GetDeviceCaps(target, LOGPIXELSY);
  printer.AttachSketch(window);
  printer.BuildSummaryLines(true, false, true);
  TPageExtent summary, breakdown;
  printer.DrawAreaSummary(lines, blockFlag, -1, -1, summary);
  printer.DrawAreaBreakdown(lines, blockFlag, -1, -1, summary.Height, breakdown);
  // The 0.2 is the gap in inches between the two blocks. From x = 1 with widths 3 and 2, the
  // extent is 6.2 inches, or 595 units at 96 dots per inch.
  extent.cx = LONG(std::lround((x + summary.Width + breakdown.Width + 0.2) * printer.DpiX));
  extent.cy = LONG(std::lround((y + summary.Height) * printer.DpiY));
  SetWindowExtEx(target, extent.cx, extent.cy, nullptr);
  TPageExtent drawn;
  printer.DrawAreaSummary(lines, blockFlag, x, y, drawn);
  printer.DrawAreaBreakdown(lines, blockFlag, x + summary.Width + 0.2, y, summary.Height, drawn);
}

}  // namespace vorn
