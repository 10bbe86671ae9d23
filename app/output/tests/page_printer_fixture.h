#pragma once
// A sketch on its window with the page printer's run-time files: the build's own
// default.vfl where KVLINK points, unless a test points it elsewhere. Also a white
// 96-dpi raster surface to draw on, and the records of Windows metafiles.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/model/tests/page_fixture.h"
#include "app/output/partner_rendering.h"
#include "app/output/printer_choice.h"
#include "app/output/tests/metafile_records.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster_surface.h"
#include "platform/ui/window_api.h"
#include "platform/win/tests/scoped_environment.h"

// The page types of a printer made for the standard legal form and its sketch-only
// variant.
inline constexpr std::int32_t kStandardLegal = 256, kLegalSketchOnly = 261;

// Pages rendered for the integration partner, whose window is of the class.
inline vorn::PartnerRendering renderingForPartner(const char* className) {
  return {true, className};
}

class PagePrinterTest : public PageTest {
 protected:
  using PageTest::PageTest;

  void SetUp() override {
    PageTest::SetUp();
    link_.emplace("KVLINK", VORN_BINARY_DIR "/data");
  }
  void TearDown() override {
    link_.reset();
    PageTest::TearDown();
  }

  // The printer choice of the test's run, as the frame keeps it, for the print dialogs
  // the test makes.
  vorn::PrinterChoice chosenPrinter;
  std::optional<ScopedEnvironment> link_;
};

// A white memory surface of 96 dots an inch.
class RasterSurface {
 public:
  RasterSurface(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
    bitmap_ = CreateCompatibleBitmap(GetDC(nullptr), width, height);
    previous_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~RasterSurface() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  RasterSurface(const RasterSurface&) = delete;
  RasterSurface& operator=(const RasterSurface&) = delete;

  HDC dc() const { return dc_; }
  const QImage& image() const { return gdi::surfaceOf(dc_)->pixels(); }
  COLORREF pixel(int x, int y) const {
    const QRgb rgb = image().pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// The records of what `draw` records on a metafile context.
inline std::vector<std::vector<int>> recordedBy(const std::function<void(HDC)>& draw) {
  HDC dc = CreateMetaFileA(nullptr);
  draw(dc);
  HMETAFILE metafile = CloseMetaFile(dc);
  auto records = metafileRecords(metafile);
  DeleteMetaFile(metafile);
  return records;
}
