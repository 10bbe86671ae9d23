#include "platform/ui/surface_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {

SurfaceWidget::SurfaceWidget(QWidget* parent) : QWidget(parent), window_(new Window(this)) {
  // The surface covers the whole widget: nothing underneath needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// What the window draws while this paint has it draw, this paint shows: asking for
// another paint of it would show it twice. Only what it drew where this paint does not
// reach is left to a paint of its own.
void SurfaceWidget::paintEvent(QPaintEvent* event) {
  gdi::RasterSurface& surface = *window_->surface();
  surface.holdChanges();
  window_->paintInvalidPart();
  const bool drawn = surface.acknowledgeChanges();
  QPainter painter(this);
  painter.drawImage(event->rect(), surface.pixels(), event->rect());
  if (!drawn) return;
  const QRegion rest = visibleRegion() - event->region();
  if (!rest.isEmpty()) update(rest);
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
  window_->surface();
  QWidget::resizeEvent(event);
}

}  // namespace ui
