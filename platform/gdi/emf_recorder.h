#pragma once
// The device of an enhanced-metafile context: every call becomes a record, and the
// header tells the picture's bounds on the reference device, its frame and description.

#include "platform/gdi/little_endian.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/object_slots.h"

#include <QRect>
#include <QString>

#include <optional>

namespace gdi {

class EmfRecorder final : public MetafileRecorder {
 public:
  // `frame` in hundredths of a millimetre; `description` in Windows-1252.
  EmfRecorder(const DeviceCaps& reference, std::unique_ptr<vstream::AtomicFile> file,
              std::optional<RECT> frame, std::string_view description);

  void stateChanged(StateCall call, std::initializer_list<int> arguments) override;
  void objectSelected(const std::shared_ptr<Object>& object) override;
  void polyline(DcState& state, std::span<const POINT> points) override;
  void lineTo(DcState& state, POINT to) override;
  void polyPolygon(DcState& state, std::span<const POINT> points,
                   std::span<const int> counts) override;
  void rectangle(DcState& state, const RECT& box) override;
  void ellipse(DcState& state, const RECT& box) override;
  void arc(DcState& state, ArcKind kind, const RECT& box, POINT start, POINT end) override;
  void patBlt(DcState& state, const RECT& rect, DWORD rop, const Brush& brush) override;
  void stretchImage(DcState& state, const BlitRect& dest, const QImage& source,
                    const BlitRect& sourceRect, DWORD rop) override;
  COLORREF setPixel(DcState& state, POINT point, COLORREF color) override;
  bool textOut(DcState& state, POINT origin, UINT options, const RECT* rect, std::string_view text,
               const int* advances) override;

 private:
  std::vector<std::uint8_t> finish() override;
  void recordClip(const QRegion* region) override;

  void record(std::uint32_t type, const ByteWriter& parameters);
  void record(std::uint32_t type, std::initializer_list<std::int32_t> parameters);
  void select(const std::shared_ptr<Object>& object);
  void create(const Object& object, std::uint32_t index);
  void boxRecord(std::uint32_t type, const DcState& state, const RECT& box);
  // Widens the picture's bounds by points drawn through the context's mapping.
  void include(const DcState& state, std::span<const POINT> points);
  // Widens them by the pixels a box covers: its right and bottom edge left out.
  void includeBox(const DcState& state, const RECT& box);
  void includeText(const DcState& state, POINT origin, std::string_view text);
  RECT frame() const;

  ByteWriter records_;
  std::uint32_t recordCount_ = 0;
  ObjectSlots objects_{1};            // index 0 stands for the metafile itself
  std::weak_ptr<Object> namedBrush_;  // the brush the records selected last
  QRect bounds_;                      // device pixels
  std::optional<RECT> frame_;
  QString description_;
};

}  // namespace gdi
