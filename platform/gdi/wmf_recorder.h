/*
 * Declares a recorder that takes the state changes, object selections and drawing calls of a
 * device context and writes them as metafile records. The overrides share one growing buffer and
 * one table of object slots, so a record can rely on those before it: an object is created before
 * it is selected. finish() closes the buffer and returns the whole metafile.
 */
#pragma once
// The device of a Windows-metafile context: every call becomes a record.

#include "platform/gdi/little_endian.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/object_slots.h"

namespace gdi {

class WmfRecorder final : public MetafileRecorder {
 public:
  explicit WmfRecorder(std::unique_ptr<vstream::AtomicFile> file);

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

  // The list form ends in this one, the only place that appends to records_, so the size of the
  // largest record stays right for both.
  void record(std::uint16_t function, const ByteWriter& parameters);
  // A record of 16-bit parameters; values beyond 16 bits are cut to the nearest.
  void record(std::uint16_t function, std::initializer_list<int> parameters);
  void select(const std::shared_ptr<Object>& object);
  void create(const Object& object);
  void deleteObject(std::uint32_t index);

  // The records alone; finish() puts the header before them.
  ByteWriter records_;
  std::uint32_t largestRecord_ = 0;  // in words
  ObjectSlots objects_{0};
  // Weak, so that it does not keep a deleted brush alive; once expired it matches no brush, and
  // the next patBlt() selects its own.
  std::weak_ptr<Object> namedBrush_;  // the brush the records selected last
};

}  // namespace gdi
