// A page's engine entities written field by field into the sketch stream and read back into
// new entities of the current page.

#include "app/model/entity_stream.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "app/model/drawable_text.h"
#include "app/model/entity_tables.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_versions.h"
#include "database/kvdata.h"
#include "kernel/kvrecord.h"

namespace vorn {
namespace {

// A name that matches one of these codes takes a single byte in the stream; zero announces that a
// length byte and the name itself follow. The codes must stay distinct and non-zero, because
// readCodedName tells the two forms apart by this byte alone.
constexpr std::uint8_t kByLayer = 255;
constexpr std::uint8_t kByBlock = 254;
constexpr std::uint8_t kS1 = 253;
constexpr std::uint8_t kNamed = 0;
// The largest count a signed 16-bit field can hold. writeCount refuses more than this in a file
// without wide counts, and countVersionNeeded asks for the wide version from 32768 on, so the two
// must use the same limit.
constexpr std::int32_t kMaximumItems = 32767;
// Icon files of this version on keep a block's anchor code.
constexpr std::int32_t kIconAnchorVersion = 2;
// The z of the extrusion a record of an older version takes: that of a new drawing, the
// world's own plane.
constexpr double kPlainExtrusionZ = 1;
// The anchor code given to a block whose file keeps none; see anchorStored.
constexpr char kCentreAnchor = 5;
// The flag of a vertex of a polyline in space.
constexpr std::int32_t kSpaceVertex = 32;

struct CodedName {
  std::uint8_t code;
  const char* name;
};
// Both directions use this one table, so a pair added here is written and read alike. A program
// without the new pair would not know its code, so an existing pair must keep its number.
constexpr CodedName kCodedNames[] = {{kByLayer, "BYLAYER"}, {kByBlock, "BYBLOCK"}, {kS1, "S1"}};

using EntityHolder = std::unique_ptr<entity, decltype(&kv_purge_entity)>;

// The search for the terminator stops at the width, so a field filled to its last character is
// still read within its bounds. The view points into the record and lasts no longer than it.
std::string_view fieldView(const char* field, std::size_t width) {
  return {field, strnlen(field, width)};
}

// Copies the characters, for messages that must outlive the record's field.
std::string fieldText(const char* field, std::size_t width) {
  return std::string(fieldView(field, width));
}

// A length byte and the characters.
void writeShortName(vstream::Writer& writer, const char* field, std::size_t width) {
  // The length must fit one byte, so a wider field is cut at 255 characters. "WALL" in a
  // 32-character field takes five bytes: 4 and the four letters.
  const std::string_view name = fieldView(field, std::min<std::size_t>(width, 255));
  writer.writeUInt8(static_cast<std::uint8_t>(name.size()));
  writer.writeBytes({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
}

// At most width - 1 characters stay in the field; the rest are read past.
void readShortName(vstream::Reader& reader, char* field, std::size_t width) {
  // The length in the file may exceed the field, since it comes from the stream and not from the
  // record. With a width of 32, a length of 31 is read in place and ends at index 31, while a
  // length of 40 takes the buffer, keeps 31 characters and still moves the stream on by 40, so the
  // next field starts where it should.
  const std::uint8_t length = reader.readUInt8();
  // A name that fits is read into the field; a longer one through a buffer.
  if (length < width) {
    reader.readBytes({reinterpret_cast<std::uint8_t*>(field), length});
    field[length] = '\0';
    return;
  }
  // A buffer of 255 holds whatever one length byte can announce. This branch is reached only when
  // length is at least width, so the width - 1 characters copied below have all been read.
  std::uint8_t bytes[255];
  reader.readBytes({bytes, length});
  std::memcpy(field, bytes, width - 1);
  field[width - 1] = '\0';
}

// The field must be 32 characters wide, as no width is passed. The comparison is exact, so
// "BYLAYER" becomes the single byte 255, while "ByLayer" is written as 0, 7 and its letters and
// comes back in its own case.
void writeCodedName(vstream::Writer& writer, const char* field) {
  const std::string_view name = fieldView(field, 32);
  for (const CodedName& coded : kCodedNames)
    if (name == coded.name) return writer.writeUInt8(coded.code);
  writer.writeUInt8(kNamed);
  writeShortName(writer, field, 32);
}

// A code that is neither zero nor in the table leaves the field as it was. For an entity that is
// the value NewEntity copied from the default record.
void readCodedName(vstream::Reader& reader, char* field) {
  const std::uint8_t code = reader.readUInt8();
  if (code == kNamed) return readShortName(reader, field, 32);
  for (const CodedName& coded : kCodedNames)
    if (code == coded.code) std::strcpy(field, coded.name);
}

// A null text and an empty one are both written as a zero count. A text above 65535 characters
// throws before anything is written, since a shortened count would put the reader out of step with
// the bytes after it.
void writeCountedText(vstream::Writer& writer, const char* text) {
  const std::size_t length = text ? std::strlen(text) : 0;
  if (length > std::numeric_limits<std::uint16_t>::max()) throw ERangeError();
  writer.writeUInt16(static_cast<std::uint16_t>(length));
  writer.writeBytes({reinterpret_cast<const std::uint8_t*>(text), length});
}

// A zero count gives null, so an empty text comes back as a null pointer and users of the record
// must accept that. Otherwise the caller owns the array, which comes from the engine's allocator
// and must go back to it.
char* readCountedText(vstream::Reader& reader) {
  const std::uint16_t length = reader.readUInt16();
  if (length == 0) return nullptr;
  // Called directly: through a pointer of its declared type the call would reach
  // a routine whose parameter is another record type.
  auto purge = [](char* array) { kv_purge_char_array(array); };
  // The guard frees the array if reading its characters throws; release passes it on only once it
  // is filled and terminated.
  std::unique_ptr<char[], decltype(purge)> text(kv_create_char_array(length), purge);
  if (!text) throw Exception("Not enough memory for a text.");
  reader.readBytes({reinterpret_cast<std::uint8_t*>(text.get()), length});
  text[length] = '\0';
  return text.release();
}

// The geometry is tied to the record before any of its fields are read. When a later read throws,
// the holder in ReadEntity then purges the record and what hangs from it, and the cases of
// readGeometry need no clean-up of their own.
template <typename Record>
Record& makeGeometry(entity* record, Record* (*create)()) {
  Record* geometry = create();
  if (!geometry) throw Exception("Not enough memory for an entity.");
  kv_set_entity_geometry(record, record->entity_type, geometry);
  return *geometry;
}

// Two file types keep the anchor, each with version numbers of its own, so the version is tested
// only together with the type. When this is false ReadBlock reads no byte and uses kCentreAnchor.
bool anchorStored(const EntityStreamRules& rules) {
  return (rules.FileType == 1 && Holds(rules.FileVersion, FormatChange::BlockAnchors)) ||
         (rules.FileType == 4 && rules.FileVersion >= kIconAnchorVersion);
}

// Like the three tests after it, this holds for file type 1 only: a file of another type uses the
// older layout whatever its version number. Writer and reader ask the same function, which keeps
// their layouts equal.
bool wholeExtrusionStored(const EntityStreamRules& rules) {
  return rules.FileType == 1 && Holds(rules.FileVersion, FormatChange::WholeExtrusion);
}

bool textPlacementStored(const EntityStreamRules& rules) {
  return rules.FileType == 1 && Holds(rules.FileVersion, FormatChange::TextPlacement);
}

// Decides more than the z values: vertex flags, the array fields of an insert, an entity's
// elevation and whole entity types depend on it. A field put under this test in writeGeometry
// needs the same test at the same place in readGeometry.
bool wholeFiguresStored(const EntityStreamRules& rules) {
  return rules.FileType == 1 && Holds(rules.FileVersion, FormatChange::WholeFigures);
}

bool wideCounts(const EntityStreamRules& rules) {
  return rules.FileType == 1 && Holds(rules.FileVersion, FormatChange::WideCounts);
}

// Whether the type has a geometry form in every version (in the first, not counting the
// points that version 17 gives theirs), or only from the version of whole figures; every
// other entity is written without its geometry and read as type 0.
enum class GeometryForm { None, Always, WholeFigures };

// A type moved between these groups changes which bytes follow an entity's common fields, and
// geometryVersionNeeded relies on the same grouping to choose the version a file needs.
GeometryForm geometryForm(std::int32_t type) {
  switch (type) {
    case ENTITY_POINT:
    case ENTITY_LINE:
    case ENTITY_CIRCLE:
    case ENTITY_ARC:
    case ENTITY_TEXT:
    case ENTITY_POLYLINE:
    case ENTITY_VERTEX:
    case ENTITY_INSERT:
    case ENTITY_ELLIPSE: return GeometryForm::Always;
    case ENTITY_TRACE:
    case ENTITY_SOLID:
    case ENTITY_SHAPE:
    case ENTITY_ATTDEF:
    case ENTITY_ATTRIB:
    case ENTITY_3DFACE:
    case ENTITY_DIMENSION:
    case ENTITY_SPLINE: return GeometryForm::WholeFigures;
    default: return GeometryForm::None;
  }
}

// Both writeGeometry and readGeometry ask this first, so they agree on whether geometry bytes
// follow. A spline in an older file has none: its common fields are followed directly by the label
// link.
bool hasGeometryForm(std::int32_t type, const EntityStreamRules& rules) {
  const GeometryForm form = geometryForm(type);
  return form == GeometryForm::Always ||
         (form == GeometryForm::WholeFigures && wholeFiguresStored(rules));
}

// An item count: 16-bit, 32-bit from the version whose counts are wide.
void writeCount(vstream::Writer& writer, const EntityStreamRules& rules, std::size_t count) {
  // 40000 items take four bytes here; in the narrow form below they throw, as a cast to 16 bits
  // would store -25536.
  if (wideCounts(rules)) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      throw EIntOverflow();
    return writer.writeInt32(static_cast<std::int32_t>(count));
  }
  if (count > kMaximumItems) throw EIntOverflow();
  writer.writeInt16(static_cast<std::int16_t>(count));
}

// Needed ahead of its definition because the writers call each other in a ring: a list writes its
// items, an item its entity, and a polyline or insert its own list.
void writeNestedList(vstream::Writer& writer, const EntityStreamRules& rules, const list_hdr* list);

// The tally is optional; without one, no limit is applied. ReadEntity and ReadBlock call this
// before they allocate, so a record over the limit is refused before it is made.
void countRecord(const EntityStreamRules& rules) {
  if (rules.Tally) rules.Tally->Add();
}

// What a refused save names: an engine text by its words, any other entity by its layer.
std::string holderOf(const entity* record) {
  // A text entity whose words are null falls through to the general wording, so no string is built
  // from a null pointer. The phrase ends in "on layer" because the caller adds the layer's name
  // after it.
  const auto* text = record->entity_type == ENTITY_TEXT && record->geometry
                         ? static_cast<const text_ent*>(record->geometry)->text
                         : nullptr;
  return text ? "the text \"" + std::string(text) + "\" on layer" : "an entity on layer";
}

// An entity's figures, written once each of them is a finite number.
void writeFigures(vstream::Writer& writer, const entity* record,
                  std::initializer_list<double> figures) {
  // The whole group is checked before its first figure is written, so a refused group leaves none
  // of its figures in the stream, though earlier groups of the same entity are already there. The
  // message is put together only when a figure fails.
  for (double figure : figures)
    if (!std::isfinite(figure))
      RequireFiniteOnSaving({figure}, holderOf(record).c_str(),
                            fieldText(record->layer, sizeof record->layer));
  for (double figure : figures) writer.writeDouble(figure);
}

// Overload resolution does the sorting: a double takes this function, while an integer field takes
// the template below, which matches it without conversion and does nothing.
void refuseUnlessFinite(double figure) {
  if (!std::isfinite(figure)) RequireFiniteOnReading({figure});
}
template <typename Field>
void refuseUnlessFinite(Field) {}

// Fields of a record, read as readFields reads them; a figure that is not a finite number
// refuses the file.
template <typename... Fields>
std::tuple<Fields...> readFigures(vstream::Reader& reader) {
  // The fields are read as a group and then checked one by one, so the exception comes after the
  // stream has moved past them. Only doubles are checked; integers mixed into the list pass
  // through.
  std::tuple<Fields...> fields = reader.readFields<Fields...>();
  std::apply([](const auto&... field) { (refuseUnlessFinite(field), ...); }, fields);
  return fields;
}

// The fields of an attribute or its definition: as a TEXT record's, with its tag, its
// flags and field length, a definition's prompt, and every z.
template <typename Attribute>
void writeAttribute(vstream::Writer& writer, const entity* record, const Attribute& g) {
  // The order here is the file's layout and must match readAttribute line for line. Only a
  // definition writes a prompt, between the value and the tag, so the two record types differ in
  // layout at that point.
  writeFigures(writer, record, {g.insertpnt.x, g.insertpnt.y, g.insertpnt.z, g.height});
  writeCountedText(writer, g.value);
  if constexpr (std::is_same_v<Attribute, attdef_ent>) writeCountedText(writer, g.prompt);
  writeCountedText(writer, g.tag);
  for (std::int32_t value : {g.flags, g.field_length}) writer.writeInt32(value);
  writeFigures(writer, record, {g.rotangle, g.scalefactor, g.slantangle});
  writeShortName(writer, g.style, sizeof g.style);
  for (std::int32_t value : {g.direction, g.hjust, g.vjust}) writer.writeInt32(value);
  writeFigures(writer, record, {g.alignpnt.x, g.alignpnt.y, g.alignpnt.z});
}

template <typename Attribute>
void readAttribute(vstream::Reader& reader, Attribute& g) {
  // Tying to the record's own members fills them in the order of the template arguments. Each text
  // below goes straight into the geometry as it is read, so a failure further on leaves it owned
  // by the record.
  std::tie(g.insertpnt.x, g.insertpnt.y, g.insertpnt.z, g.height) =
      readFigures<double, double, double, double>(reader);
  g.value = readCountedText(reader);
  if constexpr (std::is_same_v<Attribute, attdef_ent>) g.prompt = readCountedText(reader);
  g.tag = readCountedText(reader);
  std::tie(g.flags, g.field_length) = reader.readFields<std::int32_t, std::int32_t>();
  std::tie(g.rotangle, g.scalefactor, g.slantangle) = readFigures<double, double, double>(reader);
  readShortName(reader, g.style, sizeof g.style);
  std::tie(g.direction, g.hjust, g.vjust) =
      reader.readFields<std::int32_t, std::int32_t, std::int32_t>();
  std::tie(g.alignpnt.x, g.alignpnt.y, g.alignpnt.z) = readFigures<double, double, double>(reader);
}

// A list of a spline's numbers or points: its count (int32), then each number, or each
// point's x, y and z.
void writeSplineList(vstream::Writer& writer, const entity* record, const list_hdr& list,
                     bool points) {
  // The values are gathered first because the count goes ahead of them. It comes from the list
  // itself and not from the spline's nknots, nctrl or nfit, so it agrees with the values that
  // follow even where those fields differ.
  std::vector<const void*> values;
  for (const list_item* item = list.head; item; item = item->next) values.push_back(item->data);
  writer.writeInt32(static_cast<std::int32_t>(values.size()));
  for (const void* value : values) {
    // The flag tells what item->data points to, and nothing here can check it: the weights list
    // must be passed with false and the control points with true, as writeSpline does.
    if (!points) {
      writeFigures(writer, record, {*static_cast<const double*>(value)});
      continue;
    }
    const auto& point = *static_cast<const pnt_3d*>(value);
    writeFigures(writer, record, {point.x, point.y, point.z});
  }
}

void readSplineList(vstream::Reader& reader, list_hdr& list, bool points) {
  // A negative count is refused, and zero leaves the list as the new record has it. Nothing is
  // reserved from the count; values are made one at a time as their bytes arrive.
  const std::int32_t count = reader.readInt32();
  if (count < 0) throw Exception("The file's drawing lists are damaged.");
  for (std::int32_t i = 0; i < count; ++i) {
    void* value = nullptr;
    if (points) {
      // The figures are read before the value is allocated, so a read that throws leaves no value
      // without an owner. Once made, the value goes directly into the list that belongs to the
      // spline.
      const auto [x, y, z] = readFigures<double, double, double>(reader);
      pnt_3d* point = kv_create_pnt_3d();
      if (point) *point = {x, y, z};
      value = point;
    } else {
      const auto [number] = readFigures<double>(reader);
      double* made = kv_create_rnumber();
      if (made) *made = number;
      value = made;
    }
    if (!value) throw Exception("Not enough memory for an entity.");
    ll_add_list_item(&list, LL_TAIL, value, points ? LL_PNT_3D : LL_RNUMBER);
  }
}

// The four corners of a SOLID, TRACE or 3DFACE, x, y and z each.
template <typename Corners>
void writeCorners(vstream::Writer& writer, const entity* record, const Corners& g) {
  // Twelve figures, corner by corner. The list of corners must stay in the same order as in
  // readCorners, since the file does not mark which corner is which.
  for (const pnt_3d* corner : {&g.corner1, &g.corner2, &g.corner3, &g.corner4})
    writeFigures(writer, record, {corner->x, corner->y, corner->z});
}

template <typename Corners>
void readCorners(vstream::Reader& reader, Corners& g) {
  for (pnt_3d* corner : {&g.corner1, &g.corner2, &g.corner3, &g.corner4})
    std::tie(corner->x, corner->y, corner->z) = readFigures<double, double, double>(reader);
}

void writeShape(vstream::Writer& writer, const entity* record, const shape_ent& g) {
  writeFigures(writer, record, {g.insertpnt.x, g.insertpnt.y, g.insertpnt.z, g.size});
  writeShortName(writer, g.name, sizeof g.name);
  writeFigures(writer, record, {g.rotangle, g.xscale, g.obangle});
}

void readShape(vstream::Reader& reader, shape_ent& g) {
  std::tie(g.insertpnt.x, g.insertpnt.y, g.insertpnt.z, g.size) =
      readFigures<double, double, double, double>(reader);
  readShortName(reader, g.name, sizeof g.name);
  std::tie(g.rotangle, g.xscale, g.obangle) = readFigures<double, double, double>(reader);
}

// A dimension's text, block and style, its seven points, its five measures and its type.
void writeDimension(vstream::Writer& writer, const entity* record, const dim_ent& g) {
  // The text is counted and may be null, while block and style are fixed fields. The points are
  // told apart only by their place in the loop below, which readDimension repeats in the same
  // order.
  writeCountedText(writer, g.text);
  writeShortName(writer, g.block, sizeof g.block);
  writeShortName(writer, g.dimstyle, sizeof g.dimstyle);
  for (const pnt_3d* point :
       {&g.defpnt, &g.textpnt, &g.clonepnt, &g.defpnt2, &g.defpnt3, &g.defpnt4, &g.defpnt5})
    writeFigures(writer, record, {point->x, point->y, point->z});
  writeFigures(writer, record, {g.leader_length, g.angle, g.hdir, g.oblique, g.textrot});
  writer.writeInt32(g.dimtype);
}

void readDimension(vstream::Reader& reader, dim_ent& g) {
  g.text = readCountedText(reader);
  readShortName(reader, g.block, sizeof g.block);
  readShortName(reader, g.dimstyle, sizeof g.dimstyle);
  for (pnt_3d* point :
       {&g.defpnt, &g.textpnt, &g.clonepnt, &g.defpnt2, &g.defpnt3, &g.defpnt4, &g.defpnt5})
    std::tie(point->x, point->y, point->z) = readFigures<double, double, double>(reader);
  std::tie(g.leader_length, g.angle, g.hdir, g.oblique, g.textrot) =
      readFigures<double, double, double, double, double>(reader);
  g.dimtype = reader.readInt32();
}

void writeSpline(vstream::Writer& writer, const entity* record, const spline_ent& g) {
  // The record's own nknots, nctrl and nfit are stored as they stand, whereas the lists at the end
  // each carry a separate count, which decides how many values are read.
  for (std::int32_t value : {g.flags, g.degree, g.nknots, g.nctrl, g.nfit})
    writer.writeInt32(value);
  writeFigures(writer, record,
               {g.knot_tol, g.ctrl_tol, g.fit_tol, g.start_tangent.x, g.start_tangent.y,
                g.start_tangent.z, g.end_tangent.x, g.end_tangent.y, g.end_tangent.z});
  writeSplineList(writer, record, g.knots, false);
  writeSplineList(writer, record, g.weights, false);
  writeSplineList(writer, record, g.ctrl, true);
  writeSplineList(writer, record, g.fit, true);
}

void readSpline(vstream::Reader& reader, spline_ent& g) {
  std::tie(g.flags, g.degree, g.nknots, g.nctrl, g.nfit) =
      reader.readFields<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>();
  std::tie(g.knot_tol, g.ctrl_tol, g.fit_tol, g.start_tangent.x, g.start_tangent.y,
           g.start_tangent.z, g.end_tangent.x, g.end_tangent.y, g.end_tangent.z) =
      readFigures<double, double, double, double, double, double, double, double, double>(reader);
  // Knots and weights are plain numbers, control and fit points have three figures. The calls must
  // keep the order and flags of writeSpline.
  readSplineList(reader, g.knots, false);
  readSplineList(reader, g.weights, false);
  readSplineList(reader, g.ctrl, true);
  readSplineList(reader, g.fit, true);
}

void writeGeometry(vstream::Writer& writer, const EntityStreamRules& rules, const entity* record) {
  if (!record->geometry || !hasGeometryForm(record->entity_type, rules)) return;
  auto doubles = [&](std::initializer_list<double> values) {
    writeFigures(writer, record, values);
  };
  // Fields of newer versions come after the older ones, or just ahead of a nested list, so what
  // older files hold keeps its order. A new field belongs there too, under a test of its version.
  const bool whole = wholeFiguresStored(rules);
  switch (record->entity_type) {
    case ENTITY_POINT: {
      const auto& g = *static_cast<const pnt_ent*>(record->geometry);
      doubles({g.pnt.x, g.pnt.y, g.pnt.z, g.angle});
      writer.writeInt32(g.symbol);
      break;
    }
    case ENTITY_LINE: {
      const auto& g = *static_cast<const line_ent*>(record->geometry);
      // The four plane coordinates come first and both z values after them: start x, start y, end
      // x, end y, start z, end z. The reader therefore takes the z of the start before that of the
      // end.
      doubles({g.start.x, g.start.y, g.end.x, g.end.y});
      if (whole) doubles({g.start.z, g.end.z});
      break;
    }
    case ENTITY_CIRCLE: {
      const auto& g = *static_cast<const circle_ent*>(record->geometry);
      doubles({g.centre.x, g.centre.y, g.radius});
      if (whole) doubles({g.centre.z});
      break;
    }
    case ENTITY_ARC: {
      const auto& g = *static_cast<const arc_ent*>(record->geometry);
      doubles({g.centre.x, g.centre.y, g.radius, g.start_angle, g.end_angle});
      if (whole) doubles({g.centre.z});
      break;
    }
    case ENTITY_TEXT: {
      const auto& g = *static_cast<const text_ent*>(record->geometry);
      doubles({g.insertpnt.x, g.insertpnt.y, g.height});
      writeCountedText(writer, g.text);
      doubles({g.rotangle, g.scalefactor, g.slantangle});
      writeShortName(writer, g.name, sizeof g.name);
      // Without text placement the record ends here, and the z values further down are left out
      // with it, so they are written only when both tests hold.
      if (!textPlacementStored(rules)) break;
      for (std::int32_t value : {g.direction, g.hjust, g.vjust}) writer.writeInt32(value);
      doubles({g.alignpnt.x, g.alignpnt.y});
      if (whole) doubles({g.insertpnt.z, g.alignpnt.z});
      break;
    }
    case ENTITY_POLYLINE: {
      const auto& g = *static_cast<const polyline_ent*>(record->geometry);
      // The stored flags have 16 bits; those of a vertex, by contrast, take 32.
      writer.writeInt16(static_cast<std::int16_t>(g.flags));
      doubles({g.start_width, g.end_width});
      if (whole) doubles({g.elevation.z});
      // The list comes last because its length varies. Its vertices are full entities with common
      // fields of their own, written without the filter that WrittenItems applies to a page's
      // list.
      writeNestedList(writer, rules, g.vertices);
      break;
    }
    case ENTITY_VERTEX: {
      const auto& g = *static_cast<const vertex_ent*>(record->geometry);
      doubles({g.pnt.x, g.pnt.y, g.pnt.z, g.start_width, g.end_width, g.bulge});
      // The reader needs these flags to decide whether the z written above is kept or dropped.
      if (whole) writer.writeInt32(g.flags);
      break;
    }
    case ENTITY_INSERT: {
      const auto& g = *static_cast<const insert_ent*>(record->geometry);
      writeShortName(writer, g.name, sizeof g.name);
      doubles({g.insertpnt.x, g.insertpnt.y, g.xscale, g.yscale, g.rotangle});
      // The fields of a repeated insert stand ahead of its attributes. An older file lacks them,
      // which is why geometryVersionNeeded compares each with its plain value: 1 for the z scale,
      // columns and rows, 0 for the others.
      if (whole) {
        doubles({g.insertpnt.z, g.zscale});
        for (std::int32_t value : {g.attribs_follow, g.columns, g.rows}) writer.writeInt32(value);
        doubles({g.column_spacing, g.row_spacing});
      }
      writeNestedList(writer, rules, g.attribs);
      break;
    }
    case ENTITY_ELLIPSE: {
      const auto& g = *static_cast<const ellipse_ent*>(record->geometry);
      // The centre's z is part of every version here, unlike that of a circle or arc; only the z
      // of the major axis depends on the version.
      doubles({g.centre.x, g.centre.y, g.centre.z, g.major_axis.x, g.major_axis.y, g.ratio,
               g.start_param, g.end_param});
      if (whole) doubles({g.major_axis.z});
      break;
    }
    case ENTITY_SPLINE:
      writeSpline(writer, record, *static_cast<const spline_ent*>(record->geometry));
      break;
    case ENTITY_ATTRIB:
      writeAttribute(writer, record, *static_cast<const attrib_ent*>(record->geometry));
      break;
    case ENTITY_ATTDEF:
      writeAttribute(writer, record, *static_cast<const attdef_ent*>(record->geometry));
      break;
    case ENTITY_TRACE:
      writeCorners(writer, record, *static_cast<const trace_ent*>(record->geometry));
      break;
    case ENTITY_SOLID:
      writeCorners(writer, record, *static_cast<const solid_ent*>(record->geometry));
      break;
    case ENTITY_3DFACE: {
      const auto& g = *static_cast<const face_3d_ent*>(record->geometry);
      writeCorners(writer, record, g);
      writer.writeInt32(g.edge_flags);
      break;
    }
    case ENTITY_SHAPE:
      writeShape(writer, record, *static_cast<const shape_ent*>(record->geometry));
      break;
    case ENTITY_DIMENSION:
      writeDimension(writer, record, *static_cast<const dim_ent*>(record->geometry));
      break;
  }
}

// The z of a point that the file's version keeps, else 0.
double readZ(vstream::Reader& reader, bool whole) {
  // When the version keeps no z, nothing is read and the stream stays where it is, so this may be
  // called for any point without a test around it.
  return whole ? std::get<0>(readFigures<double>(reader)) : 0;
}

void readGeometry(vstream::Reader& reader, const EntityStreamRules& rules, entity* record) {
  const bool whole = wholeFiguresStored(rules);
  // Such an entity has no geometry bytes. It becomes type 0, which writeItem stores as a bare type
  // and WrittenItems skips, so it does not reach a later file with its common fields.
  if (!hasGeometryForm(record->entity_type, rules)) {
    record->entity_type = 0;
    return;
  }
  switch (record->entity_type) {
    case ENTITY_POINT: {
      // Older point records end after the common fields; the list drops them.
      if (!Holds(rules.FileVersion, FormatChange::PointGeometry)) {
        record->entity_type = 0;
        break;
      }
      auto& g = makeGeometry(record, kv_create_pnt_ent);
      const auto [x, y, z, angle] = readFigures<double, double, double, double>(reader);
      g.pnt = {x, y, z};
      g.angle = angle;
      // The rules say whether the symbol takes four bytes or two. A wrong setting would shift
      // everything after it, as nothing in the stream marks the width.
      g.symbol = rules.LongPointNumbers ? reader.readInt32() : reader.readInt16();
      break;
    }
    case ENTITY_LINE: {
      auto& g = makeGeometry(record, kv_create_line_ent);
      const auto [startX, startY, endX, endY] = readFigures<double, double, double, double>(reader);
      // The order of these two statements matters, as each readZ moves the stream: the start's z
      // is stored first.
      g.start = {startX, startY, readZ(reader, whole)};
      g.end = {endX, endY, readZ(reader, whole)};
      break;
    }
    case ENTITY_CIRCLE: {
      auto& g = makeGeometry(record, kv_create_circle_ent);
      const auto [x, y, radius] = readFigures<double, double, double>(reader);
      g.centre = {x, y, readZ(reader, whole)};
      g.radius = radius;
      break;
    }
    case ENTITY_ARC: {
      auto& g = makeGeometry(record, kv_create_arc_ent);
      const auto [x, y, radius, startAngle, endAngle] =
          readFigures<double, double, double, double, double>(reader);
      g.centre = {x, y, readZ(reader, whole)};
      g.radius = radius, g.start_angle = startAngle, g.end_angle = endAngle;
      break;
    }
    case ENTITY_TEXT: {
      auto& g = makeGeometry(record, kv_create_text_ent);
      const auto [x, y, height] = readFigures<double, double, double>(reader);
      // The z is set to 0 for now, because an older text ends before its z values; a whole record
      // overwrites it below.
      g.insertpnt = {x, y, 0};
      g.height = height;
      g.text = readCountedText(reader);
      std::tie(g.rotangle, g.scalefactor, g.slantangle) =
          readFigures<double, double, double>(reader);
      readShortName(reader, g.name, sizeof g.name);
      // An older text leaves direction, hjust and vjust as kv_create_text_ent made them.
      if (!textPlacementStored(rules)) break;
      std::tie(g.direction, g.hjust, g.vjust) =
          reader.readFields<std::int32_t, std::int32_t, std::int32_t>();
      const auto [alignX, alignY] = readFigures<double, double>(reader);
      g.alignpnt = {alignX, alignY, 0};
      g.insertpnt.z = readZ(reader, whole);
      g.alignpnt.z = readZ(reader, whole);
      break;
    }
    case ENTITY_POLYLINE: {
      auto& g = makeGeometry(record, kv_create_polyline_ent);
      std::int16_t flags = 0;
      // The flags pass through a 16-bit variable because the file stores them in two bytes. As an
      // integer they skip the check that the two widths get.
      std::tie(flags, g.start_width, g.end_width) =
          readFigures<std::int16_t, double, double>(reader);
      // The vertices read are VERTEX entities, never a point array, whatever the flags say.
      g.flags = flags & ~POLYLINE_POINT_ARRAY;
      g.elevation.z = readZ(reader, whole);
      // When the stream says there is no list, the one the new geometry came with is returned
      // unchanged. Only items of type ENTITY_VERTEX are accepted.
      g.vertices = ReadEntityList(reader, rules, g.vertices, ListContent::Vertices);
      break;
    }
    case ENTITY_VERTEX: {
      auto& g = makeGeometry(record, kv_create_vertex_ent);
      const auto [x, y, height, startWidth, endWidth, bulge] =
          readFigures<double, double, double, double, double, double>(reader);
      g.start_width = startWidth, g.end_width = endWidth, g.bulge = bulge;
      // The flags must be read before the point is set, as they decide its z: with bit 32 set a
      // stored height of 7.5 is kept, without it the vertex gets 0. In an older file the flags
      // keep the value the new geometry was made with.
      if (whole) g.flags = reader.readInt32();
      // The stored height is read past, vertices lying in the plane, but for the vertex of
      // a polyline in space.
      g.pnt = {x, y, g.flags & kSpaceVertex ? height : 0};
      break;
    }
    case ENTITY_INSERT: {
      auto& g = makeGeometry(record, kv_create_insert_ent);
      readShortName(reader, g.name, sizeof g.name);
      const auto [x, y, xScale, yScale, rotation] =
          readFigures<double, double, double, double, double>(reader);
      g.insertpnt = {x, y, readZ(reader, whole)};
      g.xscale = xScale, g.yscale = yScale, g.rotangle = rotation;
      // An insert of an older file keeps the scale, counts and spacings of a newly created one.
      if (whole) {
        g.zscale = std::get<0>(readFigures<double>(reader));
        std::tie(g.attribs_follow, g.columns, g.rows) =
            reader.readFields<std::int32_t, std::int32_t, std::int32_t>();
        std::tie(g.column_spacing, g.row_spacing) = readFigures<double, double>(reader);
      }
      g.attribs = ReadEntityList(reader, rules, g.attribs, ListContent::Attributes);
      break;
    }
    case ENTITY_ELLIPSE: {
      auto& g = makeGeometry(record, kv_create_ellipse_ent);
      const auto [x, y, z, axisX, axisY, ratio, startParam, endParam] =
          readFigures<double, double, double, double, double, double, double, double>(reader);
      g.centre = {x, y, z};
      g.major_axis = {axisX, axisY, readZ(reader, whole)};
      g.ratio = ratio, g.start_param = startParam, g.end_param = endParam;
      break;
    }
    // In this and the following cases makeGeometry runs before the reader function, so the part
    // already read belongs to the record if the rest throws.
    case ENTITY_SPLINE: readSpline(reader, makeGeometry(record, kv_create_spline_ent)); break;
    case ENTITY_ATTRIB: readAttribute(reader, makeGeometry(record, kv_create_attrib_ent)); break;
    case ENTITY_ATTDEF: readAttribute(reader, makeGeometry(record, kv_create_attdef_ent)); break;
    case ENTITY_TRACE: readCorners(reader, makeGeometry(record, kv_create_trace_ent)); break;
    case ENTITY_SOLID: readCorners(reader, makeGeometry(record, kv_create_solid_ent)); break;
    case ENTITY_3DFACE: {
      auto& g = makeGeometry(record, kv_create_3dface_ent);
      readCorners(reader, g);
      g.edge_flags = reader.readInt32();
      break;
    }
    case ENTITY_SHAPE: readShape(reader, makeGeometry(record, kv_create_shape_ent)); break;
    case ENTITY_DIMENSION: readDimension(reader, makeGeometry(record, kv_create_dim_ent)); break;
  }
}

void writeItem(vstream::Writer& writer, const EntityStreamRules& rules, const list_item* item) {
  // The type stands in the list item and WriteEntity does not repeat it. An item of type 0 is
  // these two bytes and no more; readItems skips it after reading the type.
  writer.writeInt16(static_cast<std::int16_t>(item->datatype));
  if (item->datatype == 0) return;
  if (item->datatype == kBlockItem)
    WriteBlock(writer, rules, static_cast<const block_ent*>(item->data));
  else
    WriteEntity(writer, rules, static_cast<const entity*>(item->data));
}

// Every item.
void writeNestedList(vstream::Writer& writer, const EntityStreamRules& rules,
                     const list_hdr* list) {
  // The byte says that the list is missing: 1 for no list, 0 for one that follows. An empty list
  // is 0 with a count of zero, so it stays distinct from none.
  writer.writeUInt8(list ? 0 : 1);
  if (!list) return;
  std::size_t count = 0;
  // Items of type 0 are counted too, since the second loop writes them. Both walks must take the
  // same items, or the reader would stop too early or run into the next field.
  for ([[maybe_unused]] const list_item* item : ListItems(list)) ++count;
  writeCount(writer, rules, count);
  for (const list_item* item : ListItems(list)) writeItem(writer, rules, item);
}

// A list this stream made, with the entities and blocks in it.
void freeList(list_hdr* list) {
  while (list->head) {
    // The type is taken before the item is removed, because it decides which purge the data needs
    // and is gone with the item.
    const std::int32_t type = list->head->datatype;
    void* data = ll_delete_list_item(list, LL_HEAD, LL_HEAD);
    if (type == kBlockItem)
      kv_purge_block(static_cast<block_ent*>(data));
    else
      kv_purge_entity(static_cast<entity*>(data));
  }
  ll_purge_list(list);
}

void readItems(vstream::Reader& reader, const EntityStreamRules& rules, list_hdr* list,
               ListContent content);

// A vertex's label is a dimension label. Files before version 9 keep no kind of text
// and a damaged file may name any text, so a plain text that a vertex names becomes
// a label in its node.
TStListNode* asVertexLabel(TStListNode* node) {
  // A null node, as for a link that names no free text, is returned as it is, and so is one that
  // already holds a dimension label.
  auto* text = node ? static_cast<TWindowsText*>(node->Data) : nullptr;
  if (!text || dynamic_cast<TWindowsDimension*>(text)) return node;
  // The copy is complete before the old text is deleted, so an exception from Assign leaves the
  // node with its former text. The node itself stays, which keeps pointers to it valid; a pointer
  // to the replaced text object would not be.
  auto label = std::make_unique<TWindowsDimension>();
  label->Assign(*text);
  delete text;
  node->Data = label.release();
  return node;
}

}  // namespace

// Sets up both directions: position to node for reading, node to position for writing. The marks
// of texts already taken are cleared, so the list can be set again for another pass. A node that
// occurs twice keeps its first position.
void EntityStreamRules::SetTexts(std::vector<TStListNode*> texts) {
  texts_ = std::move(texts);
  taken_.assign(texts_.size(), false);
  positions_.clear();
  for (std::size_t i = 0; i < texts_.size(); ++i)
    positions_.emplace(texts_[i], static_cast<std::int32_t>(i));
}

// Gives -1 for a null or unknown text. WriteEntity adds one, so that case is stored as 0, the link
// that means no label.
std::int32_t EntityStreamRules::TextPosition(const TStListNode* text) const {
  const auto found = text ? positions_.find(text) : positions_.end();
  return found == positions_.end() ? -1 : found->second;
}

// The position may come from a damaged file, so both ends are checked; a negative one must be
// caught before it is used as an index.
TStListNode* EntityStreamRules::TextAt(std::int32_t position) const {
  return position >= 0 && position < static_cast<std::int32_t>(texts_.size()) ? texts_[position]
                                                                              : nullptr;
}

// A text can label one vertex only. The first link to position 3 gets the node, and a second link
// to it gets null, so two vertices never share a label that either might change or free.
TStListNode* EntityStreamRules::TakeText(std::int32_t position) const {
  TStListNode* text = TextAt(position);
  if (!text || taken_[static_cast<std::size_t>(position)]) return nullptr;
  taken_[static_cast<std::size_t>(position)] = true;
  return text;
}

// An entity's values come before its pointers: the geometry, the places, the extended
// data and the drawing lists, which a new record holds of its own or not at all.
static_assert(offsetof(entity, places) == offsetof(entity, geometry) + sizeof(void*) &&
              offsetof(entity, extdata) == offsetof(entity, places) + sizeof(void*) &&
              offsetof(entity, drawing_list) == offsetof(entity, extdata) + sizeof(void*) &&
              offsetof(entity, drawing_list) + sizeof(entity::drawing_list) == sizeof(entity));

entity* EntityStreamRules::NewEntity() const {
  // A new entity takes its values from the drawing's settings, so without a current drawing and
  // header there is none to give; ReadEntity turns the null into an exception.
  const data_area* drawing = CurrentDataArea();
  if (!drawing || !drawing->header) return nullptr;
  // Building a default entity for each record is avoided by keeping one copy, which serves as long
  // as both the drawing and its header are the same objects.
  if (!defaults_ || defaults_->drawing != drawing || defaults_->settings != drawing->header) {
    const EntityHolder made(kv_create_default_entity(drawing), &kv_purge_entity);
    if (!made) return nullptr;
    defaults_.emplace(drawing, drawing->header);
    // Only the bytes ahead of the geometry pointer are kept. The holder purges the entity it came
    // from, so a copied pointer would be left to freed memory.
    std::memcpy(&defaults_->record, made.get(), offsetof(entity, geometry));
  }
  // The new record keeps the pointers it was created with and takes only the plain values, so no
  // two entities share geometry or extended data.
  entity* record = kv_create_entity();
  if (record) std::memcpy(record, &defaults_->record, offsetof(entity, geometry));
  return record;
}

namespace {

// The filter for a page's own list: empty items and those on the icon layer stay out. Nested lists
// are not filtered by it.
bool isWritten(const list_item* item) {
  return item->datatype != 0 && item->data && !OnIconLayer(item);
}

// The version of its count, 0 for one that 16 bits hold.
std::int32_t countVersionNeeded(std::size_t count) {
  // 32767 items give 0, one more gives the version with wide counts.
  return count > kMaximumItems ? VersionOf(FormatChange::WideCounts) : 0;
}

// The version of the change when any of the figures is not what a file of an older version
// reads back in its place.
std::int32_t versionIfAny(FormatChange change, std::initializer_list<bool> kept) {
  // Zero stands for no demand, so callers can combine results with std::max.
  return std::ranges::any_of(kept, std::identity()) ? VersionOf(change) : 0;
}

// What the record's own fields use, without the lists it holds.
std::int32_t geometryVersionNeeded(const entity* record) {
  // Each case tests just the fields an older file leaves out, against the value its reader would
  // put there. A line whose start has a z of 2.5 needs the version of whole figures; one with both
  // z values 0 needs none. A field newly tied to a version in writeGeometry needs a test here.
  if (!record->geometry) return 0;
  constexpr FormatChange whole = FormatChange::WholeFigures;
  switch (record->entity_type) {
    case ENTITY_LINE: {
      const auto& g = *static_cast<const line_ent*>(record->geometry);
      return versionIfAny(whole, {g.start.z != 0, g.end.z != 0});
    }
    case ENTITY_CIRCLE:
      return versionIfAny(whole, {static_cast<const circle_ent*>(record->geometry)->centre.z != 0});
    case ENTITY_ARC:
      return versionIfAny(whole, {static_cast<const arc_ent*>(record->geometry)->centre.z != 0});
    case ENTITY_ELLIPSE:
      return versionIfAny(whole,
                          {static_cast<const ellipse_ent*>(record->geometry)->major_axis.z != 0});
    case ENTITY_TEXT: {
      const auto& g = *static_cast<const text_ent*>(record->geometry);
      // Placement and z belong to two different changes, so the later of the versions needed wins.
      return std::max(
          versionIfAny(FormatChange::TextPlacement, {g.direction != 0, g.hjust != 0, g.vjust != 0}),
          versionIfAny(whole, {g.insertpnt.z != 0, g.alignpnt.z != 0}));
    }
    case ENTITY_POLYLINE: {
      const auto& g = *static_cast<const polyline_ent*>(record->geometry);
      return versionIfAny(whole, {g.elevation.z != 0});
    }
    case ENTITY_VERTEX:
      return versionIfAny(whole, {static_cast<const vertex_ent*>(record->geometry)->flags != 0});
    case ENTITY_INSERT: {
      const auto& g = *static_cast<const insert_ent*>(record->geometry);
      return versionIfAny(whole,
                          {g.insertpnt.z != 0, g.zscale != 1, g.attribs_follow != 0, g.columns != 1,
                           g.rows != 1, g.column_spacing != 0, g.row_spacing != 0});
    }
    default:
      // An older file would bring these types back as type 0, so their presence alone asks for the
      // newer version, whatever their figures. A type without any form asks for nothing, as no
      // version keeps its geometry.
      return geometryForm(record->entity_type) == GeometryForm::WholeFigures ? VersionOf(whole) : 0;
  }
}

// The vertices or attributes the record holds.
const list_hdr* heldList(const entity* record) {
  // These are the two types whose geometry writes a nested list. A further type with a list must
  // be added here, or its records would be missing from the count and the version.
  if (!record->geometry) return nullptr;
  switch (record->entity_type) {
    case ENTITY_POLYLINE: return static_cast<const polyline_ent*>(record->geometry)->vertices;
    case ENTITY_INSERT: return static_cast<const insert_ent*>(record->geometry)->attribs;
    default: return nullptr;
  }
}

// Declared ahead because lists and blocks nest: nestedWritten asks for each item, and a block asks
// for its list again.
WrittenSummary itemWritten(const list_item* item);

// Every item of a nested list, as writeNestedList writes them.
WrittenSummary nestedWritten(const list_hdr* list) {
  WrittenSummary summary;
  std::size_t count = 0;
  for (const list_item* item : ListItems(list)) {
    summary += itemWritten(item);
    ++count;
  }
  // The count includes items of type 0, which add no record but do take a place in the written
  // count.
  summary.version = std::max(summary.version, countVersionNeeded(count));
  return summary;
}

WrittenSummary itemWritten(const list_item* item) {
  if (item->datatype == 0 || !item->data) return {};
  if (item->datatype != kBlockItem) return WrittenRecords(static_cast<const entity*>(item->data));
  const auto& block = *static_cast<const block_ent*>(item->data);
  // A block counts as one record on top of its contents: one that holds three lines gives four.
  // ReadBlock and ReadEntity tally the same way, so a total worked out before saving can be
  // compared with that of reading.
  WrittenSummary summary = nestedWritten(block.entities);
  summary.records += 1;
  if (block.alt_name[kBlockTransparencyByte] != 0)
    summary.version = std::max(summary.version, VersionOf(FormatChange::TextPlacement));
  return summary;
}

}  // namespace

// Records add up, while the version is the highest that any part needs.
WrittenSummary& WrittenSummary::operator+=(const WrittenSummary& other) {
  records += other.records;
  version = std::max(version, other.version);
  return *this;
}

std::vector<list_item*> WrittenItems(const list_hdr* list) {
  std::vector<list_item*> items;
  for (list_item* item : ListItems(list))
    if (isWritten(item)) items.push_back(item);
  return items;
}

// Gathers the items and their summary in one walk, so a caller can choose the version first and
// then pass these same items to WriteEntityItems. The list must not change in between, as the
// pointers lead into it.
WrittenList WrittenListOf(const list_hdr* list) {
  WrittenList written;
  for (list_item* item : ListItems(list)) {
    if (!isWritten(item)) continue;
    written.items.push_back(item);
    written.summary += itemWritten(item);
  }
  written.summary.version =
      std::max(written.summary.version, countVersionNeeded(written.items.size()));
  return written;
}

WrittenSummary WrittenRecords(const entity* record) {
  const pnt_3d& extrusion = record->coordsys;
  // A zero extrusion defines none: the record stands in the world's own plane, as one
  // read back with the plain z does.
  const bool zero = extrusion.x == 0 && extrusion.y == 0 && extrusion.z == 0;
  // The entity counts as one record and asks for the latest version among its extrusion, its
  // elevation and its geometry. Its vertices or attributes are added below: a polyline with four
  // vertices gives five records.
  WrittenSummary summary{
      1, std::max({versionIfAny(FormatChange::WholeExtrusion,
                                {extrusion.z != kPlainExtrusionZ && !zero}),
                   versionIfAny(FormatChange::WholeFigures, {record->elevation != 0}),
                   geometryVersionNeeded(record)})};
  if (const list_hdr* held = heldList(record)) summary += nestedWritten(held);
  return summary;
}

void WriteEntityItems(vstream::Writer& writer, const EntityStreamRules& rules,
                      const std::vector<list_item*>& items) {
  // The layout is that of writeNestedList, so ReadEntityList reads both. The items must have
  // passed the filter already; they are written as given.
  writer.writeUInt8(0);
  writeCount(writer, rules, items.size());
  for (const list_item* item : items) writeItem(writer, rules, item);
}

void WriteEntityList(vstream::Writer& writer, const EntityStreamRules& rules,
                     const list_hdr* list) {
  if (!list) return writer.writeUInt8(1);
  WriteEntityItems(writer, rules, WrittenItems(list));
}

list_hdr* ReadEntityList(vstream::Reader& reader, const EntityStreamRules& rules, list_hdr* list,
                         ListContent content) {
  // A non-zero byte means no list was stored. The caller gets back what it passed in, which may be
  // null.
  if (reader.readUInt8() != 0) return list;
  // Ownership on failure depends on this: a list created here is freed with its items before the
  // exception goes on, while a list passed in stays with its owner, together with what was read so
  // far.
  const bool made = !list;
  if (made) list = ll_create_list();
  if (!list) throw Exception("Not enough memory for a list.");
  try {
    readItems(reader, rules, list, content);
  } catch (...) {
    if (made) freeList(list);
    throw;
  }
  return list;
}

namespace {

bool takes(ListContent content, std::int16_t type) {
  switch (content) {
    case ListContent::Blocks: return type == kBlockItem;
    case ListContent::Vertices: return type == ENTITY_VERTEX;
    case ListContent::Attributes: return type == ENTITY_ATTRIB || type == ENTITY_ATTDEF;
    case ListContent::Entities: break;
  }
  // A page's list takes any type but a block, a loose vertex or attribute included.
  return type != kBlockItem;
}

// The engine frees and walks each list by what it holds and each item by its type,
// and the program takes every item of a vertex list for a VERTEX, so a damaged file
// must neither put an item in a list that does not take it nor give an entity an item
// type other than its own. Vertices and attributes hold no lists: the deepest list a
// file can open is the vertex list of a polyline in a block, however deep it nests.
void readItems(vstream::Reader& reader, const EntityStreamRules& rules, list_hdr* list,
               ListContent content) {
  const std::int32_t count = ReadItemCount(reader, rules);
  // The announced count is checked before the first item is made, so a count that cannot fit under
  // the limit is refused at once. It adds nothing to the tally; each record adds itself when it is
  // read.
  if (rules.Tally) rules.Tally->Expect(count);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int16_t type = reader.readInt16();
    if (type == 0) continue;
    if (!takes(content, type)) throw Exception("The file's drawing lists are damaged.");
    if (type == kBlockItem) {
      block_ent* block = ReadBlock(reader, rules);
      // Handles are not in the stream, so each block and entity gets the next free one of the
      // current drawing as it joins the list.
      block->handle = kv_get_next_handle(CurrentDataArea());
      ll_add_list_item(list, LL_TAIL, block, type);
      continue;
    }
    EntityHolder record(ReadEntity(reader, rules, type), &kv_purge_entity);
    // An old point has been read in full, which moves the stream past it, and is then purged by
    // its holder. It takes no handle and no place in the list.
    if (type == ENTITY_POINT && !Holds(rules.FileVersion, FormatChange::PointGeometry)) continue;
    record->handle = kv_get_next_handle(CurrentDataArea());
    // Taken from the record because reading may have changed its type to 0, and the item must
    // carry the same type as its entity. It needs a statement of its own: inside the call, release
    // might run before the type is read.
    const std::int32_t readType = record->entity_type;
    ll_add_list_item(list, LL_TAIL, record.release(), readType);
  }
}

}  // namespace

std::int32_t ReadItemCount(vstream::Reader& reader, const EntityStreamRules& rules) {
  // A negative count comes back as it is; the loop in readItems then makes no pass.
  return wideCounts(rules) ? reader.readInt32() : reader.readInt16();
}

// Throws ERefusedFile, the type RecordTally also uses for a file it will not read, while the
// saving counterpart throws a plain Exception.
void RequireFiniteOnReading(std::initializer_list<double> figures) {
  for (double figure : figures)
    if (!std::isfinite(figure)) throw ERefusedFile("The file holds a figure that is not a number.");
}

void RequireFiniteOnSaving(std::initializer_list<double> figures, const char* holder,
                           const std::string& name) {
  // The holder is a phrase and the name is quoted after it, as in: an entity on layer "WALL" holds
  // a figure that is not a number. An empty name drops the quotes as well.
  for (double figure : figures)
    if (!std::isfinite(figure))
      throw Exception("The sketch cannot be saved: " + std::string(holder) +
                      (name.empty() ? "" : " \"" + name + "\"") +
                      " holds a figure that is not a number, which a sketch file cannot hold.");
}

void RecordTally::Add(std::int64_t records) {
  // Exactly kMaximumRecords is still allowed. The sum is stored before the test, so after a
  // refusal the tally stays above the limit.
  records_ += records;
  if (records_ > kMaximumRecords) refuse(records_);
}

void RecordTally::Expect(std::int64_t records) const {
  // With ten records left, an announced count of eleven is refused as one too many. The tally
  // itself is not changed, so the same records are not counted twice.
  if (records_ + records > kMaximumRecords) refuse(records_ + records);
}

void RecordTally::refuse(std::int64_t records) const {
  const std::string limit =
      "A sketch holds at most " + std::to_string(kMaximumRecords) + " engine records";
  // The argument is the total and not the surplus. When reading, the message says "at least",
  // because the rest of the file has not been seen.
  const std::string over = std::to_string(records - kMaximumRecords);
  if (!reading_) throw Exception(limit + "; this one holds " + over + " more.");
  throw ERefusedFile(limit + "; the file would make at least " + over + " more.");
}

void WriteEntity(vstream::Writer& writer, const EntityStreamRules& rules, const entity* record) {
  // Only the x and y bounds are stored; elements 2 and 5 are left out and ReadEntity sets them to
  // 0.
  writeFigures(
      writer, record,
      {record->bdry[0], record->bdry[1], record->bdry[3], record->bdry[4], record->thickness});
  // The file has 16 bits for the colour. Without the check 70000 would be stored as 4464, a
  // different colour, and nobody would be told.
  if (record->color < std::numeric_limits<std::int16_t>::min() ||
      record->color > std::numeric_limits<std::int16_t>::max())
    throw ERangeError();
  writer.writeInt16(static_cast<std::int16_t>(record->color));
  writeFigures(writer, record, {record->coordsys.x, record->coordsys.y});
  if (wholeExtrusionStored(rules)) writeFigures(writer, record, {record->coordsys.z});
  if (wholeFiguresStored(rules)) writeFigures(writer, record, {record->elevation});
  writeCodedName(writer, record->layer);
  writeCodedName(writer, record->line_style);
  writeGeometry(writer, rules, record);
  // The link is the label's position plus one: position 4 is written as 5, and 0 means no label.
  // It is written for every entity, as the reader takes it for every one.
  writer.writeInt16(static_cast<std::int16_t>(rules.TextPosition(VertexLabelNode(record)) + 1));
}

entity* ReadEntity(vstream::Reader& reader, const EntityStreamRules& rules, std::int32_t type) {
  countRecord(rules);
  // The holder purges the record if anything below throws. New records start from the drawing's
  // defaults, which stay in place for fields the file's version does not keep.
  EntityHolder record(rules.NewEntity(), &kv_purge_entity);
  if (!record) throw Exception("Not enough memory for an entity.");
  // Items of a list pass in the type already read with the item; a caller passing kTypeFromStream
  // has it read here, as four bytes instead of two.
  record->entity_type = type == kTypeFromStream ? reader.readInt32() : type;
  const auto [minX, minY, maxX, maxY, thickness, color, systemX, systemY] =
      readFigures<double, double, double, double, double, std::int16_t, double, double>(reader);
  record->bdry[0] = minX;
  record->bdry[1] = minY;
  record->bdry[2] = 0;
  record->bdry[3] = maxX;
  record->bdry[4] = maxY;
  record->bdry[5] = 0;
  record->thickness = thickness;
  record->color = color;
  record->coordsys.x = systemX;
  record->coordsys.y = systemY;
  // An older file leaves the z that NewEntity copied from the defaults.
  if (wholeExtrusionStored(rules)) record->coordsys.z = std::get<0>(readFigures<double>(reader));
  if (wholeFiguresStored(rules)) record->elevation = std::get<0>(readFigures<double>(reader));
  readCodedName(reader, record->layer);
  readCodedName(reader, record->line_style);
  readGeometry(reader, rules, record.get());
  // Read whatever the type, to keep the stream in step. From the version of ZeroBasedLinks on, a
  // link of 5 means position 4; before it, 5 is the position itself. In both, 0 means no label.
  // TakeText gives null for a position out of range or already used.
  const std::int16_t link = reader.readInt16();
  // Only vertices carry side labels: a link on any other entity is read past.
  if (link != 0 && record->entity_type == ENTITY_VERTEX)
    SetVertexLabelNode(
        record.get(),
        asVertexLabel(rules.TakeText(
            Holds(rules.FileVersion, FormatChange::ZeroBasedLinks) ? link - 1 : link)));
  return record.release();
}

void WriteBlock(vstream::Writer& writer, const EntityStreamRules& rules, const block_ent* block) {
  writeShortName(writer, block->name, sizeof block->name);
  // The anchor and the transparency are kept in two bytes of the block's alt_name and not in
  // fields of their own, so code that fills alt_name as a text would overwrite them.
  writer.writeChar(block->alt_name[kBlockAnchorByte]);
  if (textPlacementStored(rules)) writer.writeChar(block->alt_name[kBlockTransparencyByte]);
  writeCodedName(writer, block->layer);
  // Checked before either coordinate is written. The message names the block and not a layer, and
  // the base point's z is not stored.
  RequireFiniteOnSaving({block->basepnt.x, block->basepnt.y}, "the block",
                        fieldText(block->name, sizeof block->name));
  writer.writeDouble(block->basepnt.x);
  writer.writeDouble(block->basepnt.y);
  writeNestedList(writer, rules, block->entities);
}

block_ent* ReadBlock(vstream::Reader& reader, const EntityStreamRules& rules) {
  countRecord(rules);
  std::unique_ptr<block_ent, decltype(&kv_purge_block)> block(kv_create_block_ent(),
                                                              &kv_purge_block);
  if (!block) throw Exception("Not enough memory for a block.");
  readShortName(reader, block->name, sizeof block->name);
  // Each block read whose name starts with the fill prefix moves the drawing's fill_seq on by one.
  // Without a current drawing there is no sequence to move.
  if (std::strncmp(block->name, kFillBlockPrefix, std::strlen(kFillBlockPrefix)) == 0 &&
      CurrentDataArea() && CurrentDataArea()->header)
    ++CurrentDataArea()->header->fill_seq;
  // The byte is read only where the version has one; taking it from an older file would swallow
  // the first byte of the layer's name.
  block->alt_name[kBlockAnchorByte] = anchorStored(rules) ? reader.readChar() : kCentreAnchor;
  if (textPlacementStored(rules)) block->alt_name[kBlockTransparencyByte] = reader.readChar();
  readCodedName(reader, block->layer);
  const auto [baseX, baseY] = readFigures<double, double>(reader);
  block->basepnt = {baseX, baseY, 0};
  // A block's entities label no side of the page: the engine frees them with the block,
  // unseen by the page's texts.
  EntityStreamRules unlinked(rules.FileType, rules.FileVersion, rules.LongPointNumbers);
  // The tally is shared, so records inside blocks count towards the same limit as those of the
  // page. The texts are not, so every label link in a block finds nothing and takes no text from
  // the page.
  unlinked.Tally = rules.Tally;
  // The kind Entities refuses a block inside the block, which bounds how deep reading can nest.
  block->entities = ReadEntityList(reader, unlinked, block->entities, ListContent::Entities);
  return block.release();
}

void WriteLayerTable(vstream::Writer& writer, const data_area* area) {
  // The table has no count: an end mark closes it, and the reader goes on until it meets that
  // mark. KeptLayers decides which layers are written.
  writer.writeListBegin();
  for (const layer_tbl* layer : KeptLayers(area)) {
    writeShortName(writer, layer->name, sizeof layer->name);
    writer.writeInt32(layer->flags);
    writer.writeInt32(layer->color);
    writeShortName(writer, layer->linetype, sizeof layer->linetype);
  }
  writer.writeListEnd();
}

std::vector<layer_tbl> ReadLayerTable(vstream::Reader& reader) {
  std::vector<layer_tbl> layers;
  reader.readListBegin();
  while (!reader.endOfList()) {
    // The new entry starts value-initialised, and only the four stored fields are filled in. The
    // reference holds until the next emplace_back, which may move the entries, so it must not be
    // kept past this pass.
    layer_tbl& layer = layers.emplace_back();
    readShortName(reader, layer.name, sizeof layer.name);
    layer.flags = reader.readInt32();
    layer.color = reader.readInt32();
    readShortName(reader, layer.linetype, sizeof layer.linetype);
  }
  reader.readListEnd();
  return layers;
}

}  // namespace vorn
