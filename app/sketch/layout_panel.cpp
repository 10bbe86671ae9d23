/*
 * Fits a page's panel between the window's margins in the page's own proportions: a page whose
 * owner is not static, or that has no owner, fills the width and may run past the bottom, while a
 * static one is sized by its longer side.
 */
#include "app/sketch/layout_panel.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <cmath>

#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"

namespace vorn {
namespace {

int rounded(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

void LayoutPanel(TSketchPage& page, QWidget& panel, int W, double pageWidth, double pageHeight, int H, int m) {
  page.PageWidth = pageWidth;
  page.PageHeight = pageHeight;
  const bool staticSketch = page.Owner && page.Owner->StaticSketch;
  if (!staticSketch) {
    int width = W - 2 * m;
    int height = rounded(pageHeight / pageWidth * width);
    int top = 0;
    // With W 820, m 10 and a page 8 by 10, width is 800 and height 1000. An H of 600 leaves only
    // 580, so the scroll bar's width comes off and height is worked out again.
    if (H - 2 * m < height) {
      width -= QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
      height = rounded(pageHeight / pageWidth * width);
      top = m;
    } else {
      top = m + rounded((H - height) / 2.0);
    }
    panel.setGeometry(m, top, width, height);
  } else if (pageWidth > pageHeight) {
    const int height = rounded(pageHeight / pageWidth * (W - 2 * m));
    if (height > H) {
      const int half = rounded(pageWidth / pageHeight * (H - 2 * m)) / 2;
      panel.setGeometry(W / 2 - half, m, 2 * half, H - 2 * m);
    } else {
      panel.setGeometry(m, (H - height) / 2, W - 2 * m, height);
    }
  } else {
    const int height = H - 2 * m;
    const int width = rounded(pageWidth / pageHeight * height);
    panel.setGeometry((W - width) / 2, m, width, height);
  }
  page.SetPrintScale(page.PrintScale);
}

}  // namespace vorn
