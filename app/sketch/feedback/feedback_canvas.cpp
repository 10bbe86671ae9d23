// The canvas the self-erasing feedback draws on: a window's device context with a pen and
// brush of its own for the canvas's lifetime.

#include "app/sketch/feedback_canvas.h"

#include "platform/ui/window_api.h"

namespace vorn {

TFeedbackCanvas::TFeedbackCanvas(HWND window)
    : window_(window), dc_(window ? GetDC(window) : nullptr) {}

TFeedbackCanvas::~TFeedbackCanvas() {
  // A null window gives no context, and then nothing was selected or created, so there is nothing
  // to give back.
  if (!dc_) return;
  if (pen_) {
    // The context's first pen, mode and brush go back before the canvas's own are deleted, because
    // GDI does not delete an object that is still selected into a device context.
    SetROP2(dc_, originalMode_);
    SelectObject(dc_, originalPen_);
  }
  if (brush_) SelectObject(dc_, originalBrush_);
  if (pen_) DeleteObject(pen_);
  if (brush_ && brushOwned_) DeleteObject(brush_);
  ReleaseDC(window_, dc_);
}

void TFeedbackCanvas::SetPen(COLORREF colour, int mode, int width) {
  if (!dc_) return;
  HPEN pen = CreatePen(PS_SOLID, width, colour);
  HGDIOBJ previous = SelectObject(dc_, pen);
  int previousMode = SetROP2(dc_, mode);
  // The first call saves the context's own pen and mode for the destructor; on later calls
  // `previous` is merely the canvas's last pen, which SelectObject has just released, so it can be
  // deleted.
  if (pen_) {
    DeleteObject(pen_);
  } else {
    originalPen_ = previous;
    originalMode_ = previousMode;
  }
  pen_ = pen;
}

void TFeedbackCanvas::replaceBrush(HBRUSH brush, bool owned) {
  if (!dc_) return;
  HGDIOBJ previous = SelectObject(dc_, brush);
  if (!brush_) originalBrush_ = previous;
  // A stock brush belongs to the system and comes with `owned` false, which keeps it from being
  // deleted here.
  if (brush_ && brushOwned_) DeleteObject(brush_);
  brush_ = brush;
  brushOwned_ = owned;
}

void TFeedbackCanvas::SetSolidBrush(COLORREF colour) {
  replaceBrush(CreateSolidBrush(colour), true);
}

void TFeedbackCanvas::SetHollowBrush() {
  replaceBrush(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), false);
}

void TFeedbackCanvas::Line(POINT from, POINT to) {
  MoveTo(from);
  LineTo(to);
}

void TFeedbackCanvas::MoveTo(POINT point) {
  if (dc_) MoveToEx(dc_, point.x, point.y, nullptr);
}

void TFeedbackCanvas::LineTo(POINT point) {
  if (dc_) ::LineTo(dc_, point.x, point.y);
}

void TFeedbackCanvas::Ellipse(const RECT& box) {
  if (dc_) ::Ellipse(dc_, box.left, box.top, box.right, box.bottom);
}

void TFeedbackCanvas::Arc(const RECT& box, POINT start, POINT end) {
  if (dc_) ::Arc(dc_, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
}

}  // namespace vorn
