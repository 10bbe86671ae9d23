#pragma once
// A widget that shows a window's surface: on every paint it first lets the window paint
// what needs painting, then copies the surface to the screen. Drawing on the surface at
// any other time schedules such a paint.

#include "platform/ui/window.h"

#include <QWidget>

namespace ui {

class SurfaceWidget : public QWidget {
 public:
  explicit SurfaceWidget(QWidget* parent = nullptr);

  Window& platformWindow() const { return *window_; }
  HWND hwnd() const { return window_->handle(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Window* window_;
};

}  // namespace ui
