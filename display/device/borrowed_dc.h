#pragma once
// The context's own device context, or one borrowed from its window for the
// length of a call and given back afterwards.

#include "database/kvscreen.h"

namespace kvview {

class BorrowedDc {
 public:
  explicit BorrowedDc(const scrn_glb* context)
      : window_(context->hwnd), dc_(context->hdc), borrowed_(!dc_ && window_) {
    if (borrowed_) dc_ = GetDC(window_);
  }
  ~BorrowedDc() {
    if (borrowed_ && dc_) ReleaseDC(window_, dc_);
  }
  BorrowedDc(const BorrowedDc&) = delete;
  BorrowedDc& operator=(const BorrowedDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  bool borrowed_;
};

}  // namespace kvview
