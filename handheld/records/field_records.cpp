/*
 * Translates between the packed exchange records and the handheld's byte records. A Put or Record
 * function writes fields at fixed offsets through a RecordWriter, and its Get or Read partner
 * takes them from the same offsets through a RecordReader, so an offset has to change on both
 * sides at once. Colours, points, lines, fonts, pens and brushes have helpers that take a base
 * offset, which lets larger records embed them. Gaps between fields belong to the byte layout and
 * do not exist in the packed structs.
 */
#include "handheld/records/field_records.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

namespace pvfiles {

namespace {

// Text fields of the packed exchange records, read and written through their bytes
// (their units are not aligned in memory).
template <typename Record>
std::u16string WideFieldOf(const Record& record, std::size_t offset) {
  // Ends at the first NUL or after 32 units, so a field filled to the end is read whole and not
  // overrun.
  std::u16string text;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record) + offset;
  for (std::size_t i = 0; i < 32; ++i) {
    uint16_t unit;
    std::memcpy(&unit, bytes + 2 * i, 2);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

// Up to 31 characters and a NUL; the rest of the 32-unit field is zeroed.
template <typename Record>
void SetWideField(Record& record, std::size_t offset, const std::u16string& text) {
  auto* bytes = reinterpret_cast<unsigned char*>(&record) + offset;
  // Clears all 32 units of two bytes first. This supplies the NUL and removes what an earlier,
  // longer text left behind.
  std::memset(bytes, 0, 64);
  for (std::size_t i = 0; i < text.size() && i < 31; ++i) {
    const uint16_t unit = text[i];
    std::memcpy(bytes + 2 * i, &unit, 2);
  }
}

constexpr std::size_t kWideField = 32;

void PutColor(RecordWriter& out, std::size_t at, const _COM_OUTPUT_COLOR& color) {
  out.U8(at, color.byRed);
  out.U8(at + 1, color.byGreen);
  out.U8(at + 2, color.byBlue);
}

_COM_OUTPUT_COLOR GetColor(const RecordReader& in, std::size_t at) {
  return {in.U8(at), in.U8(at + 1), in.U8(at + 2)};
}

// Reduces an int32 truth value to one byte. A plain cast would turn 256 into 0 and lose the flag;
// here it becomes 1.
uint8_t Flag(int32_t value) { return value != 0 ? 1 : 0; }

void PutPoint(RecordWriter& out, std::size_t at, const _COM_dPOINT2D& p) {
  out.F64(at, p.x);
  out.F64(at + 8, p.y);
}

_COM_dPOINT2D GetPoint(const RecordReader& in, std::size_t at) {
  return {in.F64(at), in.F64(at + 8)};
}

// A line takes 32 bytes: two points of 16, each with x before y.
void PutLine(RecordWriter& out, std::size_t at, const _COM_dLINE2D& line) {
  PutPoint(out, at, line.First);
  PutPoint(out, at + 16, line.Second);
}

_COM_dLINE2D GetLine(const RecordReader& in, std::size_t at) {
  return {GetPoint(in, at), GetPoint(in, at + 16)};
}

}  // namespace

// Numbers fill bytes 0 to 15, seven single bytes 16 to 22, the name 24 to 87 and the colour 88 to
// 90. Byte 23 is skipped. AreaDefinitionFromCom places its fonts 92 bytes apart, so a longer
// layout would run into the next field.
void PutFont(RecordWriter& out, std::size_t at, const _COM_OUTPUT_FONT& font) {
  out.I32(at, font.Height);
  out.I32(at + 4, font.Width);
  out.I32(at + 8, font.Angle);
  out.I32(at + 12, font.Boldness);
  out.U8(at + 16, Flag(font.Italics));
  out.U8(at + 17, Flag(font.Underlined));
  out.U8(at + 18, Flag(font.StrikedOut));
  out.U8(at + 19, font.Charset);
  out.U8(at + 20, font.OutPrecision);
  out.U8(at + 21, font.Quality);
  out.U8(at + 22, font.PitchAndFamily);
  out.Wide(at + 24, WideFieldOf(font, offsetof(_COM_OUTPUT_FONT, FaceName)), kWideField);
  PutColor(out, at + 88, font.Color);
}

_COM_OUTPUT_FONT GetFont(const RecordReader& in, std::size_t at) {
  _COM_OUTPUT_FONT font{};
  font.Height = in.I32(at);
  font.Width = in.I32(at + 4);
  font.Angle = in.I32(at + 8);
  font.Boldness = in.I32(at + 12);
  // PutFont stored 0 or 1, so an Italics of 5 comes back as 1; the same goes for the next two.
  font.Italics = in.U8(at + 16);
  font.Underlined = in.U8(at + 17);
  font.StrikedOut = in.U8(at + 18);
  font.Charset = in.U8(at + 19);
  font.OutPrecision = in.U8(at + 20);
  font.Quality = in.U8(at + 21);
  font.PitchAndFamily = in.U8(at + 22);
  SetWideField(font, offsetof(_COM_OUTPUT_FONT, FaceName), in.Wide(at + 24, kWideField));
  font.Color = GetColor(in, at + 88);
  return font;
}

// The colour takes three bytes and byte 3 is skipped to put Width at 4. A pen ends at byte 12, a
// brush at byte 8.
void PutPen(RecordWriter& out, std::size_t at, const _COM_OUTPUT_LINE& pen) {
  PutColor(out, at, pen.Color);
  out.I32(at + 4, pen.Width);
  out.I32(at + 8, pen.Style);
}

_COM_OUTPUT_LINE GetPen(const RecordReader& in, std::size_t at) {
  return {GetColor(in, at), in.I32(at + 4), in.I32(at + 8)};
}

void PutBrush(RecordWriter& out, std::size_t at, const _COM_OUTPUT_FILL& brush) {
  PutColor(out, at, brush.Color);
  out.I32(at + 4, brush.Style);
}

_COM_OUTPUT_FILL GetBrush(const RecordReader& in, std::size_t at) {
  return {GetColor(in, at), in.I32(at + 4)};
}

// Same bytes as a font embedded in a larger record, but starting at offset 0. PenRecord and
// BrushRecord do the same for their types.
std::vector<uint8_t> FontRecord(const _COM_OUTPUT_FONT& font) {
  RecordWriter out(kFontRecordSize);
  PutFont(out, 0, font);
  return out.Take();
}

std::vector<uint8_t> PenRecord(const _COM_OUTPUT_LINE& pen) {
  RecordWriter out(kPenRecordSize);
  PutPen(out, 0, pen);
  return out.Take();
}

std::vector<uint8_t> BrushRecord(const _COM_OUTPUT_FILL& brush) {
  RecordWriter out(kBrushRecordSize);
  PutBrush(out, 0, brush);
  return out.Take();
}

// Builds two records that belong together: the placement, with world size, reference point, length
// and text size, and the characters. ReadTextRecords expects the second right after the first.
TextRecords MakeTextRecords(const PlacedWideString& text, const _COM_dLINE2D& worldSize) {
  // The text size is three bytes a character and must stay a positive int32.
  constexpr int32_t kLongest = std::numeric_limits<int32_t>::max() / 3;
  // The limit is 715827882 characters, and three times that is 2147483646, just within int32. A
  // longer text is cut.
  const int32_t length = std::min(text.Length(), kLongest);
  const int32_t textSize = 3 * length;

  RecordWriter placement(kTextPlacementRecordSize);
  PutLine(placement, 0, worldSize);
  PutPoint(placement, 32, text.GetPlacement());
  placement.I32(48, length);
  placement.I32(52, textSize);

  // Five characters give a record of 15 bytes, of which their UTF-16 units take 10.
  RecordWriter record(static_cast<std::size_t>(textSize));
  // A string without characters may have no buffer, so Text() is used only when there is a length.
  if (length > 0)
    record.Wide(0, std::u16string_view(text.Text(), length), static_cast<std::size_t>(length) + 1);
  return {placement.Take(), record.Take()};
}

// Takes the placement and whatever record follows it; nextType is null when nothing follows. The
// world size is not read here, WorldSizeOf gets it from the same placement bytes.
void ReadTextRecords(std::span<const uint8_t> placement, const int32_t* nextType,
                     std::span<const uint8_t> next, PlacedWideString& text) {
  const RecordReader in(placement);
  // Clears the old text first, so an early return leaves the new placement with no characters.
  text.AssignText(nullptr);
  text.SetPlacement(GetPoint(in, 32));
  // Byte 52 holds the text size from MakeTextRecords. When it is zero, a text record that follows
  // is not taken as this one's.
  if (!nextType || *nextType != kTextRecord || in.I32(52) == 0) return;
  std::u16string characters;
  const RecordReader chars(next);
  // Joins two bytes with the low one first, so 41 00 is 'A'. The NUL ends the text, as the record
  // is longer than its characters, and an odd last byte is ignored.
  for (std::size_t at = 0; at + 1 < next.size(); at += 2) {
    const char16_t c = static_cast<char16_t>(chars.U8(at) | (chars.U8(at + 1) << 8));
    if (c == 0) break;
    characters.push_back(c);
  }
  text.AssignText(characters.c_str());
}

_COM_dLINE2D WorldSizeOf(std::span<const uint8_t> placement) {
  return GetLine(RecordReader(placement), 0);
}

// Lays out three names of 64 bytes, then numbers from 192, flags of one byte from 224, fonts at
// 240 and 332, the pen at 424 and the brush at 436. AreaDefinitionToCom reads the same offsets.
HandheldAreaDefinition AreaDefinitionFromCom(const _COM_AREADEFINITION& definition) {
  RecordWriter out(kAreaDefinitionSize);
  out.Wide(0, WideFieldOf(definition, offsetof(_COM_AREADEFINITION, AreaType)), kWideField);
  out.Wide(64, WideFieldOf(definition, offsetof(_COM_AREADEFINITION, AreaName)), kWideField);
  out.Wide(128, WideFieldOf(definition, offsetof(_COM_AREADEFINITION, AreaDescription)),
           kWideField);
  out.I32(192, definition.Floor);
  out.I32(196, definition.DimensionType);
  out.F64(200, definition.WallWidth);
  out.F64(208, definition.WallHeight);
  out.F64(216, definition.Multiplier);
  out.U8(224, Flag(definition.Positive));
  out.U8(225, Flag(definition.AutoSubtract));
  out.U8(226, Flag(definition.PostName));
  out.U8(227, Flag(definition.PostSize));
  out.U8(228, Flag(definition.Hidden));
  out.U8(236, Flag(definition.UseGlobals));
  PutFont(out, 240, definition.Dimensions);
  PutFont(out, 332, definition.Size);
  PutPen(out, 424, definition.LineStyle);
  PutBrush(out, 436, definition.FillStyle);
  HandheldAreaDefinition bytes{};
  const std::vector<uint8_t> built = out.Take();
  // The copy has no bound of its own, so the array must be at least kAreaDefinitionSize bytes
  // long.
  std::copy(built.begin(), built.end(), bytes.begin());
  return bytes;
}

_COM_AREADEFINITION AreaDefinitionToCom(const HandheldAreaDefinition& bytes) {
  const RecordReader in(bytes);
  _COM_AREADEFINITION definition{};
  SetWideField(definition, offsetof(_COM_AREADEFINITION, AreaType), in.Wide(0, kWideField));
  SetWideField(definition, offsetof(_COM_AREADEFINITION, AreaName), in.Wide(64, kWideField));
  SetWideField(definition, offsetof(_COM_AREADEFINITION, AreaDescription),
               in.Wide(128, kWideField));
  definition.Floor = in.I32(192);
  definition.DimensionType = in.I32(196);
  definition.WallWidth = in.F64(200);
  definition.WallHeight = in.F64(208);
  definition.Multiplier = in.F64(216);
  definition.Positive = in.U8(224);
  definition.AutoSubtract = in.U8(225);
  definition.PostName = in.U8(226);
  definition.PostSize = in.U8(227);
  definition.Hidden = in.U8(228);
  definition.UseGlobals = in.U8(236);
  definition.Dimensions = GetFont(in, 240);
  definition.Size = GetFont(in, 332);
  definition.LineStyle = GetPen(in, 424);
  definition.FillStyle = GetBrush(in, 436);
  return definition;
}

// Stores what belongs to the area alone. Data, Pen, Brush and TextNum are left out, so a caller
// that needs them has to store them separately.
std::vector<uint8_t> AreaRecord(const _COM_AREAOBJECT& area) {
  RecordWriter out(kAreaRecordSize);
  out.U8(0, Flag(area.Closed));
  out.U32(4, area.Flags);
  PutPoint(out, 8, area.EndPoint);
  out.I32(24, area.ObjectNum);
  out.Bytes(kAreaDefinitionOffset, AreaDefinitionFromCom(area.Defined));
  return out.Take();
}

// Sets just the fields that AreaRecord wrote; the others in area keep the values the caller gave
// them.
void ReadAreaRecord(std::span<const uint8_t> record, _COM_AREAOBJECT& area) {
  const RecordReader in(record);
  area.Closed = in.U8(0);
  area.Flags = in.U32(4);
  area.EndPoint = GetPoint(in, 8);
  area.ObjectNum = in.I32(24);
  HandheldAreaDefinition definition{};
  // Shifts the origin, so index 0 of part is the first byte of the definition.
  const RecordReader part = in.From(kAreaDefinitionOffset);
  for (std::size_t i = 0; i < definition.size(); ++i) definition[i] = part.U8(i);
  area.Defined = AreaDefinitionToCom(definition);
}

// Puts the values side by side, four bytes each: three values give 12 bytes at offsets 0, 4 and 8.
// An empty span gives an empty record.
std::vector<uint8_t> Int32Record(std::span<const int32_t> values) {
  RecordWriter out(4 * values.size());
  for (std::size_t i = 0; i < values.size(); ++i) out.I32(4 * i, values[i]);
  return out.Take();
}

std::vector<uint8_t> LineRecord(const _COM_dLINE2D& line) {
  RecordWriter out(32);
  PutLine(out, 0, line);
  return out.Take();
}

_COM_dLINE2D ReadLine(const RecordReader& in) { return GetLine(in, 0); }

// The chord takes 32 bytes, the angle 8 and the direction 4, which ends at 44; the record is 48
// long, so four bytes follow that ReadArc does not look at.
std::vector<uint8_t> ArcRecord(const _COM_dARC2D& arc) {
  RecordWriter out(48);
  PutLine(out, 0, arc.Chord);
  out.F64(32, arc.Angle);
  out.I32(40, arc.Direction);
  return out.Take();
}

_COM_dARC2D ReadArc(const RecordReader& in) { return {GetLine(in, 0), in.F64(32), in.I32(40)}; }

// Four points of 16 bytes fill the 64 without a gap, in the order in which ReadBox takes them
// back.
std::vector<uint8_t> BoxRecord(const _COM_dBOX2D& box) {
  RecordWriter out(64);
  PutPoint(out, 0, box.First);
  PutPoint(out, 16, box.Second);
  PutPoint(out, 32, box.Third);
  PutPoint(out, 48, box.Fourth);
  return out.Take();
}

_COM_dBOX2D ReadBox(const RecordReader& in) {
  return {GetPoint(in, 0), GetPoint(in, 16), GetPoint(in, 32), GetPoint(in, 48)};
}

// The centre takes 16 bytes and the radius 8, so ReadCircle finds the radius at offset 16.
std::vector<uint8_t> CircleRecord(const _COM_dCIRCLE2D& circle) {
  RecordWriter out(24);
  PutPoint(out, 0, circle.Center);
  out.F64(16, circle.Radius);
  return out.Take();
}

_COM_dCIRCLE2D ReadCircle(const RecordReader& in) { return {GetPoint(in, 0), in.F64(16)}; }

}  // namespace pvfiles
