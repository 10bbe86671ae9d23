#pragma once
// The versions of the sketch file body: one table of what each version changes, which the
// readers ask whether a file holds a field, and from which the writer takes the version a
// sketch is written in.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace vorn {

// A change of the body, named for what the records of the version that makes it hold.
enum class FormatChange {
  PageValues,
  ZeroBasedLinks,
  FillIndex,
  CleanedTexts,
  TextSpareByte,
  BlockAnchors,
  FormId,
  ShortAreaType,
  StringAreaType,
  TextKinds,
  AuxIndex,
  FillPatternZero,
  FillColor,
  Description,
  Filters,
  FreeFormFilter,
  LabelIndex,
  PointGeometry,
  Measurement,
  StaticSketch,
  LogFont,
  SubtractFrom,
  AreaSerial,
  WholeExtrusion,
  LayerTable,
  TextPlacement,
  WholeFigures,
  WideCounts,
};

struct SketchVersionRow {
  FormatChange change;
  std::int32_t version;
  const char* adds;
};

// Oldest first. A version not in the table changed nothing the reader takes: version 1 is
// the first, version 20 changed only what the program wrote.
inline constexpr SketchVersionRow kSketchVersions[] = {
    {FormatChange::PageValues, 2,
     "each page keeps its print values and engine entities, and its links resolve as soon "
     "as it is read (before it, after all pages)"},
    {FormatChange::ZeroBasedLinks, 3, "an entity's text link counts the page's texts from 0"},
    {FormatChange::FillIndex, 3, "an area keeps the position of its fill entity"},
    {FormatChange::CleanedTexts, 4,
     "texts that read as a number were side lengths: they become dimension labels (until "
     "texts keep their kind)"},
    {FormatChange::TextSpareByte, 4,
     "a text record ends with a byte nothing reads (until texts keep their kind)"},
    {FormatChange::BlockAnchors, 5, "a block keeps its anchor code"},
    {FormatChange::FormId, 6, "the sketch keeps the form it is made for"},
    {FormatChange::ShortAreaType, 7, "an area's code is a short string, not a number"},
    {FormatChange::StringAreaType, 8, "an area's code is a string of any length"},
    {FormatChange::TextKinds, 9,
     "each text of a page says whether it is a plain text or a dimension label"},
    {FormatChange::AuxIndex, 10, "an area keeps the position of its second entity"},
    {FormatChange::FillPatternZero, 11, "fill pattern 0 is a pattern, no longer none"},
    {FormatChange::FillColor, 12, "an area keeps its fill colour"},
    {FormatChange::Description, 13, "an area keeps its description"},
    {FormatChange::Filters, 14, "a page keeps its text, dimension and icon filters"},
    {FormatChange::FreeFormFilter, 15, "a page keeps its free-form filter"},
    {FormatChange::LabelIndex, 16, "an area keeps the positions of its name and size labels"},
    {FormatChange::PointGeometry, 17, "a point record keeps its geometry"},
    {FormatChange::Measurement, 18, "the sketch keeps its unit of measurement"},
    {FormatChange::StaticSketch, 19, "the sketch keeps whether it is static"},
    {FormatChange::LogFont, 21, "a text keeps the 60-byte font record, not the 50-byte one"},
    {FormatChange::SubtractFrom, 22, "an area keeps the area it is subtracted from"},
    {FormatChange::AreaSerial, 23, "each area keeps a serial number, and the sketch the next"},
    {FormatChange::WholeExtrusion, 24, "an entity keeps the z of its extrusion"},
    {FormatChange::LayerTable, 24,
     "a page keeps its drawing's layer table: each layer's state, colour and line type"},
    {FormatChange::TextPlacement, 25,
     "a TEXT record keeps its generation flags, justification and alignment point, and a "
     "block its transparency"},
    {FormatChange::WholeFigures, 26,
     "an entity keeps its elevation and the z of its points (a polyline its elevation, a "
     "vertex its flags, not its z), an "
     "insert its z scale, its columns and rows with their spacings, and TRACE, SOLID, SHAPE, "
     "ATTDEF, ATTRIB, 3DFACE, DIMENSION and SPLINE records keep their geometry"},
    {FormatChange::WideCounts, 26, "an engine list's item count is 32-bit"},
};

// Each change's version at the change's place: the readers ask it of every record.
inline constexpr auto kVersionOfChange = [] {
  std::array<std::int32_t, static_cast<std::size_t>(FormatChange::WideCounts) + 1> versions{};
  for (const SketchVersionRow& row : kSketchVersions)
    versions[static_cast<std::size_t>(row.change)] = row.version;
  return versions;
}();
static_assert(std::ranges::none_of(kVersionOfChange,
                                   [](std::int32_t version) { return version == 0; }),
              "every change has its row");

// The version that makes the change.
constexpr std::int32_t VersionOf(FormatChange change) {
  return kVersionOfChange[static_cast<std::size_t>(change)];
}

// Whether a file of the version holds what the change adds.
constexpr bool Holds(std::int32_t version, FormatChange change) {
  return version >= VersionOf(change);
}

// The versions the program writes, oldest first: the one stored files, other
// installations and forms programs read, in which every sketch that holds nothing more is
// written; then those that carry what it loses (a drawing opened from DXF), each written
// only for a sketch that the one before cannot hold. Version 24 is read, not written.
inline constexpr std::array<std::int32_t, 3> kWrittenSketchVersions = {23, 25, 26};

// The lowest written version that holds a change of the version given.
constexpr std::int32_t WrittenVersionHolding(std::int32_t version) {
  for (std::int32_t written : kWrittenSketchVersions)
    if (written >= version) return written;
  return 0;
}

static_assert(std::ranges::is_sorted(kSketchVersions, {}, &SketchVersionRow::version));
static_assert(std::ranges::is_sorted(kWrittenSketchVersions));
static_assert(WrittenVersionHolding(kSketchVersions[std::size(kSketchVersions) - 1].version) ==
              kWrittenSketchVersions.back());

}  // namespace vorn
