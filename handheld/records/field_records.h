#pragma once
// The data of single file records and their exchange-record forms. Each builder
// returns the record's bytes laid out with natural alignment, alignment bytes zero;
// each reader takes whatever bytes a record holds, missing fields reading as zero.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "handheld/pvfiles.h"
#include "handheld/records/placed_wide_string.h"
#include "handheld/records/pvn_item.h"
#include "handheld/records/record_bytes.h"

namespace pvfiles {

inline constexpr std::size_t kFontRecordSize = 92;
inline constexpr std::size_t kPenRecordSize = 12;
inline constexpr std::size_t kBrushRecordSize = 8;
inline constexpr std::size_t kTextPlacementRecordSize = 56;
inline constexpr std::size_t kAreaRecordSize = 480;
inline constexpr std::size_t kAreaDefinitionSize = 448;
inline constexpr std::size_t kAreaDefinitionOffset = 32;

// The area definition as it lies in an area record.
using HandheldAreaDefinition = std::array<uint8_t, kAreaDefinitionSize>;

// Fonts, pens and brushes, also placed inside a larger record at an offset.
void PutFont(RecordWriter& out, std::size_t at, const _COM_OUTPUT_FONT& font);
_COM_OUTPUT_FONT GetFont(const RecordReader& in, std::size_t at);
void PutPen(RecordWriter& out, std::size_t at, const _COM_OUTPUT_LINE& pen);
_COM_OUTPUT_LINE GetPen(const RecordReader& in, std::size_t at);
void PutBrush(RecordWriter& out, std::size_t at, const _COM_OUTPUT_FILL& brush);
_COM_OUTPUT_FILL GetBrush(const RecordReader& in, std::size_t at);

std::vector<uint8_t> FontRecord(const _COM_OUTPUT_FONT& font);
std::vector<uint8_t> PenRecord(const _COM_OUTPUT_LINE& pen);
std::vector<uint8_t> BrushRecord(const _COM_OUTPUT_FILL& brush);

// A text with its place and WorldSize as the placement record and the text record.
struct TextRecords {
  std::vector<uint8_t> Placement;
  std::vector<uint8_t> Text;
};
TextRecords MakeTextRecords(const PlacedWideString& text, const _COM_dLINE2D& worldSize);
// The text of a placement record and the record right after it (none when the
// placement is the last record): a text only when that record is a text record and
// the placement's text size is not 0.
void ReadTextRecords(std::span<const uint8_t> placement, const int32_t* nextType,
                     std::span<const uint8_t> next, PlacedWideString& text);
_COM_dLINE2D WorldSizeOf(std::span<const uint8_t> placement);

HandheldAreaDefinition AreaDefinitionFromCom(const _COM_AREADEFINITION& definition);
_COM_AREADEFINITION AreaDefinitionToCom(const HandheldAreaDefinition& definition);

// The area record's own fields into and out of an area shape (Data, Pen, Brush,
// TextNum are not the record's).
std::vector<uint8_t> AreaRecord(const _COM_AREAOBJECT& area);
void ReadAreaRecord(std::span<const uint8_t> record, _COM_AREAOBJECT& area);

// Plain records of doubles and int32, copied in their order.
std::vector<uint8_t> Int32Record(std::span<const int32_t> values);
std::vector<uint8_t> LineRecord(const _COM_dLINE2D& line);
_COM_dLINE2D ReadLine(const RecordReader& in);
std::vector<uint8_t> ArcRecord(const _COM_dARC2D& arc);
_COM_dARC2D ReadArc(const RecordReader& in);
std::vector<uint8_t> BoxRecord(const _COM_dBOX2D& box);
_COM_dBOX2D ReadBox(const RecordReader& in);
std::vector<uint8_t> CircleRecord(const _COM_dCIRCLE2D& circle);
_COM_dCIRCLE2D ReadCircle(const RecordReader& in);

}  // namespace pvfiles
