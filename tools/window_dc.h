#pragma once
// The device context a tool step draws into: the context's own, or one taken
// from its window for the step and given back at the end.

#include "database/kvscreen.h"

#include "platform/ui/window_api.h"

namespace kvtools {

class WindowDc {
 public:
  // With `lend`, a taken context stands in the context's hdc until the end.
  WindowDc(scrn_glb* context, bool lend) : context_(context), lent_(lend) {
    if (context_->hdc) {
      dc_ = context_->hdc;
      return;
    }
    dc_ = taken_ = GetDC(context_->hwnd);
    if (lent_) context_->hdc = taken_;
  }
  ~WindowDc() {
    if (!taken_) return;
    ReleaseDC(context_->hwnd, taken_);
    if (lent_) context_->hdc = nullptr;
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC dc() const { return dc_; }
  bool taken() const { return taken_ != nullptr; }

 private:
  scrn_glb* context_;
  bool lent_;
  HDC dc_ = nullptr;
  HDC taken_ = nullptr;
};

}  // namespace kvtools
