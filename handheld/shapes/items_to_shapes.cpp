// Reading: each part of an object is the first item of the part's type from the
// object on; the lookups run to the end of the file, so they go through an index of
// positions by type rather than a walk, which keeps a large file linear.

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "handheld/geometry/handheld_segment.h"
#include "handheld/pvfiles.h"
#include "handheld/records/field_records.h"
#include "handheld/records/pvn_item.h"
#include "handheld/shapes/shape_conversion.h"
#include "handheld/shapes/shape_records.h"

namespace pvfiles {

namespace {

// Being the largest position, "not found" sorts after each real one. std::min of two lookups
// therefore picks the one that succeeded, and a missing end marker sets no bound.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr int32_t kMarkerValues = 6;

// Holds the items in file order, plus ascending lists of positions for each record type and marker
// value. It keeps bare pointers to the items, so they must outlive the index.
class ItemIndex {
 public:
  explicit ItemIndex(const CursorList& list) {
    // Walking moves a list's cursor, so a copy is walked and the caller's const list stays as it
    // was.
    CursorList walk(list);
    for (void* d = walk.First(); d; d = walk.Next()) {
      const auto* item = static_cast<const PvnItem*>(d);
      const std::size_t at = items_.size();
      items_.push_back(item);
      // An item of a type outside the range still takes a position, which keeps neighbours such as
      // "the item after this one" right, but no lookup by type will find it.
      if (item->Type >= 0 && item->Type <= kLastRecordType) byType_[item->Type].push_back(at);
      if (item->Type == kMarkerRecord) {
        const int32_t value = RecordReader(item->Data).I32(0);
        // The value comes from the file and is used as an array index, so it is checked against
        // the range 0 to 5 first.
        if (value >= 0 && value < kMarkerValues) byMarker_[value].push_back(at);
      }
    }
  }

  std::size_t Size() const { return items_.size(); }
  const PvnItem& At(std::size_t at) const { return *items_[at]; }
  // A position of kNone gives a reader over no bytes, so callers can read a missing part without
  // testing for it.
  RecordReader Reader(std::size_t at) const {
    return at == kNone ? RecordReader({}) : RecordReader(items_[at]->Data);
  }

  // The type indexes the array unchecked; callers pass the record constants, not values from the
  // file.
  std::size_t First(int32_t type, std::size_t from) const { return FirstIn(byType_[type], from); }
  std::size_t FirstMarker(int32_t value, std::size_t from) const {
    return FirstIn(byMarker_[value], from);
  }

 private:
  // Finds the first position not before from, by binary search on the ascending list. With
  // positions 2, 7 and 11, a search from 7 gives 7, from 8 gives 11 and from 12 gives kNone.
  static std::size_t FirstIn(const std::vector<std::size_t>& positions, std::size_t from) {
    const auto found = std::lower_bound(positions.begin(), positions.end(), from);
    return found == positions.end() ? kNone : *found;
  }

  std::vector<const PvnItem*> items_;
  std::array<std::vector<std::size_t>, kLastRecordType + 1> byType_;
  std::array<std::vector<std::size_t>, kMarkerValues> byMarker_;
};

// Builds shapes from the index under a budget taken from the file's own size. The budget is needed
// because lookups run to the end of the file: many objects can find the same long text, and
// without a limit a small file could grow into a huge result.
class ShapeReader {
 public:
  // Allows as many shapes as there are items, and as many copied bytes as the items' sizes add up
  // to, with two more for each item.
  explicit ShapeReader(const ItemIndex& index) : index_(index), shapesLeft_(index.Size()) {
    for (std::size_t i = 0; i < index.Size(); ++i) bytesLeft_ += index.At(i).Size() + 2;
  }

  void ReadObject(int32_t kind, std::size_t head, CursorList& out);

 private:
  // Charges one shape and its copied bytes; false once the file's own share is spent,
  // and from then on the walk builds nothing more.
  bool Charge(std::size_t bytes) {
    // Once refused, spent_ stays set, so a later, smaller request cannot slip through and leave a
    // result with gaps.
    if (spent_ || shapesLeft_ == 0 || bytes > bytesLeft_) {
      spent_ = true;
      return false;
    }
    --shapesLeft_;
    bytesLeft_ -= bytes;
    return true;
  }

  RecordReader Part(int32_t type, std::size_t head) const {
    return index_.Reader(index_.First(type, head));
  }
  _COM_OBJECTDATA Data(std::size_t head) const {
    const RecordReader in = Part(kObjectDataRecord, head);
    return {in.I32(0), in.I32(4)};
  }
  _COM_OUTPUT_LINE Pen(std::size_t head) const { return GetPen(Part(kPenRecord, head), 0); }
  _COM_OUTPUT_FILL Brush(std::size_t head) const { return GetBrush(Part(kBrushRecord, head), 0); }

  // Text, reference point and WorldSize from the first placement and the item after it.
  void ReadText(std::size_t head, _COM_TEXTOBJECT& text, std::size_t& textBytes) const;
  bool ReadDimensions(std::size_t head, CursorList& dimensions);
  // A line, arc, box or circle: data, dimensions, pen, then what fill reads.
  template <typename Record, typename Fill>
  void ReadDrawn(int32_t type, std::size_t head, CursorList& out, Fill fill);
  void ReadSegments(std::size_t head, int32_t count, CursorList& out);

  const ItemIndex& index_;
  std::size_t shapesLeft_;
  std::size_t bytesLeft_ = 0;
  bool spent_ = false;
};

// Only reports the size of the text, as it cannot charge from a const method; the caller charges
// afterwards. With no placement record the text comes from an empty string and WorldSize is left
// alone.
void ShapeReader::ReadText(std::size_t head, _COM_TEXTOBJECT& text, std::size_t& textBytes) const {
  const std::size_t placement = index_.First(kTextPlacementRecord, head);
  PlacedWideString placed;
  if (placement != kNone) {
    // The placement may be the file's last item; then a null type and an empty span stand for the
    // missing follower.
    const bool hasNext = placement + 1 < index_.Size();
    const int32_t nextType = hasNext ? index_.At(placement + 1).Type : 0;
    ReadTextRecords(index_.At(placement).Data, hasNext ? &nextType : nullptr,
                    hasNext ? std::span<const uint8_t>(index_.At(placement + 1).Data)
                            : std::span<const uint8_t>(),
                    placed);
    text.WorldSize = WorldSizeOf(index_.At(placement).Data);
  }
  // Counts two bytes for each character and for the terminator, so five characters cost 12 bytes;
  // without a text the cost is 0.
  textBytes = placed.Text() ? 2 * (static_cast<std::size_t>(placed.Length()) + 1) : 0;
  text.Text = ToUnicode2D(placed);
}

// Reads the dimension headers from head up to the next end marker, or to the end of the file if
// there is none. With headers at 10, 14 and 30 and the marker at 20, it reads 10 and 14. A false
// result means the budget ran out; the dimensions read before that stay in the list.
bool ShapeReader::ReadDimensions(std::size_t head, CursorList& dimensions) {
  const std::size_t end = index_.FirstMarker(kDimensionsEndMarker, head);
  for (std::size_t at = index_.First(kDimensionHeaderRecord, head); at < end && at != kNone;
       at = index_.First(kDimensionHeaderRecord, at + 1)) {
    auto* dimension = new _COM_DIMENSIONOBJECT{};
    const RecordReader header = index_.Reader(at);
    dimension->Identifier = header.I32(0);
    dimension->OwnerID = header.I32(4);
    // Data, font and text are looked up from this header's position, not from the owner's head, so
    // that each dimension finds its own parts.
    dimension->TextObj.Data = Data(at);
    dimension->TextObj.Font = GetFont(Part(kFontRecord, at), 0);
    std::size_t textBytes = 0;
    ReadText(at, dimension->TextObj, textBytes);
    // The text's size is known only after it has been read. A refused dimension is in no list yet,
    // so it must be released here.
    if (!Charge(textBytes)) {
      ReleaseShape(dimension, COM_OBJECT_TEXT_DIMENSION_OBJECT);
      return false;
    }
    AddShape(dimensions, COM_OBJECT_TEXT_DIMENSION_OBJECT, dimension);
  }
  return true;
}

// Appends the owner with its TextNum, then its dimension shapes.
void AppendWithDimensions(CursorList& out, int32_t type, void* owner, CursorList& dimensions) {
  AddShape(out, type, owner);
  out.AppendList(dimensions);
  dimensions.Clear();
}

// Charges before allocating, so a refusal leaves nothing to free. The result of ReadDimensions is
// not needed: if the budget ends midway, the record still goes out, and TextNum counts the
// dimensions that were really read.
template <typename Record, typename Fill>
void ShapeReader::ReadDrawn(int32_t type, std::size_t head, CursorList& out, Fill fill) {
  if (!Charge(0)) return;
  auto* record = new Record{};
  record->Data = Data(head);
  CursorList dimensions;
  ReadDimensions(head, dimensions);
  record->Pen = Pen(head);
  fill(*record);
  record->TextNum = static_cast<int32_t>(dimensions.Count());
  AppendWithDimensions(out, type, record, dimensions);
}

// The count comes from the file and is only an upper limit; the loop also ends when no further
// segment marker is found or the budget is spent. With segment markers at 20 and 30 and a data
// marker at 24, the first segment starts at 20 and the search for the next goes on from 24,
// finding 30.
void ShapeReader::ReadSegments(std::size_t head, int32_t count, CursorList& out) {
  std::size_t from = head;
  for (int32_t i = 0; i < count; ++i) {
    const std::size_t start = index_.FirstMarker(kSegmentMarker, from);
    if (start == kNone || !Charge(0)) return;
    auto* segment = new _COM_AREASEGMENTOBJECT{};
    // Whichever geometry record comes first decides whether the segment is a line or an arc.
    const std::size_t geometry =
        std::min(index_.First(kLineSegmentRecord, start), index_.First(kArcSegmentRecord, start));
    if (geometry != kNone) {
      const RecordReader in = index_.Reader(geometry);
      if (index_.At(geometry).Type == kArcSegmentRecord) {
        HandheldArcSegment arc;
        arc.SetPoints(in.F64(0), in.F64(8));
        arc.SetArc(in.F64(16), in.I32(24));
        segment->Type = arc.GetType();
        segment->Angle = arc.Angle();
        segment->Direction = arc.Direction();
        segment->StartPoint = {arc.GetPoints()->x, arc.GetPoints()->y};
      } else {
        HandheldLineSegment line;
        line.SetPoints(in.F64(0), in.F64(8));
        segment->Type = line.GetType();
        segment->StartPoint = {line.GetPoints()->x, line.GetPoints()->y};
      }
    }
    // The data, pen and dimensions belonging to the segment follow its data marker; without one
    // they are looked up from the segment's start.
    const std::size_t dataMarker = index_.FirstMarker(kSegmentDataMarker, start);
    const std::size_t own = dataMarker == kNone ? start : dataMarker;
    segment->Data = Data(own);
    CursorList dimensions;
    const bool whole = ReadDimensions(own, dimensions);
    segment->Pen = Pen(own);
    segment->TextNum = static_cast<int32_t>(dimensions.Count());
    AppendWithDimensions(out, COM_OBJECT_AREASEG_OBJECT, segment, dimensions);
    // A spent budget cut the dimensions short; the segment has gone out with what was read, and no
    // further one could be charged.
    if (!whole) return;
    // Past this segment's own marker, so a segment block is never read twice.
    from = dataMarker == kNone ? start + 1 : dataMarker;
  }
}

// Appends the object's shapes to out, the owner first and its dimensions directly behind it, so a
// reader can use TextNum to tell how many of the following shapes belong to it. The head is where
// each lookup for a part begins.
void ShapeReader::ReadObject(int32_t kind, std::size_t head, CursorList& out) {
  if (spent_) return;
  CursorList dimensions;
  switch (kind) {
    case 3:
      ReadDrawn<_COM_LINEOBJECT>(COM_OBJECT_LINE_OBJECT, head, out, [&](auto& line) {
        line.Line = ReadLine(Part(kLineRecord, head));
      });
      return;
    case 4:
      ReadDrawn<_COM_ARCOBJECT>(COM_OBJECT_ARC_OBJECT, head, out,
                                [&](auto& arc) { arc.Arc = ReadArc(Part(kArcRecord, head)); });
      return;
    case 5:
      ReadDrawn<_COM_BOXOBJECT>(COM_OBJECT_RECTANGLE_OBJECT, head, out, [&](auto& box) {
        box.Brush = Brush(head);
        box.Box = ReadBox(Part(kBoxRecord, head));
      });
      return;
    case 6:
      ReadDrawn<_COM_CIRCLEOBJECT>(COM_OBJECT_CIRCLE_OBJECT, head, out, [&](auto& circle) {
        circle.Brush = Brush(head);
        circle.Circle = ReadCircle(Part(kCircleRecord, head));
      });
      return;
    case 7: {
      if (!Charge(0)) return;
      // The area repeats its data, pen and brush before marker 0; those are passed over.
      const std::size_t definition = index_.FirstMarker(kAreaDefinitionMarker, head);
      // Without the definition marker, the lookups fall back to the object's own head.
      const std::size_t own = definition == kNone ? head : definition;
      auto* area = new _COM_AREAOBJECT{};
      area->Data = Data(own);
      const bool whole = ReadDimensions(own, dimensions);
      area->Pen = Pen(own);
      area->Brush = Brush(own);
      const std::size_t record = index_.First(kAreaRecord, own);
      if (record != kNone) ReadAreaRecord(index_.At(record).Data, *area);
      area->TextNum = static_cast<int32_t>(dimensions.Count());
      const int32_t segments = area->ObjectNum;
      AppendWithDimensions(out, COM_OBJECT_AREA_OBJECT, area, dimensions);
      // Segments follow the area and its dimensions in the list. They are skipped if the budget
      // ended among the dimensions or the record gives no positive count.
      if (whole && segments > 0) {
        const std::size_t start = index_.FirstMarker(kSegmentsStartMarker, own);
        ReadSegments(start == kNone ? own : start, segments, out);
      }
      return;
    }
    case 9: {
      auto* text = new _COM_TEXTOBJECT{};
      text->Data = Data(head);
      text->Font = GetFont(Part(kFontRecord, head), 0);
      std::size_t textBytes = 0;
      ReadText(head, *text, textBytes);
      // The text has to be read before its cost is known, so the charge comes late and a refused
      // shape is released, as no list holds it yet.
      if (!Charge(textBytes)) {
        ReleaseShape(text, COM_OBJECT_TEXT_OBJECT);
        return;
      }
      AddShape(out, COM_OBJECT_TEXT_OBJECT, text);
      return;
    }
    case 14: {
      if (!Charge(0)) return;
      const RecordReader in = Part(kGlobalDataRecord, head);
      AddShape(out, COM_OBJECT_GLOBALDATA, new _COM_GLOBAL_DATA{in.I32(0), in.I32(4), in.U32(8)});
      return;
    }
    case 15: {
      auto* other = new ClientOtherRecord{};
      const std::size_t header = index_.First(kClientHeaderRecord, head);
      // The data counts only if it is the item directly after the header; a data record further on
      // is not taken. Otherwise the shape goes out with its zero-initialised fields.
      const bool hasData = header != kNone && header + 1 < index_.Size() &&
                           index_.At(header + 1).Type == kClientDataRecord;
      if (hasData) {
        const RecordReader in = index_.Reader(header);
        // The claimed size is compared as unsigned, so a negative one becomes huge and is cut
        // down. Against an item of 4 bytes, a claim of 2 gives 2, while 10 or -1 gives 4.
        const std::vector<uint8_t>& data = index_.At(header + 1).Data;
        // The record never claims more bytes than the file gave it.
        const uint32_t size =
            std::min(static_cast<uint32_t>(in.I32(4)), static_cast<uint32_t>(data.size()));
        other->OtherType = in.I32(0);
        other->OtherSize = size;
        if (size > 0) {
          other->Data = new uint8_t[size];
          std::memcpy(other->Data, data.data(), size);
        }
      }
      // Charges the clamped size, which is what was really copied, not the size the header
      // claimed.
      if (!Charge(other->OtherSize)) {
        ReleaseShape(other, COM_OBJECT_CLIENT_OTHER_OBJECT);
        return;
      }
      AddShape(out, COM_OBJECT_CLIENT_OTHER_OBJECT, other);
      return;
    }
    default: return;
  }
}

}  // namespace

// Replaces what shapes held with the shapes of each object in the file. The old shapes are
// released first, and the new ones are gathered in a separate list and appended at the end. One
// reader serves all objects, so they share a single budget.
int32_t ItemsToShapes(CursorList& shapes, const CursorList& items) {
  ReleaseShapes(shapes);
  const ItemIndex index(items);
  ShapeReader reader(index);
  CursorList result;
  for (std::size_t object = index.First(kObjectRecord, 0); object != kNone;
       object = index.First(kObjectRecord, object + 1)) {
    // The first object's parts are looked up from the start of the file.
    const bool first = object == index.First(kObjectRecord, 0);
    // With object records at 5 and 12, the first is read with its lookups starting at 0 and the
    // second with them starting at 12. Once the budget is spent, the remaining calls return at
    // once.
    reader.ReadObject(index.Reader(object).I32(0), first ? 0 : object, result);
  }
  shapes.AppendList(result);
  return 0;
}

}  // namespace pvfiles
