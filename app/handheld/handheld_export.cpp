/*
 * Saves the open sketch as a handheld file by turning its pages into the converter's records.
 * WritePvnFile checks the page count, asks before dropping icons or subject information, creates
 * the converter, and hands over version data, global data and then the pages in order; only after
 * that does it have the file written. Within a page, Exporter sends areas first, each followed by
 * its labels and segments, then the remaining entities, then free-standing texts. It remembers
 * what the areas have already covered so that nothing goes out twice. The change count is cleared
 * only when the finished file is in place.
 */
#include "app/handheld/handheld_export.h"

#include <QChar>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/handheld/handheld_converter.h"
#include "app/model/advise.h"
#include "app/model/bulge_geometry.h"
#include "app/model/engine_colors.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "database/kvdata.h"
#include "display/kvbox.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

constexpr const char* kNotCreated = "Error creating PVN file.";

constexpr const char* kLossQuestion =
    "Because of the limitations of the specified file format, the save file will not contain "
    "your icons and/or subject information.  Continue?";

// Block lists count their own entries: 0 or 6 means no block definitions of the user.
bool holdsIcons(const TSketchPage& page) {
  const std::int32_t blocks =
      page.DataArea && page.DataArea->block_list ? page.DataArea->block_list->count : 0;
  return blocks > 0 && blocks != 6;
}

// The converter tells only that it could not write the file it was given; what the system
// says when that file takes a write of its own is why.
std::string unwrittenReason(vstream::AtomicFile& file) {
  try {
    // A block of 65536 zero bytes, flushed to the disk so that a full or failing disk reports
    // itself here instead of staying hidden in a buffer. The contents do not matter, because the
    // caller throws with the returned text and never commits this file.
    const std::vector<std::uint8_t> block(std::size_t{1} << 16);
    file.stream().write(block);
    file.stream().flushToDisk();
  } catch (const vstream::StreamError& error) {
    return error.what();
  }
  // The system took the write without complaint, so only the converter itself can be named as the
  // cause.
  return "The handheld file converter could not write it.";
}

// Decides whether the user is asked at all: a single filled subject field or a single page with
// icons is enough.
bool loseSomething(const TSketchFile& sketch) {
  for (const std::string& field : sketch.Subject.Fields)
    if (!field.empty()) return true;
  for (const TSketchPage* page : sketch.Pages())
    if (holdsIcons(*page)) return true;
  return false;
}

// As much of the text as the field holds before its NUL, never half a surrogate pair.
template <typename Unit, std::size_t N>
void copyWide(Unit (&field)[N], const std::u16string& text) {
  // One unit is held back for the NUL, which is not written here: the field must already be
  // zeroed, as the records are by their empty braces. A field of 4 units takes "abc" from
  // "abcdef".
  std::size_t length = std::min(text.size(), N - 1);
  // Matters only when the text was cut: a high surrogate in last place has lost its partner, so it
  // is dropped too and the field ends one unit shorter.
  if (length > 0 && length < text.size() && QChar::isHighSurrogate(text[length - 1])) --length;
  std::copy_n(text.begin(), length, field);
}

_COM_FILEDATE fileDate(const FileStamp& stamp) {
  using namespace std::chrono;
  // The stamp counts days from 1 January 1600, which is day 0; as 1600 was a leap year, day 366 is
  // 1 January 1601.
  const year_month_day day{sys_days{year{1600} / January / 1} + days{stamp.Date}};
  _COM_FILEDATE date{};
  date.Year = static_cast<int>(day.year());
  date.Month = static_cast<int>(static_cast<unsigned>(day.month()));
  date.Date = static_cast<int>(static_cast<unsigned>(day.day()));
  // The time is in seconds since midnight: 45296 gives 12 hours, 34 minutes and 56 seconds.
  date.Hour = stamp.Time / 3600;
  date.Minute = stamp.Time / 60 % 60;
  date.Second = stamp.Time % 60;
  return date;
}

// Sends the pages of one sketch to a converter it does not own. Both objects are held by
// reference, so the HandheldConverter must outlive it and must have been checked for null pointers
// first.
class Exporter {
 public:
  Exporter(HandheldConverter& converter) : file_(*converter.File), objects_(*converter.Objects) {}

  void page(TSketchPage& page, std::int32_t number) {
    const CurrentPageScope scope(&page);
    // Set before any record is made, since data() stamps this number on the records of the page.
    number_ = number;
    // An outline is recognised by its address, since the same entity may also stand in the page's
    // entity list; without this set it would be sent again as a plain shape.
    std::unordered_set<const entity*> outlines;
    // Name and size labels are sent with their area as dimensions, so the pass over the texts has
    // to leave them out.
    std::unordered_set<const void*> areaLabels;
    for (TDrawableArea* area : page.AreaList.Areas()) {
      outlines.insert(area->Outline);
      if (area->NameLabel) areaLabels.insert(area->NameLabel->Data);
      if (area->SizeLabel) areaLabels.insert(area->SizeLabel->Data);
      this->area(*area);
    }
    for (list_item* item : ListItems(EntitiesOf(page.DataArea))) {
      const auto* shape = static_cast<const entity*>(item->data);
      if (shape && !outlines.contains(shape)) this->shape(*shape);
    }
    page.TextList.ForEach([&](void* data) {
      const auto* text = static_cast<const TWindowsText*>(data);
      // Side labels are in the page's text list too, but go out with the segments they belong to.
      if (areaLabels.contains(data) || dynamic_cast<const TWindowsDimension*>(text)) return;
      _COM_TEXTOBJECT record = textRecord(*text);
      file_.AddText(&record);
      // textRecord allocates the string and leaves it to its caller, so it is freed as soon as the
      // record has been added.
      CoTaskMemFree(record.Text.Text);
    });
  }

 private:
  _COM_OBJECTDATA data() const { return {number_, 0}; }

  _COM_OUTPUT_COLOR color(std::int32_t code) {
    _COM_OUTPUT_COLOR result{};
    objects_.ConverttoPVNColor(&result, code);
    return result;
  }

  std::int32_t lineStyle(const char (&name)[32]) {
    // A name that fills all 32 characters has no NUL, so the length is bounded by the field.
    const std::u16string wide = WidenText(std::string(name, strnlen(name, sizeof name)));
    std::int32_t style = 0;
    objects_.ConverttoPVNLineStyle(&style, wide.c_str());
    return style;
  }

  // The returned record owns a string from CoTaskMemAlloc in Text.Text; the caller must release it
  // with CoTaskMemFree once the record has been handed over.
  _COM_TEXTOBJECT textRecord(const TWindowsText& text) {
    _COM_TEXTOBJECT record{};
    record.Data = data();
    const LOGFONTA& font = text.TextLogFont;
    record.Font.Height = font.lfHeight;
    record.Font.Width = font.lfWidth;
    record.Font.Angle = font.lfEscapement;
    record.Font.Boldness = font.lfWeight;
    record.Font.Italics = font.lfItalic;
    record.Font.Underlined = font.lfUnderline;
    record.Font.StrikedOut = font.lfStrikeOut;
    record.Font.Charset = font.lfCharSet;
    record.Font.OutPrecision = font.lfOutPrecision;
    record.Font.Quality = font.lfQuality;
    record.Font.PitchAndFamily = font.lfPitchAndFamily;
    // The face name is Windows-1252, unlike the text itself, which is UTF-8, hence the two
    // different conversions in this function.
    copyWide(record.Font.FaceName,
             WidenWindowsText(
                 std::string(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName))));
    // Text and fill colours are drawing colours and need turning into a colour code first;
    // entities already carry the code and pass theirs straight to color().
    record.Font.Color = color(ColorToCode(text.Color));
    const std::u16string wide = WidenText(text.Text);
    // The block has room for the closing NUL, which Cnum does not count. If the allocation fails,
    // the record goes out with a null text and a count of 0, and freeing null later does nothing.
    auto* block = static_cast<char16_t*>(CoTaskMemAlloc((wide.size() + 1) * sizeof(char16_t)));
    if (block) std::memcpy(block, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    record.Text.Text = block;
    record.Text.Cnum = block ? static_cast<std::int32_t>(wide.size()) : 0;
    record.Text.Ref = {text.TextPosition.x, text.TextPosition.y};
    record.WorldSize = {{0, 0}, {0, 1.0}};
    return record;
  }

  void dimension(const TWindowsText& text, std::int32_t identifier, std::int32_t owner) {
    _COM_DIMENSIONOBJECT record{};
    record.TextObj = textRecord(text);
    record.Identifier = identifier;
    record.OwnerID = owner;
    file_.AddDimension(&record);
    CoTaskMemFree(record.TextObj.Text.Text);
  }

  // The segments of a vertex list, the last one ending at the first vertex; an area's
  // side labels follow the segment they label.
  void segments(list_hdr* vertices, bool withLabels) {
    for (list_item* item : ListItems(vertices)) {
      const entity* start = ItemEntity(item);
      // Four vertices give four segments, the last from the fourth vertex back to the first,
      // whether or not the outline is closed; the Closed field of the area record tells the two
      // cases apart.
      const entity* end = ItemEntity(item == LastItem(vertices) ? FirstItem(vertices) : item->next);
      _COM_AREASEGMENTOBJECT record{};
      record.Data = data();
      // A side draws on both its vertices: the colour is read from the end vertex, the line style
      // and the bulge from the start vertex.
      record.Pen.Color = color(end->color);
      record.Pen.Style = lineStyle(start->line_style);
      record.StartPoint = {VertexPoint(start).x, VertexPoint(start).y};
      const double bulge = VertexBulge(start);
      if (bulge != 0) {
        record.Type = COM_AREAARCOBJECT;
        // A bulge is the tangent of a quarter of the arc's angle, so 1 gives 4 * atan(1) = pi, a
        // half circle. The sign carries only the direction, which is why the angle is taken from
        // the absolute value. A straight side keeps the zeroed type and angle.
        record.Angle = 4 * std::atan(std::fabs(bulge));
        record.Direction = bulge > 0 ? COM_COUNTERCLOCKWISE : COM_CLOCKWISE;
      }
      file_.AddSegment(&record);
      if (!withLabels) continue;
      // The label of this side hangs on its end vertex.
      if (TStListNode* label = VertexLabelNode(end))
        dimension(*static_cast<const TWindowsText*>(label->Data), COM_DEFAULT_DIMENSION, 0);
    }
  }

  // The area record goes first, then the name and size labels, then the segments with their side
  // labels.
  void area(const TDrawableArea& area) {
    list_hdr* vertices = PolylineVertices(area.Outline);
    _COM_AREAOBJECT record{};
    record.Data = data();
    // The area itself gets no visible pen, because its segments bring their own colours and
    // styles.
    record.Pen.Style = COM_LINE_INVISIBLE_STYLE;
    record.Brush.Color = record.Defined.FillStyle.Color = color(ColorToCode(area.FillColor));
    std::int32_t fillStyle = 0;  // the record is packed: no pointer into it
    objects_.ConverttoPVNFillStyle(&fillStyle, area.FillPattern);
    record.Defined.FillStyle.Style = fillStyle;
    record.Closed = IsClosedPolyline(area.Outline) ? 1 : 0;
    record.Flags = CAHF_AREA_OBJECT;
    // The number of vertices is also the number of segments that segments() sends afterwards, so
    // the two must go on agreeing.
    record.ObjectNum = ItemCount(vertices);
    copyWide(record.Defined.AreaType, WidenText(area.AreaType));
    copyWide(record.Defined.AreaName, WidenText(area.AreaName));
    copyWide(record.Defined.AreaDescription, WidenText(area.AreaDescription));
    // Carried whole: a half-counted area must come back at a half.
    record.Defined.Multiplier = area.Multiplier;
    record.Defined.Positive = area.PosNeg;
    file_.AddArea(&record);
    if (area.NameLabel)
      dimension(*static_cast<const TWindowsText*>(area.NameLabel->Data), 2, COM_AREA_LABEL);
    if (area.SizeLabel)
      dimension(*static_cast<const TWindowsText*>(area.SizeLabel->Data), 1,
                COM_AREA_SQUARE_FOOTAGE);
    segments(vertices, true);
  }

  void line(const pnt_2d& from, const pnt_2d& to, std::int32_t colorCode) {
    _COM_LINEOBJECT record{};
    record.Data = data();
    record.Pen.Color = color(colorCode);
    record.Line = {{from.x, from.y}, {to.x, to.y}};
    file_.AddLine(&record);
  }

  void arc(const arc_ent& geometry, std::int32_t colorCode) {
    _COM_ARCOBJECT record{};
    record.Data = data();
    record.Pen.Color = color(colorCode);
    pnt_2d start{}, end{};
    double sweep = 0;
    ArcSweep(geometry, start, end, sweep);
    sweep = DegreesToRadians(sweep);
    // The record is marked counterclockwise in all cases, so a negative sweep is replaced by its
    // positive complement: -90 degrees becomes 2 pi - pi/2, or 270 degrees.
    if (sweep < 0) sweep = kTwoPi - std::fabs(sweep);
    record.Arc = {{{start.x, start.y}, {end.x, end.y}}, sweep, COM_COUNTERCLOCKWISE};
    file_.AddArc(&record);
  }

  // Two vertices go out as a single line or arc; other polylines use the area record, marked as a
  // polygon and without names, labels or a multiplier.
  void polyline(const entity& shape) {
    list_hdr* vertices = PolylineVertices(&shape);
    if (ItemCount(vertices) == 2) {
      const entity* first = ItemEntity(FirstItem(vertices));
      const pnt_2d from = VertexPoint(first);
      const pnt_2d to = VertexPoint(ItemEntity(LastItem(vertices)));
      const double bulge = VertexBulge(first);
      if (bulge == 0) return line(from, to, shape.color);
      arc_ent geometry{};
      // ArcFromChord is given degrees here, while the arc's record holds radians; arc() converts
      // back on the way out.
      const double angle = RadiansToDegrees(4 * std::atan(std::fabs(bulge)));
      // A negative bulge bends clockwise, and the same curve run backwards is counterclockwise, so
      // the ends are swapped. With bulge -1 from (0, 0) to (2, 0), the half circle is built from
      // (2, 0) to (0, 0).
      if (bulge > 0)
        ArcFromChord(from, to, angle, geometry);
      else
        ArcFromChord(to, from, angle, geometry);
      return arc(geometry, shape.color);
    }
    _COM_AREAOBJECT record{};
    record.Data = data();
    record.Pen.Style = COM_LINE_INVISIBLE_STYLE;
    record.Brush.Color = record.Defined.FillStyle.Color = color(shape.color);
    record.Closed = IsClosedPolyline(&shape) ? 1 : 0;
    record.Flags = CAHF_POLY_OBJECT;
    record.ObjectNum = ItemCount(vertices);
    file_.AddArea(&record);
    // No side labels here: they are sent only for the segments of areas.
    segments(vertices, false);
  }

  void shape(const entity& shape) {
    // Entities without geometry and, by the default case below, types without a record of their
    // own are left out silently.
    if (!shape.geometry) return;
    switch (EntityType(&shape)) {
      case ENTITY_LINE: {
        const auto* geometry = static_cast<const line_ent*>(shape.geometry);
        return line({geometry->start.x, geometry->start.y}, {geometry->end.x, geometry->end.y},
                    shape.color);
      }
      case ENTITY_CIRCLE: {
        const auto* geometry = static_cast<const circle_ent*>(shape.geometry);
        _COM_CIRCLEOBJECT record{};
        record.Data = data();
        record.Pen.Color = color(shape.color);
        record.Circle = {{geometry->centre.x, geometry->centre.y}, geometry->radius};
        file_.AddCircle(&record);
        return;
      }
      case ENTITY_ARC: return arc(*static_cast<const arc_ent*>(shape.geometry), shape.color);
      case ENTITY_POLYLINE: return polyline(shape);
      case ENTITY_BOX: {
        const auto* corners = static_cast<const box_ent*>(shape.geometry);
        // The entity stores two opposite corners and the record wants all four in order round the
        // box: (0, 0) and (4, 3) become (0, 0), (4, 0), (4, 3), (0, 3).
        const double x1 = corners->p1.x, y1 = corners->p1.y;
        const double x2 = corners->p2.x, y2 = corners->p2.y;
        _COM_BOXOBJECT record{};
        record.Data = data();
        record.Pen.Color = color(shape.color);
        record.Box = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
        file_.AddBox(&record);
        return;
      }
      default: return;
    }
  }

  IPVNFileConvert& file_;
  IPVNObjConv& objects_;
  std::int32_t number_ = 0;
};

}  // namespace

// Returns true only once the file is in place. False may also mean that the user declined or that
// there is no sketch, and in those two cases no error message is shown.
bool WritePvnFile(WindowInstance& instance, const std::string& fileName) {
  InstanceBlock* block = instance.Block.get();
  TSketchFile* sketch = block ? block->SketchFile : nullptr;
  if (!sketch) return false;
  // The handheld reads no page past its last number: such a file could not be opened.
  if (sketch->Count > kHandheldPages) {
    AdviseMessage("A handheld file holds at most " + std::to_string(kHandheldPages) +
                  " pages; this sketch has " + std::to_string(sketch->Count) +
                  ". Nothing was saved.");
    return false;
  }
  if (loseSomething(*sketch) &&
      MessageBoxA(nullptr, kLossQuestion, "Query", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  HandheldConverter converter;
  // Either object may be missing, and Exporter dereferences both, so this test has to stay ahead
  // of it.
  if (!converter.File || !converter.Objects) {
    AdviseMessage(std::string(kNotCreated) + "  " + converter.Failure);
    return false;
  }
  // Stands in for a missing header and must live as long as the reference below, which may be
  // bound to it.
  const TVersionInfo defaults;
  const TVersionInfo& header = block->Header ? *block->Header : defaults;
  // Creation version, date and application are passed on only when the header names a creator
  // other than this program's own signature.
  if (header.CreatedBy != kStreamSignature) {
    _COM_FILEINFO info{};
    // The header the converter writes its version block under.
    info.Header = {1, static_cast<std::int32_t>(sizeof(_COM_VERSIONINFO))};
    info.VersionInfo.CreationFileVersion = header.FileVersion;
    info.VersionInfo.CreationDate = fileDate(header.Created);
    copyWide(info.VersionInfo.CreationAppVersion,
             WidenText(header.CreatedBy + " " + header.ProductVersion));
    converter.File->SetFileVersion(&info);
  }
  const std::vector<TSketchPage*> pages = sketch->Pages();
  const _COM_GLOBAL_DATA global{static_cast<std::int32_t>(pages.size()), 0,
                                static_cast<std::uint32_t>(header.Flags)};
  converter.File->AddGlobalData(&global);
  Exporter exporter(converter);
  // Handheld pages count from 1, so the first page of the list is sent as number 1.
  for (std::size_t i = 0; i < pages.size(); ++i)
    exporter.page(*pages[i], static_cast<std::int32_t>(i + 1));
  // The converter writes the file beside the target that the program puts in place, so
  // that a failure can be told with the system's reason.
  try {
    vstream::AtomicFile file(win::mapPath(fileName));
    std::int32_t success = 0;
    converter.File->WriteFile(FileNameText(file.temporaryPath().string()).c_str(), &success);
    // Thrown to the handler just below, so a failure of the converter and one of the file end in
    // the same message. The reason is sought while the file is still open, as the trial write
    // needs its stream.
    if (success != 1) throw vstream::StreamError(unwrittenReason(file));
    file.commit();
  } catch (const vstream::StreamError& error) {
    AdviseMessage(std::string(kNotCreated) + "  " + error.what());
    return false;
  }
  // Reached only after the commit, so that a failed save leaves the sketch counted as changed.
  block->ChangeCount = 0;
  return true;
}

}  // namespace vorn
