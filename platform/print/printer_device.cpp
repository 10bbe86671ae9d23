#include "platform/print/printer_device.h"
#include "platform/print/print_system.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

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

// The printer ends a document it could not write as if it could: the file is whole when
// it ends with its end mark and the offset of its cross-reference table, given before
// that mark, finds the table.
bool isWholePdf(const std::vector<std::uint8_t>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  constexpr std::string_view kEnd = "%%EOF\n", kStart = "startxref\n", kTable = "xref";
  if (!text.ends_with(kEnd)) return false;
  const std::size_t start = text.rfind(kStart);
  if (start == std::string_view::npos) return false;
  std::size_t offset = 0;
  const char* digits = text.data() + start + kStart.size();
  const auto parsed = std::from_chars(digits, text.data() + text.size(), offset);
  return parsed.ec == std::errc() && std::isspace(static_cast<unsigned char>(*parsed.ptr)) &&
         offset < start && text.substr(offset, kTable.size()) == kTable;
}

// The printer does not say why it left a file unfinished; writing on at its end makes the
// system tell (a full disk, a size limit).
std::string unfinishedReason(const std::filesystem::path& file, const std::string& name) {
  const std::string failed = "Error writing \"" + name + "\".";
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (descriptor < 0) return failed + " " + std::strerror(errno);
  const std::vector<char> block(std::size_t(1) << 16);
  const bool written = ::write(descriptor, block.data(), block.size()) == ssize_t(block.size());
  const int error = errno;
  ::close(descriptor);
  return written ? failed + " The file is incomplete." : failed + " " + std::strerror(error);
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
  failure_ = {};
  printer_->setDocName(QString::fromStdString(name));
  if (!output.empty()) {
    try {
      output_ = std::make_unique<vstream::AtomicFile>(output);
    } catch (const vstream::StreamError& error) {
      failure_.reason = error.what();
      return false;
    }
    outputName_ = output;
    // The target's name chooses the format; the printer then writes the temporary file.
    printer_->setOutputFileName(QString::fromStdString(output));
    printer_->setOutputFileName(QString::fromStdString(output_->temporaryPath().string()));
  } else if (printer_->outputFormat() == QPrinter::PdfFormat) {
    return false;
  }
  if (!painter_.begin(printer_.get())) {
    output_.reset();
    return false;
  }
  // Bitmaps are drawings too (icons, symbols): kept pixel for pixel, never as JPEG.
  painter_.setRenderHint(QPainter::LosslessImageRendering);
  stage_ = Stage::Document;
  pageStarted_ = false;
  return true;
}

// The painter begins the document on its first sheet; later pages ask for a new one.
bool PrinterDevice::startPage() {
  if (stage_ == Stage::Idle) return false;
  if (pageStarted_ && !printer_->newPage()) {
    if (output_) failure_.reason = unfinishedReason(output_->temporaryPath(), outputName_);
    return false;
  }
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
  const bool ended = painter_.end();
  const std::unique_ptr<vstream::AtomicFile> output = std::move(output_);
  if (output) return saveOutput(*output, ended);
  return ended && queueTookJob();
}

bool PrinterDevice::saveOutput(vstream::AtomicFile& output, bool written) {
  try {
    if (!written || !isWholePdf(vstream::loadFile(output.temporaryPath()))) {
      failure_.reason = unfinishedReason(output.temporaryPath(), outputName_);
      return false;
    }
    output.commit();
  } catch (const vstream::StreamError& error) {
    failure_.reason = error.what();
    return false;
  }
  return true;
}

// The painter's end hands the job to the print system and keeps its answer to itself;
// the print system's library keeps it for the thread, in the one copy of the library
// that Qt's print support opened. Without the library there is no answer to read.
bool PrinterDevice::queueTookJob() {
  auto* lastError = printSystem().function<decltype(cupsLastError)>("cupsLastError");
  auto* lastErrorText =
      printSystem().function<decltype(cupsLastErrorString)>("cupsLastErrorString");
  if (!lastError || !lastErrorText) return true;
  const ipp_status_t status = lastError();
  if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) return true;
  failure_ = {lastErrorText(), status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS};
  if (const std::string problem = printerProblem(printer_->printerName().toStdString());
      !problem.empty())
    failure_.reason += " (" + problem + ")";
  return false;
}

bool PrinterDevice::abortDocument() {
  if (stage_ == Stage::Idle) return false;
  stage_ = Stage::Idle;
  printer_->abort();
  painter_.end();
  output_.reset();
  return true;
}

QPainter* PrinterDevice::painter(const gdi::DcState& state) {
  if (stage_ != Stage::Page) return nullptr;
  // The PDF engine writes its whole graphics state anew on any change of transform.
  if (painter_.worldTransform() != origin_) painter_.setTransform(origin_);
  if (state.clip)
    painter_.setClipRegion(*state.clip);
  else
    painter_.setClipping(false);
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
