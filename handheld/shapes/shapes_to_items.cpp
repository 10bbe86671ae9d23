// Writing: each shape with the dimension shapes and outline segments that follow it
// becomes the records of its object, in the order the readers expect.

#include <span>
#include <vector>

#include "handheld/geometry/handheld_segment.h"
#include "handheld/pvfiles.h"
#include "handheld/records/field_records.h"
#include "handheld/records/pvn_item.h"
#include "handheld/shapes/shape_conversion.h"

namespace pvfiles {

namespace {

// One node of the shape list, with its record borrowed: the list still owns it and must outlive
// the writer.
struct Shape {
  int32_t Type;
  const void* Record;
};

class ItemWriter {
 public:
  ItemWriter(std::vector<Shape> shapes, CursorList& items)
      : shapes_(std::move(shapes)), items_(items) {}

  void WriteAll();

 private:
  // The cast is unchecked, so the shape's type must have been tested first, by Is or by the switch
  // in Object.
  template <typename Record>
  const Record& At(std::size_t i) const {
    return *static_cast<const Record*>(shapes_[i].Record);
  }
  // The bounds test comes first, so a loop may ask about the index just past the last shape and
  // simply end there.
  bool Is(std::size_t i, int32_t type) const {
    return i < shapes_.size() && shapes_[i].Type == type;
  }

  void Add(int32_t type, std::vector<uint8_t> data) { AddItem(items_, type, std::move(data)); }
  void Ints(int32_t type, std::initializer_list<int32_t> values) { Add(type, Int32Record(values)); }
  void Marker(int32_t value) { Ints(kMarkerRecord, {value}); }
  void Data(const _COM_OBJECTDATA& data) {
    Ints(kObjectDataRecord, {data.PageNumber, data.DimensionType});
  }
  void Text(const _COM_dUNICODE2D& text, const _COM_dLINE2D& worldSize);
  // The dimension shapes from i on; returns the first shape after them.
  std::size_t Dimensions(std::size_t i);
  // Up to count segment shapes from i on; returns the first shape after them.
  std::size_t Segments(std::size_t i, int32_t count);
  // A line, arc, box or circle: object, data, dimensions, pen, then what tail adds.
  template <typename Record, typename Tail>
  void WriteDrawn(int32_t kind, std::size_t i, Tail tail);
  void Object(std::size_t i);

  std::vector<Shape> shapes_;
  CursorList& items_;
};

void ItemWriter::Text(const _COM_dUNICODE2D& text, const _COM_dLINE2D& worldSize) {
  PlacedWideString placed;
  FromUnicode2D(text, placed);
  TextRecords records = MakeTextRecords(placed, worldSize);
  Add(kTextPlacementRecord, std::move(records.Placement));
  Add(kTextRecord, std::move(records.Text));
}

// Writes the run of dimension shapes that starts at i, which may be empty. The end marker is
// written once in either case: two dimensions give two blocks and one marker, none gives the
// marker alone.
std::size_t ItemWriter::Dimensions(std::size_t i) {
  for (; Is(i, COM_OBJECT_TEXT_DIMENSION_OBJECT); ++i) {
    const auto& dimension = At<_COM_DIMENSIONOBJECT>(i);
    Ints(kDimensionHeaderRecord, {dimension.Identifier, dimension.OwnerID});
    Data(dimension.TextObj.Data);
    Add(kFontRecord, FontRecord(dimension.TextObj.Font));
    Text(dimension.TextObj.Text, dimension.TextObj.WorldSize);
  }
  Marker(kDimensionsEndMarker);
  return i;
}

// Ends at count segments or at the first shape that is not a segment, whichever comes first, so a
// count larger than the segments present does no harm.
std::size_t ItemWriter::Segments(std::size_t i, int32_t count) {
  for (int32_t written = 0; written < count && Is(i, COM_OBJECT_AREASEG_OBJECT); ++written) {
    const auto& segment = At<_COM_AREASEGMENTOBJECT>(i);
    Marker(kSegmentMarker);
    // A segment that is neither line nor arc gets no geometry record, but its markers, data,
    // dimensions and pen are still written.
    if (segment.Type == COM_AREALINEOBJECT) {
      HandheldLineSegment line;
      line.SetPoints(segment.StartPoint.x, segment.StartPoint.y);
      RecordWriter out(16);
      out.F64(0, line.GetPoints()->x);
      out.F64(8, line.GetPoints()->y);
      Add(kLineSegmentRecord, out.Take());
    } else if (segment.Type == COM_AREAARCOBJECT) {
      HandheldArcSegment arc;
      arc.SetPoints(segment.StartPoint.x, segment.StartPoint.y);
      arc.SetArc(segment.Angle, segment.Direction);
      // Two coordinates and the angle fill bytes 0 to 23 and the direction 24 to 27; the record is
      // 32 bytes long all the same.
      RecordWriter out(32);
      out.F64(0, arc.GetPoints()->x);
      out.F64(8, arc.GetPoints()->y);
      out.F64(16, arc.Angle());
      out.I32(24, arc.Direction());
      Add(kArcSegmentRecord, out.Take());
    }
    Marker(kSegmentDataMarker);
    Data(segment.Data);
    // The segment's own dimensions belong between its data and its pen. The index returned is
    // already that of the next segment, which is why the loop does not advance i itself.
    i = Dimensions(i + 1);
    Add(kPenRecord, PenRecord(segment.Pen));
  }
  return i;
}

// The index from Dimensions is dropped, because WriteAll visits the dimension shapes again and
// Object passes over them. The tail runs after the pen, so a box adds its brush and then its
// geometry.
template <typename Record, typename Tail>
void ItemWriter::WriteDrawn(int32_t kind, std::size_t i, Tail tail) {
  const auto& record = At<Record>(i);
  Ints(kObjectRecord, {kind});
  Data(record.Data);
  Dimensions(i + 1);
  Add(kPenRecord, PenRecord(record.Pen));
  tail(record);
}

void ItemWriter::Object(std::size_t i) {
  switch (shapes_[i].Type) {
    case COM_OBJECT_GLOBALDATA: {
      const auto& global = At<_COM_GLOBAL_DATA>(i);
      Ints(kObjectRecord, {14});
      Ints(kGlobalDataRecord,
           {global.NumberofPages, global.Reserved, static_cast<int32_t>(global.Flags)});
      return;
    }
    // Dimensions is not called here, so dimension shapes that follow a text are not written at
    // all.
    case COM_OBJECT_TEXT_OBJECT: {
      const auto& text = At<_COM_TEXTOBJECT>(i);
      Ints(kObjectRecord, {9});
      Data(text.Data);
      Add(kFontRecord, FontRecord(text.Font));
      Text(text.Text, text.WorldSize);
      return;
    }
    case COM_OBJECT_LINE_OBJECT:
      WriteDrawn<_COM_LINEOBJECT>(
          3, i, [&](const auto& line) { Add(kLineRecord, LineRecord(line.Line)); });
      return;
    case COM_OBJECT_ARC_OBJECT:
      WriteDrawn<_COM_ARCOBJECT>(4, i,
                                 [&](const auto& arc) { Add(kArcRecord, ArcRecord(arc.Arc)); });
      return;
    case COM_OBJECT_RECTANGLE_OBJECT:
      WriteDrawn<_COM_BOXOBJECT>(5, i, [&](const auto& box) {
        Add(kBrushRecord, BrushRecord(box.Brush));
        Add(kBoxRecord, BoxRecord(box.Box));
      });
      return;
    case COM_OBJECT_CIRCLE_OBJECT:
      WriteDrawn<_COM_CIRCLEOBJECT>(6, i, [&](const auto& circle) {
        Add(kBrushRecord, BrushRecord(circle.Brush));
        Add(kCircleRecord, CircleRecord(circle.Circle));
      });
      return;
    // Data, pen and brush go out twice: first as a plain object with no dimensions, then after the
    // definition marker, where the area's dimensions and its area record join them. The dimensions
    // must directly follow the area in the list, since the segments are looked for where they end.
    case COM_OBJECT_AREA_OBJECT: {
      const auto& area = At<_COM_AREAOBJECT>(i);
      Ints(kObjectRecord, {7});
      Data(area.Data);
      Marker(kDimensionsEndMarker);
      Add(kPenRecord, PenRecord(area.Pen));
      Add(kBrushRecord, BrushRecord(area.Brush));
      Marker(kAreaDefinitionMarker);
      Data(area.Data);
      const std::size_t afterDimensions = Dimensions(i + 1);
      Add(kPenRecord, PenRecord(area.Pen));
      Add(kBrushRecord, BrushRecord(area.Brush));
      Add(kAreaRecord, AreaRecord(area));
      // A count of 0 leaves out both segment markers, not just the segments. Segment shapes beyond
      // the count are dropped: a count of 1 followed by two segments writes one.
      if (area.ObjectNum > 0) {
        Marker(kSegmentsStartMarker);
        Segments(afterDimensions, area.ObjectNum);
        Marker(kSegmentsEndMarker);
      }
      return;
    }
    case COM_OBJECT_CLIENT_OTHER_OBJECT: {
      const auto& other = At<ClientOtherRecord>(i);
      Ints(kObjectRecord, {15});
      Ints(kClientHeaderRecord, {other.OtherType, static_cast<int32_t>(other.OtherSize)});
      // Null data makes an empty span, so the client data record is still added, with no bytes.
      const std::span<const uint8_t> data(other.Data, other.Data ? other.OtherSize : 0);
      Add(kClientDataRecord, std::vector<uint8_t>(data.begin(), data.end()));
      return;
    }
    default: return;  // dimensions and segments are written by their owners
  }
}

void ItemWriter::WriteAll() {
  for (std::size_t i = 0; i < shapes_.size(); ++i) Object(i);
}

}  // namespace

void ShapesToItems(const CursorList& shapes, CursorList& items) {
  std::vector<Shape> all;
  // Walking moves a list's cursor, so a copy is walked and the caller's list stays as it was. The
  // vector then lets the writer look ahead by index.
  CursorList walk(shapes);
  for (void* record = walk.First(); record; record = walk.Next())
    all.push_back({walk.CurrentNumber(), record});
  ItemWriter(std::move(all), items).WriteAll();
}

}  // namespace pvfiles
