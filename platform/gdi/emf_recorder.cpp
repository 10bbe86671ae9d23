/*
 * Turns drawing calls into a stream of enhanced metafile records instead of pixels. Drawing
 * methods widen bounds_ by the device area they touch, build their parameters in a ByteWriter and
 * hand them to record, which appends them to records_ and counts them. State changes and
 * selections go the same way, with objects created in the stream before the first record that
 * selects them. finish closes the stream and puts a header in front, as the header needs the
 * totals, the bounds and the size of the object table.
 */
#include "platform/gdi/emf_recorder.h"

#include "platform/gdi/bitmaps.h"
#include "platform/gdi/coordinates.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdi/text_placement.h"
#include "platform/win/cp1252.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gdi {
namespace {

void putRect(ByteWriter& out, const RECT& rect) {
  for (LONG value : {rect.left, rect.top, rect.right, rect.bottom}) out.i32(value);
}

void putLongPoints(ByteWriter& out, std::span<const POINT> points) {
  for (POINT point : points) {
    out.i32(point.x);
    out.i32(point.y);
  }
}

// The inclusive bounds of logical points, as the drawing records begin with them.
void putBounds(ByteWriter& out, std::span<const POINT> points) {
  // Right and bottom lie below left and top to mark an empty area, since an inclusive 0, 0, 0, 0
  // would mean one point.
  RECT bounds{0, 0, -1, -1};
  if (!points.empty()) {
    const auto [left, right] = std::ranges::minmax(points, {}, [](POINT point) { return point.x; });
    const auto [top, bottom] = std::ranges::minmax(points, {}, [](POINT point) { return point.y; });
    bounds = {left.x, top.y, right.x, bottom.y};
  }
  putRect(out, bounds);
}

void putBounds(ByteWriter& out, const RECT& box) {
  const POINT corners[] = {{box.left, box.top}, {box.right, box.bottom}};
  putBounds(out, corners);
}

void putUtf16(ByteWriter& out, const QString& text) {
  for (QChar unit : text) out.u16(unit.unicode());
}

QString fromCp1252(std::string_view text) {
  return QString::fromStdString(win::cp1252ToUtf8(text));
}

// The width of each character in logical units, as the text is laid out; empty when the
// font cannot be measured.
std::vector<int> characterWidths(const DcState& state, std::string_view text) {
  // Text is laid out in device units, so each width is divided back: at a scale of 2, a character
  // 15 units wide gives 7.5, rounded to 8. Absolute values keep widths positive when the mapping
  // flips an axis.
  const double scaleX = std::abs(state.mapping.scaleX());
  const double scaleY = std::abs(state.mapping.scaleY());
  std::vector<int> widths;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::optional<TextLine> line =
        layoutText(state.font->logFont, scaleX, scaleY, text.substr(i, 1), nullptr, Curves::none);
    // One failure discards all widths; textOut then writes a zero offset for them.
    if (!line) return {};
    widths.push_back(int(std::lround(line->width / scaleX)));
  }
  return widths;
}

}  // namespace

EmfRecorder::EmfRecorder(const DeviceCaps& reference, std::unique_ptr<vstream::AtomicFile> file,
                         std::optional<RECT> frame, std::string_view description)
    : MetafileRecorder(reference, std::move(file)),
      frame_(frame),
      description_(fromCp1252(description)) {}

void EmfRecorder::record(std::uint32_t type, const ByteWriter& parameters) {
  records_.u32(type);
  // The size counts the 8 bytes of type and size and the padding: 10 bytes of parameters give 8 +
  // 12 = 20. The align below must add that same padding, or a reader would step to the wrong
  // place.
  records_.u32(std::uint32_t(8 + (parameters.size() + 3) / 4 * 4));
  records_.append(parameters.bytes());
  records_.align(4);
  ++recordCount_;
}

void EmfRecorder::record(std::uint32_t type, std::initializer_list<std::int32_t> parameters) {
  ByteWriter out;
  for (std::int32_t value : parameters) out.i32(value);
  record(type, out);
}

void EmfRecorder::stateChanged(StateCall call, std::initializer_list<int> arguments) {
  const int* a = arguments.begin();
  switch (call) {
    case StateCall::SetMapMode: return record(emf::SETMAPMODE, {a[0]});
    case StateCall::SetWindowOrg: return record(emf::SETWINDOWORGEX, {a[0], a[1]});
    case StateCall::SetWindowExt: return record(emf::SETWINDOWEXTEX, {a[0], a[1]});
    case StateCall::SetViewportOrg: return record(emf::SETVIEWPORTORGEX, {a[0], a[1]});
    case StateCall::SetViewportExt: return record(emf::SETVIEWPORTEXTEX, {a[0], a[1]});
    case StateCall::SetBkMode: return record(emf::SETBKMODE, {a[0]});
    case StateCall::SetBkColor: return record(emf::SETBKCOLOR, {a[0]});
    case StateCall::SetTextColor: return record(emf::SETTEXTCOLOR, {a[0]});
    case StateCall::SetTextAlign: return record(emf::SETTEXTALIGN, {a[0]});
    case StateCall::SetROP2: return record(emf::SETROP2, {a[0]});
    case StateCall::SetPolyFillMode: return record(emf::SETPOLYFILLMODE, {a[0]});
    case StateCall::SetStretchBltMode: return record(emf::SETSTRETCHBLTMODE, {a[0]});
    case StateCall::MoveTo: return record(emf::MOVETOEX, {a[0], a[1]});
    case StateCall::SaveDC: noteSave(); return record(emf::SAVEDC, {});
    case StateCall::RestoreDC: return record(emf::RESTOREDC, {restoreCount(a[0])});
    case StateCall::IntersectClipRect:
      return record(emf::INTERSECTCLIPRECT, {a[0], a[1], a[2], a[3]});
  }
}

void EmfRecorder::objectSelected(const std::shared_ptr<Object>& object) { select(object); }

void EmfRecorder::select(const std::shared_ptr<Object>& object) {
  // The callback records a deletion while slotOf runs, so it stands in the stream ahead of the
  // creation that may take over the index.
  const ObjectSlots::Slot slot = objects_.slotOf(
      object, [this](std::uint32_t index) { record(emf::DELETEOBJECT, {std::int32_t(index)}); });
  if (slot.isNew) create(*object, slot.index);
  record(emf::SELECTOBJECT, {std::int32_t(slot.index)});
  // Remembers the brush a player would now hold, for patBlt to compare with. It is locked before
  // use, so it does not keep the brush alive.
  if (object->type() == OBJ_BRUSH) namedBrush_ = object;
}

// The default case casts to Font, so only pens, brushes and fonts may arrive here.
void EmfRecorder::create(const Object& object, std::uint32_t index) {
  ByteWriter out;
  out.u32(index);
  switch (object.type()) {
    case OBJ_PEN: {
      const auto& pen = static_cast<const Pen&>(object);
      out.u32(std::uint32_t(pen.style));
      out.i32(pen.width);
      out.i32(0);
      out.u32(pen.color);
      return record(emf::CREATEPEN, out);
    }
    case OBJ_BRUSH: {
      const auto& brush = static_cast<const Brush&>(object);
      out.u32(brush.style);
      out.u32(brush.color);
      out.u32(std::uint32_t(brush.hatch));
      return record(emf::CREATEBRUSHINDIRECT, out);
    }
    default: {  // OBJ_FONT
      const LOGFONTA& font = static_cast<const Font&>(object).logFont;
      for (LONG value :
           {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
        out.i32(value);
      for (BYTE value :
           {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
            font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        out.u8(value);
      // strnlen copes with a name that fills the array without a closing zero. Cutting at 31
      // leaves room for one, and the zeros fill up to 32 units: a 5-letter name takes 10 bytes and
      // 54 zeros.
      const QString face =
          fromCp1252({font.lfFaceName, ::strnlen(font.lfFaceName, LF_FACESIZE)}).left(31);
      putUtf16(out, face);
      out.zeros(2 * (LF_FACESIZE - face.size()));
      return record(emf::EXTCREATEFONTINDIRECTW, out);
    }
  }
}

void EmfRecorder::include(const DcState& state, std::span<const POINT> points) {
  for (POINT point : points) {
    const POINT device = state.mapping.toDevice(point);
    bounds_ |= QRect(device.x, device.y, 1, 1);
  }
}

void EmfRecorder::includeBox(const DcState& state, const RECT& box) {
  const POINT a = state.mapping.toDevice({box.left, box.top});
  const POINT b = state.mapping.toDevice({box.right, box.bottom});
  // A box leaves out its right and bottom edge, as its pixels do.
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  // Minimum and maximum allow for a mapping that flips an axis. A box from 10 to 20 covers 10 to
  // 19, and one of no width still counts one pixel.
  const int right = std::max(left, std::max(a.x, b.x) - 1);
  const int bottom = std::max(top, std::max(a.y, b.y) - 1);
  bounds_ |= QRect(QPoint(left, top), QPoint(right, bottom));
}

void EmfRecorder::includeText(const DcState& state, POINT origin, std::string_view text) {
  std::optional<TextLine> line = layoutText(state.font->logFont, state.mapping.scaleX(),
                                            state.mapping.scaleY(), text, nullptr);
  if (!line) {
    include(state, {&origin, 1});
    return;
  }
  // The cell's zero is the start of the baseline with y downward, hence the negative ascent.
  // toAlignedRect rounds outward so that partly covered pixels count.
  const QRectF cell(0, -line->ascent, line->width, line->ascent + line->descent);
  bounds_ |= placeText(state, origin, *line).mapRect(cell).toAlignedRect();
}

void EmfRecorder::polyline(DcState& state, std::span<const POINT> points) {
  include(state, points);
  ByteWriter out;
  // These bounds are in logical units, unlike bounds_, which include keeps in device pixels.
  putBounds(out, points);
  out.u32(std::uint32_t(points.size()));
  putLongPoints(out, points);
  record(emf::POLYLINE, out);
}

void EmfRecorder::lineTo(DcState& state, POINT to) {
  // The record holds just the end point, as a player keeps its own position; the start is needed
  // for the bounds. LineTo therefore updates state.position only after this call.
  const POINT line[] = {state.position, to};
  include(state, line);
  record(emf::LINETO, {to.x, to.y});
}

void EmfRecorder::polyPolygon(DcState& state, std::span<const POINT> points,
                              std::span<const int> counts) {
  include(state, points);
  ByteWriter out;
  putBounds(out, points);
  if (counts.size() == 1) {
    out.u32(std::uint32_t(points.size()));
    putLongPoints(out, points);
    return record(emf::POLYGON, out);
  }
  out.u32(std::uint32_t(counts.size()));
  out.u32(std::uint32_t(points.size()));
  for (int count : counts) out.u32(std::uint32_t(count));
  putLongPoints(out, points);
  record(emf::POLYPOLYGON, out);
}

void EmfRecorder::boxRecord(std::uint32_t type, const DcState& state, const RECT& box) {
  includeBox(state, box);
  ByteWriter out;
  putRect(out, box);
  record(type, out);
}

void EmfRecorder::rectangle(DcState& state, const RECT& box) {
  boxRecord(emf::RECTANGLE, state, box);
}

void EmfRecorder::ellipse(DcState& state, const RECT& box) { boxRecord(emf::ELLIPSE, state, box); }

void EmfRecorder::arc(DcState& state, ArcKind kind, const RECT& box, POINT start, POINT end) {
  // The whole box of the ellipse is counted, even when the arc covers a small part of it.
  includeBox(state, box);
  ByteWriter out;
  putRect(out, box);
  putLongPoints(out, std::array{start, end});
  record(kind == ArcKind::Arc ? emf::ARC : kind == ArcKind::Chord ? emf::CHORD : emf::PIE, out);
}

void EmfRecorder::patBlt(DcState& state, const RECT& rect, DWORD rop, const Brush& brush) {
  // A player paints with the brush its own context holds until the records name one, so
  // the blit names even the context's first brush. FillRect paints with a brush of its
  // own: it is selected for this one record.
  const std::shared_ptr<Object> painting =
      &brush == state.brush.get() ? state.brush : findObject(brush.handle());
  // Selecting only when the brush differs from the last one recorded avoids repeated records. If
  // no object belongs to the handle, the blit is written without a selection.
  if (painting && namedBrush_.lock() != painting) select(painting);
  includeBox(state, rect);
  ByteWriter out;
  putBounds(out, rect);
  for (LONG value : {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top})
    out.i32(value);
  out.u32(rop);
  out.i32(0);  // no source
  out.i32(0);
  for (float value : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) out.f32(value);
  out.zeros(6 * 4);  // its colour, usage and bitmap
  record(emf::BITBLT, out);
  // Puts the context's own brush back in the stream, so later figures are filled with it, and
  // updates namedBrush_ too.
  if (painting && painting != state.brush) select(state.brush);
}

void EmfRecorder::stretchImage(DcState& state, const BlitRect& dest, const QImage& source,
                               const BlitRect& sourceRect, DWORD rop) {
  if (sourceRect.width == 0 || sourceRect.height == 0) return;
  // At 24 bits the block has no colour table, so the rows follow directly after the 40-byte
  // header; the offsets and sizes below depend on that.
  const std::vector<std::uint8_t> dib = encodePackedDib(sourceArea(source, sourceRect), 24);
  const RECT box{dest.x, dest.y, farEdge(dest.x, dest.width), farEdge(dest.y, dest.height)};
  includeBox(state, box);
  // Counted from the start of the record: 8 bytes of type and size, then 72 bytes of fields up to
  // dest.height. Adding a field means changing this offset.
  constexpr std::uint32_t kInfoOffset = 80, kInfoSize = 40;
  ByteWriter out;
  putBounds(out, box);
  out.i32(dest.x);
  out.i32(dest.y);
  out.i32(0);  // the source is the whole DIB
  out.i32(0);
  out.i32(std::abs(sourceRect.width));
  out.i32(std::abs(sourceRect.height));
  out.u32(kInfoOffset);
  out.u32(kInfoSize);
  out.u32(kInfoOffset + kInfoSize);
  out.u32(std::uint32_t(dib.size() - kInfoSize));
  out.u32(DIB_RGB_COLORS);
  out.u32(rop);
  out.i32(dest.width);
  out.i32(dest.height);
  out.append(dib);
  record(emf::STRETCHDIBITS, out);
}

COLORREF EmfRecorder::setPixel(DcState& state, POINT point, COLORREF color) {
  include(state, {&point, 1});
  record(emf::SETPIXELV, {point.x, point.y, std::int32_t(color)});
  return color;
}

bool EmfRecorder::textOut(DcState& state, POINT origin, UINT options, const RECT* rect,
                          std::string_view text, const int* advances) {
  includeText(state, origin, text);
  const QString string = fromCp1252(text);
  std::vector<int> widths =
      advances ? std::vector<int>(advances, advances + text.size()) : characterWidths(state, text);
  const DeviceCaps& reference = caps();
  // The fixed part is 8 bytes of type and size and 68 of fields, so the string starts at 76. Five
  // characters take 10 bytes, padded to 12, which puts the widths at 88.
  constexpr std::uint32_t kStringOffset = 76;
  const std::uint32_t stringBytes = (2 * std::uint32_t(string.size()) + 3) / 4 * 4;

  ByteWriter out;
  putRect(out, {0, 0, -1, -1});  // bounds that readers ignore
  out.u32(emf::kCompatibleGraphics);
  // Hundredths of a millimetre per pixel: 320 mm across 1280 pixels gives 25.
  out.f32(float(100.0 * reference.widthMillimetres / reference.widthPixels));
  out.f32(float(100.0 * reference.heightMillimetres / reference.heightPixels));
  out.i32(origin.x);
  out.i32(origin.y);
  out.u32(std::uint32_t(string.size()));
  out.u32(kStringOffset);
  out.u32(options);
  putRect(out, rect ? *rect : RECT{0, 0, 0, 0});
  out.u32(widths.empty() ? 0 : kStringOffset + stringBytes);
  putUtf16(out, string);
  out.align(4);
  for (int width : widths) out.i32(width);
  record(emf::EXTTEXTOUTW, out);
  return true;
}

// A region given by its rectangles; no region at all ends clipping.
void EmfRecorder::recordClip(const QRegion* region) {
  ByteWriter data;
  if (region) {
    auto putQRect = [&](const QRect& rect) {
      // Right and bottom are exclusive here, while QRect::right() is one less than left plus
      // width, so the sums are used.
      putRect(data,
              {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()});
    };
    const auto count = std::uint32_t(region->rectCount());
    data.u32(emf::kRegionHeaderBytes);
    data.u32(emf::kRegionRectangles);
    data.u32(count);
    data.u32(count * 16);
    putQRect(region->boundingRect());
    for (const QRect& rect : *region) putQRect(rect);
  }
  ByteWriter out;
  out.u32(std::uint32_t(data.size()));
  out.u32(emf::kRegionCopy);
  out.append(data.bytes());
  record(emf::EXTSELECTCLIPRGN, out);
}

RECT EmfRecorder::frame() const {
  // A frame given at creation wins over the bounds. Otherwise pixels become hundredths of a
  // millimetre: at 320 mm for 1280 pixels, 640 pixels give 16000.
  if (frame_) return *frame_;
  if (bounds_.isNull()) return {0, 0, 0, 0};
  const DeviceCaps& reference = caps();
  auto x = [&](int pixels) {
    return LONG(std::lround(100.0 * pixels * reference.widthMillimetres / reference.widthPixels));
  };
  auto y = [&](int pixels) {
    return LONG(std::lround(100.0 * pixels * reference.heightMillimetres / reference.heightPixels));
  };
  return {x(bounds_.left()), y(bounds_.top()), x(bounds_.right()), y(bounds_.bottom())};
}

std::vector<std::uint8_t> EmfRecorder::finish() {
  // The closing record goes in first, so that the record count and byte size in the header include
  // it. Each call appends one, so finish must run once, after the last drawing.
  ByteWriter eof;
  eof.u32(0);   // no palette entries
  eof.u32(16);  // where they would start
  eof.u32(20);  // the size of this record
  record(emf::EOF_RECORD, eof);

  const DeviceCaps& reference = caps();
  const auto descriptionUnits = std::uint32_t(description_.size() + 2);  // two closing zeros
  // A description of 3 characters has 5 units, 10 bytes, padded to 12. The zeros and the align
  // after the description write that same padding.
  const std::uint32_t headerSize = emf::kHeaderBytes + (2 * descriptionUnits + 3) / 4 * 4;
  ByteWriter metafile;
  metafile.u32(emf::HEADER);
  metafile.u32(headerSize);
  putRect(metafile, bounds_.isNull()
                        ? RECT{0, 0, -1, -1}
                        : RECT{bounds_.left(), bounds_.top(), bounds_.right(), bounds_.bottom()});
  putRect(metafile, frame());
  metafile.u32(emf::kSignature);
  metafile.u32(emf::kVersion);
  metafile.u32(std::uint32_t(headerSize + records_.size()));
  // The header counts as a record but did not pass through record.
  metafile.u32(recordCount_ + 1);
  // The field has 16 bits, so a larger table is stated as 65535 instead of wrapping.
  metafile.u16(std::uint16_t(std::min<std::uint32_t>(objects_.tableSize(), 0xFFFF)));
  metafile.u16(0);
  metafile.u32(descriptionUnits);
  // The description starts right behind the fixed fields, so the fields written before it must add
  // up to kHeaderBytes.
  metafile.u32(emf::kHeaderBytes);
  metafile.u32(0);  // no palette
  metafile.i32(reference.widthPixels);
  metafile.i32(reference.heightPixels);
  metafile.i32(reference.widthMillimetres);
  metafile.i32(reference.heightMillimetres);
  metafile.zeros(3 * 4);  // no pixel format, no OpenGL
  metafile.i32(reference.widthMillimetres * 1000);
  metafile.i32(reference.heightMillimetres * 1000);
  putUtf16(metafile, description_);
  metafile.zeros(4);
  metafile.align(4);
  metafile.append(records_.bytes());
  return metafile.take();
}

}  // namespace gdi
