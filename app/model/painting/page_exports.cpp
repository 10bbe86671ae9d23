// A page rendered into a Windows metafile, an enhanced metafile or a picture file at its
// print scale.

#include "app/model/page_exports.h"

#include "app/model/advise.h"
#include "app/model/drawable_page.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "platform/gdi/screen.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

constexpr const char* kDescription = "Created by Vornay Windows";
// The picture record's extents are 13 times the pixels; the placeable header's writer
// divides by 13 again.
constexpr int kPictureExtentFactor = 13;
constexpr double kHundredthsOfMillimetrePerInch = 2540;

// The whole page at the scale, drawing and page alike.
PagePlacement wholePage(double width, double height, double scale) {
  PagePlacement placement;
  placement.DrawingWidth = placement.PageWidth = width;
  placement.DrawingHeight = placement.PageHeight = height;
  placement.PrintScale = scale;
  return placement;
}

// The page's MetafileDC names the metafile while it records, and never a closed one.
class Recording {
 public:
  // A null dc is accepted too, so the exporters can set this up before they check what they got.
  // The destructor clears the field instead of restoring it, so recordings must not nest on one
  // page.
  Recording(TSketchPage& page, HDC dc) : page_(page) { page_.MetafileDC = dc; }
  ~Recording() { page_.MetafileDC = nullptr; }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

 private:
  TSketchPage& page_;
};

// The stamp goes down first, since it lays white paper that would cover the entities. The window
// is set in pixels, so that whoever plays a metafile can stretch it to another size.
void drawBranded(TSketchPage& page, HDC dc, int width, int height, const PagePlacement& placement) {
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, width, height, nullptr);
  BrandImageDC(dc, width, height);
  PrintKVEntitiesByPage(page, dc, placement);
}

}  // namespace

int PageScreenWidth(const TSketchPage& page) {
  return roundToInt(gdi::screenMetrics().dotsPerInch * page.PageWidth);
}
int PageScreenHeight(const TSketchPage& page) {
  return roundToInt(gdi::screenMetrics().dotsPerInch * page.PageHeight);
}

// False means only that the copy on disk failed; the picture is filled even then. When nothing
// could be recorded the result is true and the picture is left untouched. The caller owns
// picture.hMF and frees it with DeleteMetaFile.
bool SaveAsMetafile(TSketchPage& page, const std::string& fileName, bool inMemoryOnly,
                    METAFILEPICT& picture) {
  const int width = PageScreenWidth(page), height = PageScreenHeight(page);
  HMETAFILE closed = nullptr;
  {
    HDC dc = CreateMetaFileA(nullptr);
    const Recording recording(page, dc);
    const DWORD type = dc ? GetObjectType(dc) : 0;
    if (type != OBJ_DC && type != OBJ_METADC && type != OBJ_MEMDC) return true;
    drawBranded(page, dc, width, height,
                wholePage(page.PageWidth, page.PageHeight, page.PrintScale));
    // Closing uses up the device context. The block ends right after it, so that the page stops
    // naming it before the copies are made.
    closed = CloseMetaFile(dc);
  }
  if (!closed) return true;
  bool written = true;
  if (!fileName.empty() && !inMemoryOnly) {
    HMETAFILE copy = CopyMetaFileA(closed, win::mapPath(fileName).c_str());
    written = copy != nullptr;
    if (!written) AdviseMessage(gdi::metafileFileFailure());
    // This frees the handle alone; the metafile on disk stays.
    DeleteMetaFile(copy);
  }
  picture.mm = MM_ANISOTROPIC;
  picture.xExt = width * kPictureExtentFactor;
  picture.yExt = height * kPictureExtentFactor;
  // The caller gets an in-memory copy of its own, so the recorded metafile can be deleted next.
  picture.hMF = CopyMetaFileA(closed, nullptr);
  DeleteMetaFile(closed);
  return written;
}

// The caller owns the returned handle, and the file on disk outlives it. An empty name or a
// context that could not be made gives null.
HENHMETAFILE SaveAsScreenEnhMetafile(TSketchPage& page, const std::string& fileName) {
  if (fileName.empty()) return nullptr;
  const int width = PageScreenWidth(page), height = PageScreenHeight(page);
  // The pixels framed at the screen's resolution, so that the picture keeps the page's size.
  const double perPixel = kHundredthsOfMillimetrePerInch / gdi::screenMetrics().dotsPerInch;
  // Working back from whole pixels costs a little: 595 rows are framed as 15743, where the page's
  // 6.2 inches would give 15748.
  const RECT frame{0, 0, roundToInt(width * perPixel), roundToInt(height * perPixel)};
  HDC dc = CreateEnhMetaFileA(nullptr, win::mapPath(fileName).c_str(), &frame, kDescription);
  const Recording recording(page, dc);
  if (!dc || GetObjectType(dc) != OBJ_ENHMETADC) return nullptr;
  drawBranded(page, dc, width, height, wholePage(page.PageWidth, page.PageHeight, page.PrintScale));
  return CloseEnhMetaFile(dc);
}

// Unlike the screen version, this draws no stamp, leaves MetafileDC alone and frames the page from
// its inches instead of its pixels.
void SaveAsEnhMetafile(TSketchPage& page, const std::string& fileName) {
  const RECT frame{0, 0, roundToInt(page.PageWidth * kHundredthsOfMillimetrePerInch),
                   roundToInt(page.PageHeight * kHundredthsOfMillimetrePerInch)};
  HDC dc = CreateEnhMetaFileA(nullptr, win::mapPath(fileName).c_str(), &frame, kDescription);
  if (!dc) return;
  // The mode comes first, because GDI ignores window and viewport extents in the fixed modes. One
  // window unit is then a hundredth of an inch, 775 across for 7.75 inches, stretched over the
  // device pixels that cover the same 196.85 millimetres.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, roundToInt(page.PageWidth * 100), roundToInt(page.PageHeight * 100), nullptr);
  const double pixelsPerMillimetreX =
      double(GetDeviceCaps(dc, HORZRES)) / GetDeviceCaps(dc, HORZSIZE);
  const double pixelsPerMillimetreY =
      double(GetDeviceCaps(dc, VERTRES)) / GetDeviceCaps(dc, VERTSIZE);
  SetViewportExtEx(dc, roundToInt(page.PageWidth * 25.4 * pixelsPerMillimetreX),
                   roundToInt(page.PageHeight * 25.4 * pixelsPerMillimetreY), nullptr);
  PrintKVEntitiesByPage(page, dc, wholePage(page.PageWidth, page.PageHeight, page.PrintScale));
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

bool SaveAsRasterImage(TSketchPage& page, const std::string& fileName, int format, int option1,
                       int option2) {
  const double factor = page.State().VornwinRegistry->Real(setting::printing::ImageSizeMultiplier);
  const int dpi = gdi::screenMetrics().dotsPerInch;
  const int width = roundToInt(dpi * page.PageWidth * factor);
  const int height = roundToInt(factor * dpi * page.PageHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = dc ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  if (!bitmap) {
    AdviseMessage("Unable to create offscreen bitmap.");
    if (dc) DeleteDC(dc);
    return false;
  }
  bool written = false;
  try {
    const DWORD type = GetObjectType(dc);
    if (type != OBJ_DC && type != OBJ_MEMDC) {
      AdviseMessage("Unable to create offscreen device context.");
      DeleteObject(bitmap);
      DeleteDC(dc);
      return false;
    }
    HGDIOBJ previous = SelectObject(dc, bitmap);
    if (!previous || GetObjectType(previous) != OBJ_BITMAP)
      AdviseMessage("Unable to select offscreen bitmap into device context.");
    // A failed drawing is reported here, and the bitmap is still saved with whatever reached it.
    try {
      // The page grows by the factor and the scale shrinks by it, so the world window stays the
      // same: 120 / 12 * 7.75 and 60 / 12 * 15.5 are both 77.5.
      drawBranded(
          page, dc, width, height,
          wholePage(page.PageWidth * factor, page.PageHeight * factor, page.PrintScale / factor));
    } catch (const std::exception&) {
      MessageBoxA(nullptr, "PrintSketch failed.", "Vnwdraw SaveAsRasterImage", MB_OK | MB_ICONSTOP);
    }
    // The bitmap leaves the context before it is handed on, as GDI allows a bitmap in one context
    // at a time.
    SelectObject(dc, previous);
    written = SaveDibAsImageFile(bitmap, fileName, format, option1, option2);
  } catch (const std::exception& error) {
    MessageBoxA(nullptr, error.what(), "VnwDraw SaveAsRasterImage", MB_OK | MB_ICONSTOP);
  }
  DeleteDC(dc);
  return written;
}

}  // namespace vorn
