/*
 * Turns drawing calls, state changes and object selections into metafile records, appended in call
 * order to one buffer. The calls build their parameters and pass them to record(), which puts size
 * and function in front and tracks the longest record. Pens, brushes and fonts get a create record
 * when they enter a slot and are then named by its index, so the order of create, select and
 * delete records must match what a player does with its object table. finish() appends the closing
 * record and writes the header, whose sizes are known only then.
 */
#include "platform/gdi/wmf_recorder.h"

#include "platform/gdi/bitmaps.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/screen_device.h"
#include "platform/gdi/wmf_region.h"
#include "platform/gdi/wmf_records.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace gdi {
namespace {

using wmf::toShort;

// Counts of points, polygons and characters are written as signed 16-bit values. A call that
// exceeds 32767 is refused whole, since a cut count would no longer match the data after it.
constexpr std::size_t kMaxCount = std::numeric_limits<std::int16_t>::max();

void putShortPoints(ByteWriter& out, std::span<const POINT> points) {
  for (POINT point : points) {
    out.i16(toShort(point.x));
    out.i16(toShort(point.y));
  }
}

// Text bytes padded to a whole number of words.
void putText(ByteWriter& out, std::string_view text) {
  // Record sizes count 16-bit words, so an odd text needs a filler byte: 5 characters take 6
  // bytes, while the count written beside them stays 5.
  out.append({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  out.align(2);
}

DeviceCaps metafileCaps() {
  DeviceCaps caps = screenCaps();
  caps.technology = DT_METAFILE;
  return caps;
}

}  // namespace

WmfRecorder::WmfRecorder(std::unique_ptr<vstream::AtomicFile> file)
    : MetafileRecorder(metafileCaps(), std::move(file)) {}

void WmfRecorder::record(std::uint16_t function, const ByteWriter& parameters) {
  // The size includes the record's own 6-byte header: two 16-bit parameters make (6 + 4) / 2 = 5
  // words. Parameters must come to an even number of bytes, or the division would lose one and a
  // reader would miss the next record.
  const auto words = std::uint32_t((wmf::kRecordHeaderBytes + parameters.size()) / 2);
  records_.u32(words);
  records_.u16(function);
  records_.append(parameters.bytes());
  largestRecord_ = std::max(largestRecord_, words);
}

void WmfRecorder::record(std::uint16_t function, std::initializer_list<int> parameters) {
  ByteWriter out;
  for (int value : parameters) out.i16(toShort(value));
  record(function, out);
}

void WmfRecorder::stateChanged(StateCall call, std::initializer_list<int> arguments) {
  const int* a = arguments.begin();
  // A colour takes 32 bits, so it cannot go through the list form of record(), which would cut it
  // to 32767.
  auto color = [&](std::uint16_t function) {
    ByteWriter out;
    out.u32(COLORREF(a[0]));
    record(function, out);
  };
  switch (call) {
    case StateCall::SetMapMode: return record(wmf::SETMAPMODE, {a[0]});
    // The parameters run in reverse order of the call's arguments, so y goes before x here and in
    // the other calls that take a pair.
    case StateCall::SetWindowOrg: return record(wmf::SETWINDOWORG, {a[1], a[0]});
    case StateCall::SetWindowExt: return record(wmf::SETWINDOWEXT, {a[1], a[0]});
    case StateCall::SetViewportOrg: return record(wmf::SETVIEWPORTORG, {a[1], a[0]});
    case StateCall::SetViewportExt: return record(wmf::SETVIEWPORTEXT, {a[1], a[0]});
    case StateCall::SetBkMode: return record(wmf::SETBKMODE, {a[0]});
    case StateCall::SetBkColor: return color(wmf::SETBKCOLOR);
    case StateCall::SetTextColor: return color(wmf::SETTEXTCOLOR);
    case StateCall::SetTextAlign: return record(wmf::SETTEXTALIGN, {a[0]});
    case StateCall::SetROP2: return record(wmf::SETROP2, {a[0]});
    case StateCall::SetPolyFillMode: return record(wmf::SETPOLYFILLMODE, {a[0]});
    case StateCall::SetStretchBltMode: return record(wmf::SETSTRETCHBLTMODE, {a[0]});
    case StateCall::MoveTo: return record(wmf::MOVETO, {a[1], a[0]});
    case StateCall::SaveDC: noteSave(); return record(wmf::SAVEDC, {});
    case StateCall::RestoreDC: return record(wmf::RESTOREDC, {restoreCount(a[0])});
    case StateCall::IntersectClipRect:
      return record(wmf::INTERSECTCLIPRECT, {a[3], a[2], a[1], a[0]});
  }
}

void WmfRecorder::objectSelected(const std::shared_ptr<Object>& object) { select(object); }

void WmfRecorder::select(const std::shared_ptr<Object>& object) {
  // A create record carries no index: a player puts the object in its lowest free slot, and the
  // slot chosen here has to be the same one. The callback writes the delete record for an index
  // being given up, which must come before the create record that reuses it.
  const ObjectSlots::Slot slot =
      objects_.slotOf(object, [this](std::uint32_t index) { deleteObject(index); });
  if (slot.isNew) create(*object);
  record(wmf::SELECTOBJECT, {int(slot.index)});
  // Remembered for patBlt(), which selects a brush only when the records do not already name it.
  if (object->type() == OBJ_BRUSH) namedBrush_ = object;
}

void WmfRecorder::deleteObject(std::uint32_t index) { record(wmf::DELETEOBJECT, {int(index)}); }

// The format has no record that ends clipping: that is a region beyond every coordinate.
void WmfRecorder::recordClip(const QRegion* region) {
  const std::optional<std::vector<std::uint8_t>> parameters =
      wmf::encodeRegion(region ? *region : wmf::wholePlane());
  if (!parameters) return;
  // The region needs an index only for these three records. Selecting a clip region copies it, so
  // it can be deleted at once, and the slot is free again for the next object.
  const std::uint32_t index =
      objects_.passingIndex([this](std::uint32_t index) { deleteObject(index); });
  ByteWriter out;
  out.append(*parameters);
  record(wmf::CREATEREGION, out);
  record(wmf::SELECTCLIPREGION, {int(index)});
  deleteObject(index);
}

void WmfRecorder::create(const Object& object) {
  ByteWriter out;
  switch (object.type()) {
    case OBJ_PEN: {
      const auto& pen = static_cast<const Pen&>(object);
      out.u16(std::uint16_t(pen.style));
      // The width is a point in the format, of which only x counts; the zero after it is y.
      out.i16(toShort(pen.width));
      out.i16(0);
      out.u32(pen.color);
      return record(wmf::CREATEPENINDIRECT, out);
    }
    case OBJ_BRUSH: {
      const auto& brush = static_cast<const Brush&>(object);
      out.u16(std::uint16_t(brush.style));
      out.u32(brush.color);
      out.u16(std::uint16_t(brush.hatch));
      return record(wmf::CREATEBRUSHINDIRECT, out);
    }
    // Whatever is neither pen nor brush is cast to a font, so no other type of object may be
    // selected here.
    default: {  // OBJ_FONT
      const LOGFONTA& font = static_cast<const Font&>(object).logFont;
      for (LONG value :
           {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
        out.i16(toShort(value));
      for (BYTE value :
           {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
            font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        out.u8(value);
      // The name fills a fixed 32 bytes. At most 31 are copied into the zeroed array, so it stays
      // terminated and no stray bytes after a short name reach the file. With five 16-bit values
      // and eight bytes before it, the record holds 10 + 8 + 32 = 50 bytes.
      char face[LF_FACESIZE] = {};
      std::memcpy(face, font.lfFaceName, ::strnlen(font.lfFaceName, LF_FACESIZE - 1));
      out.append({reinterpret_cast<const std::uint8_t*>(face), LF_FACESIZE});
      return record(wmf::CREATEFONTINDIRECT, out);
    }
  }
}

void WmfRecorder::polyline(DcState&, std::span<const POINT> points) {
  if (points.size() > kMaxCount) return;
  ByteWriter out;
  out.i16(std::int16_t(points.size()));
  putShortPoints(out, points);
  record(wmf::POLYLINE, out);
}

void WmfRecorder::lineTo(DcState&, POINT to) { record(wmf::LINETO, {to.y, to.x}); }

void WmfRecorder::polyPolygon(DcState&, std::span<const POINT> points,
                              std::span<const int> counts) {
  if (points.size() > kMaxCount || counts.size() > kMaxCount) return;
  ByteWriter out;
  // A single polygon has its own, shorter record without a list of counts. Otherwise the number of
  // polygons comes first, then their counts, then the points of all: counts of 3 and 4 give 2, 3,
  // 4 and seven points.
  if (counts.size() == 1) {
    out.i16(std::int16_t(points.size()));
    putShortPoints(out, points);
    return record(wmf::POLYGON, out);
  }
  out.i16(std::int16_t(counts.size()));
  for (int count : counts) out.i16(std::int16_t(count));
  putShortPoints(out, points);
  record(wmf::POLYPOLYGON, out);
}

void WmfRecorder::rectangle(DcState&, const RECT& box) {
  record(wmf::RECTANGLE, {box.bottom, box.right, box.top, box.left});
}

void WmfRecorder::ellipse(DcState&, const RECT& box) {
  record(wmf::ELLIPSE, {box.bottom, box.right, box.top, box.left});
}

void WmfRecorder::arc(DcState&, ArcKind kind, const RECT& box, POINT start, POINT end) {
  const std::uint16_t function = kind == ArcKind::Arc     ? wmf::ARC
                                 : kind == ArcKind::Chord ? wmf::CHORD
                                                          : wmf::PIE;
  // The box, start and end go out back to front, as the reversed argument order asks.
  record(function, {end.y, end.x, start.y, start.x, box.bottom, box.right, box.top, box.left});
}

void WmfRecorder::patBlt(DcState& state, const RECT& rect, DWORD rop, const Brush& brush) {
  // A player paints with the brush its own context holds until the records name one, so
  // the blit names even the context's first brush. FillRect paints with a brush of its
  // own: it is selected for this one record.
  const std::shared_ptr<Object> painting =
      &brush == state.brush.get() ? state.brush : findObject(brush.handle());
  // An expired or unset namedBrush_ locks to null, which differs from any brush found, so the
  // brush is then selected.
  if (painting && namedBrush_.lock() != painting) select(painting);
  ByteWriter out;
  out.u32(rop);
  // Height and width come before top and left: a box from (10, 20) to (110, 70) is written as 50,
  // 100, 20, 10.
  out.i16(toShort(rect.bottom - rect.top));
  out.i16(toShort(rect.right - rect.left));
  out.i16(toShort(rect.top));
  out.i16(toShort(rect.left));
  record(wmf::PATBLT, out);
  // The context's own brush is named again, or the shapes recorded next would be filled with the
  // one borrowed for this blit.
  if (painting && painting != state.brush) select(state.brush);
}

void WmfRecorder::stretchImage(DcState&, const BlitRect& dest, const QImage& source,
                               const BlitRect& sourceRect, DWORD rop) {
  if (sourceRect.width == 0 || sourceRect.height == 0) return;
  // Only the part of the image that is drawn goes into the record, which is why the source origin
  // below is zero.
  const std::vector<std::uint8_t> dib = encodePackedDib(sourceArea(source, sourceRect), 24);
  ByteWriter out;
  out.u32(rop);
  out.u16(DIB_RGB_COLORS);
  // Source sizes are written as magnitudes, -40 as 40, while those of the destination keep their
  // sign.
  out.i16(toShort(std::abs(sourceRect.height)));
  out.i16(toShort(std::abs(sourceRect.width)));
  out.i16(0);  // the source is the whole DIB
  out.i16(0);
  for (int value : {dest.height, dest.width, dest.y, dest.x}) out.i16(toShort(value));
  out.append(dib);
  record(wmf::STRETCHDIB, out);
}

COLORREF WmfRecorder::setPixel(DcState&, POINT point, COLORREF color) {
  ByteWriter out;
  out.u32(color);
  out.i16(toShort(point.y));
  out.i16(toShort(point.x));
  record(wmf::SETPIXEL, out);
  // There is no surface to read a pixel back from, so the colour asked for is the answer.
  return color;
}

bool WmfRecorder::textOut(DcState&, POINT origin, UINT options, const RECT* rect,
                          std::string_view text, const int* advances) {
  if (text.size() > kMaxCount) return false;
  // The box's options without a box mean nothing, and a player would look for the box.
  const UINT boxOptions = ETO_OPAQUE | ETO_CLIPPED;
  const bool boxed = rect && (options & boxOptions);
  if (!rect) options &= ~boxOptions;
  ByteWriter out;
  // The plain record has no room for options, a box or advances, so it serves only when none is
  // left. ETO_CLIPPED without a rectangle has been cleared above and ends up here. Its fields also
  // come in another order: the text precedes the position.
  if (!boxed && !advances && options == 0) {
    out.i16(std::int16_t(text.size()));
    putText(out, text);
    out.i16(toShort(origin.y));
    out.i16(toShort(origin.x));
    record(wmf::TEXTOUT, out);
    return true;
  }
  out.i16(toShort(origin.y));
  out.i16(toShort(origin.x));
  out.i16(std::int16_t(text.size()));
  out.u16(std::uint16_t(options));
  if (boxed)
    for (LONG value : {rect->left, rect->top, rect->right, rect->bottom}) out.i16(toShort(value));
  // The advances follow the padded text, one for each byte of it and none for the filler, so the
  // caller's array must hold text.size() values.
  putText(out, text);
  if (advances)
    for (std::size_t i = 0; i < text.size(); ++i) out.i16(toShort(advances[i]));
  record(wmf::EXTTEXTOUT, out);
  return true;
}

std::vector<std::uint8_t> WmfRecorder::finish() {
  // Recorded before the sizes are taken, so that the total and the largest record include it. With
  // nothing else recorded, the total is (18 + 6) / 2 = 12 words.
  record(wmf::EOF_RECORD, {});
  const auto words = std::uint32_t((wmf::kHeaderBytes + records_.size()) / 2);
  ByteWriter metafile;
  metafile.u16(wmf::kMemoryMetafile);
  metafile.u16(wmf::kHeaderWords);
  metafile.u16(wmf::kVersion3);
  metafile.u32(words);
  // The player makes its object table this large before it plays the first record, so this is the
  // table's size and not the number of objects created.
  metafile.u16(std::uint16_t(std::min<std::uint32_t>(objects_.tableSize(), 0xFFFF)));
  metafile.u32(largestRecord_);
  metafile.u16(0);  // unused
  metafile.append(records_.bytes());
  return metafile.take();
}

}  // namespace gdi
