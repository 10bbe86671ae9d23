#pragma once
// Where the self-erasing feedback is drawn: a window's surface seen through its device
// context, held for the canvas's lifetime, with a pen of one colour, raster mode and
// width and a hollow or solid brush. Rubber bands, guides, the crosshair and the dial
// all draw through it.

#include "platform/gdi/gdi.h"

namespace vorn {

class TFeedbackCanvas {
 public:
  explicit TFeedbackCanvas(HWND window);
  ~TFeedbackCanvas();
  TFeedbackCanvas(const TFeedbackCanvas&) = delete;
  TFeedbackCanvas& operator=(const TFeedbackCanvas&) = delete;

  HDC Handle() const { return dc_; }
  void SetPen(COLORREF colour, int mode, int width = 1);
  void SetSolidBrush(COLORREF colour);
  void SetHollowBrush();
  void Line(POINT from, POINT to);
  void MoveTo(POINT point);
  void LineTo(POINT point);
  void Ellipse(const RECT& box);
  // Counter-clockwise on the ellipse in the box, from the direction of start to that of end.
  void Arc(const RECT& box, POINT start, POINT end);

 private:
  void replaceBrush(HBRUSH brush, bool owned);

  HWND window_;
  HDC dc_;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  bool brushOwned_ = false;
  HGDIOBJ originalPen_ = nullptr;
  HGDIOBJ originalBrush_ = nullptr;
  int originalMode_ = 0;
};

}  // namespace vorn
