#pragma once
// The printer device: draws a document's pages through QPainter on a QPrinter, as vector
// output. Paper is white: the ROP2 and ROP3 mixes are taken against white, and R2_NOP
// draws nothing. Pens, hatches and dashes keep the size they have on the screen.

#include "platform/gdi/device.h"
#include "platform/print/printing.h"
#include "platform/stream/streams.h"

#include <QPainter>
#include <QPrinter>

#include <memory>
#include <optional>
#include <string>

namespace print {

// Applies what the mode sets (dmFields) to the printer.
void applyDeviceMode(QPrinter& printer, const DEVMODEA& mode);

class PrinterDevice final : public gdi::Device {
 public:
  // The printer, set up with its paper and options, and the margins of its paper that
  // it cannot print on, in its pixels.
  PrinterDevice(std::unique_ptr<QPrinter> printer, const QMargins& unprintable);
  ~PrinterDevice() override;

  const gdi::DeviceCaps& caps() const override { return caps_; }
  void polyline(gdi::DcState& state, std::span<const POINT> points) override;
  void polyPolygon(gdi::DcState& state, std::span<const POINT> points,
                   std::span<const int> counts) override;
  void rectangle(gdi::DcState& state, const RECT& box) override;
  void ellipse(gdi::DcState& state, const RECT& box) override;
  void arc(gdi::DcState& state, gdi::ArcKind kind, const RECT& box, POINT start,
           POINT end) override;
  void patBlt(gdi::DcState& state, const RECT& rect, DWORD rop, const gdi::Brush& brush) override;
  void stretchImage(gdi::DcState& state, const gdi::BlitRect& dest, const QImage& source,
                    const gdi::BlitRect& sourceRect, DWORD rop) override;
  COLORREF setPixel(gdi::DcState& state, POINT point, COLORREF color) override;
  bool textOut(gdi::DcState& state, POINT origin, UINT options, const RECT* rect,
               std::string_view text, const int* advances) override;
  const QImage* pixels(const gdi::DcState&) const override { return nullptr; }

  // `output` names a file to print to; the PDF printer needs one. The file is saved
  // through the atomic file: it takes the name only when the document ended whole.
  bool startDocument(const std::string& name, const std::string& output);
  bool startPage();
  bool endPage();
  bool endDocument();
  bool abortDocument();
  // Why the last document step failed, as the system told it.
  const DocumentFailure& failure() const { return failure_; }

 private:
  enum class Stage { Idle, Document, Page };

  // The painter set up for one call (device pixels, the context's clip); null outside a
  // page. Its pen and brush are the last call's: each call sets those it draws with, and
  // the PDF engine writes a pen or a brush anew only when it changes.
  QPainter* painter(const gdi::DcState& state);
  // Device pixels per pixel of the screen, which sizes dashes and hatches.
  double screenScale() const { return caps_.dpiX / 96.0; }
  QRect toDevice(const gdi::DcState& state, const RECT& rect) const;
  QPolygonF toDevice(const gdi::DcState& state, std::span<const POINT> points) const;
  // The pen that outlines a figure on paper; none when the outline leaves no trace.
  std::optional<QPen> outlinePen(const gdi::DcState& state) const;
  void outline(QPainter& painter, const gdi::DcState& state, const QPainterPath& path);
  void figure(const gdi::DcState& state, const QPainterPath& path);
  // Paints the area with the brush in the colours `mix` makes of it; a hatch gets the
  // background colour between its lines when `opaque`.
  template <class Mix>
  void paintBrush(QPainter& painter, const QPainterPath& area, const gdi::Brush& brush,
                  const gdi::DcState& state, bool opaque, Mix mix);
  // Puts the printed file in place; false, with the reason, when it cannot be.
  bool saveOutput(vstream::AtomicFile& output, bool written);
  // Whether the print system took the job the painter's end sent; the reason when not.
  bool queueTookJob();

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<vstream::AtomicFile> output_;
  std::string outputName_;
  DocumentFailure failure_;
  QPainter painter_;
  gdi::DeviceCaps caps_;
  QTransform origin_;  // device pixels to the pixels of the whole sheet
  Stage stage_ = Stage::Idle;
  bool pageStarted_ = false;  // a page of the document has begun
};

}  // namespace print
