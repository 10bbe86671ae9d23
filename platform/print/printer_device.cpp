#include "platform/print/printer_device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace print {
namespace {

gdi::DeviceCaps capsOf(const QPrinter& printer, const QMargins& unprintable) {
  const int dpi = printer.resolution();
  const QRect paper = printer.pageLayout().fullRectPixels(dpi);
  const QRect printable = paper.marginsRemoved(unprintable);
  auto millimetres = [dpi](int pixels) { return int(std::lround(pixels * 25.4 / dpi)); };
  return {DT_RASPRINTER,
          dpi,
          dpi,
          printable.width(),
          printable.height(),
          millimetres(printable.width()),
          millimetres(printable.height()),
          paper.width(),
          paper.height(),
          printable.left(),
          printable.top()};
}

}  // namespace

void applyDeviceMode(QPrinter& printer, const DEVMODEA& mode) {
  if (mode.dmFields & DM_PAPERSIZE) {
    if (mode.dmPaperSize == DMPAPER_LETTER) printer.setPageSize(QPageSize(QPageSize::Letter));
    if (mode.dmPaperSize == DMPAPER_LEGAL) printer.setPageSize(QPageSize(QPageSize::Legal));
  }
  if ((mode.dmFields & DM_COPIES) && mode.dmCopies > 0) printer.setCopyCount(mode.dmCopies);
  if (mode.dmFields & DM_COLLATE) printer.setCollateCopies(mode.dmCollate == DMCOLLATE_TRUE);
}

// The painter covers the whole sheet, so that the printable area lies exactly where the
// margins say whatever units the printer's page layout rounds them to.
PrinterDevice::PrinterDevice(std::unique_ptr<QPrinter> printer, const QMargins& unprintable)
    : printer_(std::move(printer)),
      caps_(capsOf(*printer_, unprintable)),
      origin_(QTransform::fromTranslate(unprintable.left(), unprintable.top())) {
  printer_->setFullPage(true);
}

PrinterDevice::~PrinterDevice() { abortDocument(); }

bool PrinterDevice::startDocument(const std::string& name, const std::string& output) {
  if (stage_ != Stage::Idle) return false;
  printer_->setDocName(QString::fromStdString(name));
  if (!output.empty())
    printer_->setOutputFileName(QString::fromStdString(output));
  else if (printer_->outputFormat() == QPrinter::PdfFormat)
    return false;
  if (!painter_.begin(printer_.get())) return false;
  // Bitmaps are drawings too (icons, symbols): kept pixel for pixel, never as JPEG.
  painter_.setRenderHint(QPainter::LosslessImageRendering);
  stage_ = Stage::Document;
  pageStarted_ = false;
  return true;
}

// The painter begins the document on its first sheet; later pages ask for a new one.
bool PrinterDevice::startPage() {
  if (stage_ == Stage::Idle) return false;
  if (pageStarted_ && !printer_->newPage()) return false;
  pageStarted_ = true;
  stage_ = Stage::Page;
  return true;
}

bool PrinterDevice::endPage() {
  if (stage_ != Stage::Page) return false;
  stage_ = Stage::Document;
  return true;
}

bool PrinterDevice::endDocument() {
  if (stage_ == Stage::Idle) return false;
  stage_ = Stage::Idle;
  return painter_.end();
}

bool PrinterDevice::abortDocument() {
  if (stage_ == Stage::Idle) return false;
  stage_ = Stage::Idle;
  printer_->abort();
  painter_.end();
  return true;
}

QPainter* PrinterDevice::painter(const gdi::DcState& state) {
  if (stage_ != Stage::Page) return nullptr;
  painter_.setTransform(origin_);
  if (state.clip)
    painter_.setClipRegion(*state.clip);
  else
    painter_.setClipping(false);
  painter_.setBrush(Qt::NoBrush);
  painter_.setPen(Qt::NoPen);
  return &painter_;
}

QRect PrinterDevice::toDevice(const gdi::DcState& state, const RECT& rect) const {
  const POINT a = state.mapping.toDevice({rect.left, rect.top});
  const POINT b = state.mapping.toDevice({rect.right, rect.bottom});
  return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
               QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
}

QPolygonF PrinterDevice::toDevice(const gdi::DcState& state, std::span<const POINT> points) const {
  QPolygonF device;
  device.reserve(qsizetype(points.size()));
  for (POINT point : points) {
    const POINT mapped = state.mapping.toDevice(point);
    device.append(QPointF(mapped.x, mapped.y));
  }
  return device;
}

}  // namespace print
