#pragma once
// Places a page's drawing panel in the window and sizes the page to it. Stands in for
// the page's own layout until the drawable page offers it.

class QWidget;

namespace vorn {

class TSketchPage;

// W and H: the window's draw area in pixels; m: the margin around the panel.
void LayoutPanel(TSketchPage& page, QWidget& panel, int W, double pageWidth, double pageHeight, int H, int m);

}  // namespace vorn
