#include "platform/ui/surface_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {

SurfaceWidget::SurfaceWidget(QWidget* parent) : QWidget(parent), window_(new Window(this)) {
  // The surface covers the whole widget: nothing underneath needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  window_->paintInvalidPart();
  gdi::RasterSurface& surface = *window_->surface();
  surface.acknowledgeChanges();
  QPainter painter(this);
  painter.drawImage(event->rect(), surface.pixels(), event->rect());
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
  window_->surface();
  QWidget::resizeEvent(event);
}

}  // namespace ui
