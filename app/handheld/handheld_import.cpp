/*
 * Reads a handheld file into the sketch of a window, going over the converter's records twice.
 * ReadPvnFile first has the converter load the file and checks record lengths, page counts and
 * numbers, refusing with a message before the sketch is changed. The second pass gives each record
 * type to Importer, which fetches the matching record and adds an entity, text or area to the page
 * it names. Importer keeps state between records: the global data fills the page table that shapes
 * look their page up in, and segments join the area or polyline opened before them. An open area
 * is completed at the next area record, or by the final finishOpenArea call.
 */
#include "app/handheld/handheld_import.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/handheld/handheld_converter.h"
#include "app/model/advise.h"
#include "app/model/area.h"
#include "app/model/bulge_geometry.h"
#include "app/model/engine_colors.h"
#include "app/model/entity_geometry.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_store.h"
#include "app/handheld/area_dimensions.h"
#include "database/kvdata.h"
#include "kernel/kvlist.h"
#include "platform/stream/filer.h"
#include "platform/stream/streams.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

// A side's pen is at most this many pixels wide.
constexpr std::int32_t kWidestPen = 255;

constexpr const char* kNumberOutOfRange = "The handheld file holds a number out of range.";
constexpr const char* kDamagedFile = "The handheld file is damaged: it ends inside a record.";

// The version text of a creator or modifier text: after the first "-" of a long
// text, blanks trimmed.
std::string versionOf(const char16_t* text) {
  // A text of 11 characters or fewer is returned as it stands, dash and blanks included. A longer
  // one such as "PocketVorn - 4.10 " loses everything up to the dash, then its outer blanks, and
  // gives "4.10".
  std::string whole = NarrowText(text, 48);
  if (whole.size() <= 11) return whole;
  const std::size_t dash = whole.find('-');
  if (dash != std::string::npos) whole.erase(0, dash + 1);
  const std::size_t first = whole.find_first_not_of(' ');
  // With nothing but blanks after the dash there is no start position, and substr would throw for
  // npos.
  if (first == std::string::npos) return "";
  return whole.substr(first, whole.find_last_not_of(' ') - first + 1);
}

// Checks the clock fields only. An impossible calendar day does not make the file unreadable;
// stampOf leaves its day number unset.
bool validTime(const _COM_FILEDATE& date) {
  return date.Hour >= 0 && date.Hour < 24 && date.Minute >= 0 && date.Minute < 60 &&
         date.Second >= 0 && date.Second < 60;
}

// The time fields are in range (validTime).
FileStamp stampOf(const _COM_FILEDATE& date) {
  using namespace std::chrono;
  const year_month_day day{year{date.Year}, month{static_cast<unsigned>(date.Month)},
                           std::chrono::day{static_cast<unsigned>(date.Date)}};
  FileStamp stamp;
  // Days are counted from 1 January 1600 as day 0, so 1 March 1600 is 31 + 29 = 60. For a date
  // such as 30 February ok() is false and Date keeps the value a new FileStamp has.
  if (day.ok())
    stamp.Date =
        static_cast<std::int32_t>((sys_days{day} - sys_days{year{1600} / January / 1}).count());
  // Seconds since midnight: 13:05:09 gives 46800 + 300 + 9 = 47109. The range check in validTime
  // keeps this between 0 and 86399.
  stamp.Time = date.Hour * 3600 + date.Minute * 60 + date.Second;
  return stamp;
}

// Overwrites the sketch's version header with the file's. The version texts are cut to 20
// characters, ProgramVersion to the first 10 of the modifier's, and the file version keeps only
// its low eight bits.
void takeVersion(TVersionInfo& header, const _COM_VERSIONINFO& info) {
  const std::string creator = versionOf(info.CreationAppVersion);
  const std::string modifier = versionOf(info.SavedAppVersion);
  header.CreatedBy = "PocketVorn";
  header.ProductVersion = creator.substr(0, 20);
  header.ModifiedBy = "PocketVorn";
  header.Product2Version = modifier.substr(0, 20);
  header.Created = stampOf(info.CreationDate);
  header.Modified = stampOf(info.SavedDate);
  header.FileVersion = static_cast<std::uint8_t>(info.CreationFileVersion);
  header.ProgramVersion = modifier.substr(0, 10);
}

// Makes a polyline without vertices in the current data area, so callers open a CurrentPageScope
// for the record's page first. The result is not yet in the page's entity list; the caller adds
// it. Null means that the entity or its geometry could not be made, and an entity left without
// geometry is purged here.
entity* newPolyline(bool closed) {
  entity* shape = kv_create_default_entity(CurrentDataArea());
  polyline_ent* geometry = shape ? kv_create_polyline_ent() : nullptr;
  if (!geometry) {
    kv_purge_entity(shape);
    return nullptr;
  }
  const list_hdr empty{};
  const pnt_3d elevation{};
  kv_set_polyline_ent(1, &elevation, closed ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, &empty, geometry);
  kv_set_entity_geometry(shape, ENTITY_POLYLINE, geometry);
  return shape;
}

// Makes a vertex that belongs to no polyline yet; appendVertex hands it over. The single width
// fills both width arguments, so a side does not taper, and the height is 0 because handheld
// points are flat.
entity* newVertex(const _COM_dPOINT2D& at, double width, double bulge) {
  entity* vertex = kv_create_default_entity(CurrentDataArea());
  vertex_ent* geometry = vertex ? kv_create_vertex_ent() : nullptr;
  if (!geometry) {
    kv_purge_entity(vertex);
    return nullptr;
  }
  const pnt_3d point{at.x, at.y, 0};
  kv_set_vertex_ent(&point, width, width, bulge, 0, 0, 0, 0, 0, 0, geometry);
  kv_set_entity_geometry(vertex, ENTITY_VERTEX, geometry);
  return vertex;
}

// Takes charge of the vertex in either case: the polyline gets it, or it is purged when the append
// fails. A null vertex is skipped, so callers can pass the result of newVertex unchecked.
void appendVertex(entity* polyline, entity* vertex) {
  if (vertex && !AppendPolylineVertex(polyline, vertex)) kv_purge_entity(vertex);
}

// Turns the converter's current record into sketch content, one call of shape per record in file
// order. It keeps references into the instance and the converter, so both must outlive it, and it
// dereferences instance.Block, which ReadPvnFile has tested beforehand.
class Importer {
 public:
  Importer(WindowInstance& instance, HandheldConverter& converter)
      : state_(instance.State),
        window_(instance.Window),
        block_(*instance.Block),
        file_(*converter.File),
        objects_(*converter.Objects) {}

  // Only the low seven bits choose the record kind, so 0x85 is handled like 0x05. FileCheck and
  // finiteRecord use the same mask; if they differed, a record could be imported under a kind it
  // was not checked as. Kinds without a case are passed over.
  void shape(std::int32_t type) {
    switch (type & 0x7f) {
      case COM_OBJECT_GLOBALDATA: globalData(); break;
      case COM_OBJECT_TEXT_OBJECT: text(); break;
      // The record is fetched only to release its text, and nothing of it enters the sketch.
      // Labels for area sides are made anew by CreateAreaDimensions when the area is finished.
      case COM_OBJECT_TEXT_DIMENSION_OBJECT: {
        _COM_DIMENSIONOBJECT record{};
        file_.GetDimension(&record);
        CoTaskMemFree(record.TextObj.Text.Text);
        break;
      }
      case COM_OBJECT_LINE_OBJECT: line(); break;
      case COM_OBJECT_ARC_OBJECT: arc(); break;
      case COM_OBJECT_RECTANGLE_OBJECT: box(); break;
      case COM_OBJECT_CIRCLE_OBJECT: circle(); break;
      case COM_OBJECT_AREA_OBJECT: area(); break;
      case COM_OBJECT_AREASEG_OBJECT: segment(); break;
      default: break;
    }
  }

  void finishOpenArea() {
    // With no area open there is nothing to do, which lets area() call this at each area record
    // and ReadPvnFile once more at the end.
    if (!openArea_) return;
    const CurrentPageScope scope(openAreaPage_);
    // A file's segment pen describes the side starting at its vertex, the sketch's the
    // side ending there: the colours move one vertex on before the side labels are made,
    // so that each label hangs on its side's end vertex and is worded from it.
    ShiftVertexAttributes(openArea_->Outline, true);
    CreateAreaDimensions(*openArea_, state_);
    NormalizeAreaType(*openArea_);
    openArea_->CloseArea(*openAreaPage_);
    // The closing side's label was worded while the outline was still open, as a side
    // without a start: it reads its kind's name until worded again.
    for (list_item* item : ListItems(PolylineVertices(openArea_->Outline)))
      if (TStListNode* label = VertexLabelNode(ItemEntity(item)))
        static_cast<TWindowsDimension*>(label->Data)->FormatDimension(ActiveSketchTerms(state_));
    // Clearing both pointers keeps later segments off the finished area. If the next area record
    // names no usable page, its segments then find no owner and are dropped.
    openArea_ = nullptr;
    openAreaPage_ = nullptr;
  }

 private:
  // The page a record names, or none for a page the global data did not set up.
  TSketchPage* pageOf(const _COM_OBJECTDATA& data) const {
    // Page numbers in the file start at 1, so page 1 is slot 0. The range test guards the array
    // index, and a slot that was not filled holds null; callers skip the record in both cases.
    if (data.PageNumber < 1 || data.PageNumber > kHandheldPages) return nullptr;
    return pages_[static_cast<std::size_t>(data.PageNumber - 1)];
  }

  // Appends a page and makes it current, so after several calls the last one made is the current
  // page. The sketch file must exist already; globalData creates it first. The client rectangle is
  // passed only when the block does not use the whole client area.
  TSketchPage* newPage() {
    TSketchFile* sketch = block_.SketchFile;
    auto* page =
        new TSketchPage(sketch, window_, block_.WholeClientArea ? nullptr : &block_.ClientRect);
    sketch->Append(page);
    sketch->CurrentPage = page;
    return page;
  }

  // The file's page count was checked before: 0..kHandheldPages.
  void globalData() {
    _COM_GLOBAL_DATA record{};
    file_.GetGlobalData(&record);
    // Without this test a second global data record would append another set of pages during an
    // import.
    if (pagesSet_) return;
    pagesSet_ = true;
    if (!block_.SketchFile) block_.SketchFile = new TSketchFile(state_);
    TSketchFile* sketch = block_.SketchFile;
    // Importing gives each page of the file a new sketch page behind the existing ones. In a
    // sketch that has three pages, the file's page 1 becomes the fourth.
    if (state_.ImportingSketch) {
      for (std::int32_t k = 0; k < record.NumberofPages; ++k)
        pages_[static_cast<std::size_t>(k)] = newPage();
      return;
    }
    // Opening reuses the sketch's pages first and makes only the missing ones. With one page
    // present and three in the file, slot 0 gets the present page and two are added. With more
    // pages present than the file has, the extra ones get slots too. The cap at kHandheldPages
    // keeps the index inside pages_.
    const std::vector<TSketchPage*> existing = sketch->Pages();
    const std::size_t count = std::min<std::size_t>(
        std::max<std::size_t>(existing.size(), static_cast<std::size_t>(record.NumberofPages)),
        kHandheldPages);
    for (std::size_t k = 0; k < count; ++k)
      pages_[k] = k < existing.size() ? existing[k] : newPage();
  }

  // Gives the sketch's colour code for a handheld colour, or 0 when the converter writes none.
  // Entities store this code directly, while texts and area fills pass it through ColorCodeToRGB.
  std::int32_t colorCode(const _COM_OUTPUT_COLOR& color) {
    std::int32_t code = 0;
    objects_.ConverttoVRN4WinColor(&code, color);
    return code;
  }

  std::string lineType(std::int32_t style) {
    // The zeroed buffer is longer than the 32 characters announced to the converter, so the name
    // still ends in a zero when it fills them.
    char16_t name[101] = {};
    objects_.ConverttoVRN4WinLineStyle(name, 32, style);
    return NarrowText(name, 32);
  }

  // The pen's colour and line type, added to the page's entities. A box's vertices keep
  // the default colour; a line's take the pen's.
  void place(entity* shape, const _COM_OUTPUT_LINE& pen, bool colourVertices = true) {
    // A null shape is accepted, so a failed creation needs no test before the call. The pen's
    // width is not used: lines, arcs, boxes and circles come in without one, and only segment()
    // applies a width.
    if (!shape) return;
    if (colourVertices)
      SetEntityColorDeep(shape, colorCode(pen.Color));
    else
      SetEntityColor(shape, colorCode(pen.Color));
    SetEntityLineType(shape, lineType(pen.Style).c_str(), 0);
    kv_update_entity_list(CurrentDataArea(), UPDATE_ADD, shape);
  }

  void text() {
    _COM_TEXTOBJECT record{};
    file_.GetText(&record);
    TSketchPage* page = pageOf(record.Data);
    // A record without a usable page adds nothing, but its text memory must still be released
    // below, so there is no early return here.
    if (page) {
      const CurrentPageScope scope(page);
      auto* text = new TDrawableWindowsText();
      LOGFONTA& font = text->TextLogFont;
      font.lfHeight = record.Font.Height;
      font.lfWidth = record.Font.Width;
      font.lfEscapement = record.Font.Angle;
      font.lfWeight = record.Font.Boldness;
      font.lfItalic = static_cast<BYTE>(record.Font.Italics);
      font.lfUnderline = static_cast<BYTE>(record.Font.Underlined);
      font.lfStrikeOut = static_cast<BYTE>(record.Font.StrikedOut);
      font.lfCharSet = record.Font.Charset;
      font.lfOutPrecision = record.Font.OutPrecision;
      font.lfQuality = record.Font.Quality;
      font.lfPitchAndFamily = record.Font.PitchAndFamily;
      kv_strcpy(font.lfFaceName, sizeof font.lfFaceName,
                NarrowWindowsText(record.Font.FaceName, std::size(record.Font.FaceName)).c_str());
      text->SetColor(ColorCodeToRGB(colorCode(record.Font.Color)));
      // A null pointer or a count of 0 or less leaves the text unset. The test also keeps a
      // negative count from turning into a huge size in the cast.
      const std::int32_t length = record.Text.Cnum;
      if (record.Text.Text && length > 0)
        text->SetText(NarrowText(record.Text.Text, static_cast<std::size_t>(length)));
      // The height is measured in world units from the second corner up to the first: y values of
      // 12 and 9.5 give 2.5.
      text->Height = record.WorldSize.First.y - record.WorldSize.Second.y;
      text->SetPosition({record.Text.Ref.x, record.Text.Ref.y});
      page->TextList.Append(text);
    }
    CoTaskMemFree(record.Text.Text);
  }

  // A line becomes an open polyline of two vertices, with width 0 and bulge 0 for a straight side.
  void line() {
    _COM_LINEOBJECT record{};
    file_.GetLine(&record);
    TSketchPage* page = pageOf(record.Data);
    if (!page) return;
    const CurrentPageScope scope(page);
    entity* shape = newPolyline(false);
    if (!shape) return;
    appendVertex(shape, newVertex(record.Line.First, 0, 0));
    appendVertex(shape, newVertex(record.Line.Second, 0, 0));
    place(shape, record.Pen);
  }

  void arc() {
    _COM_ARCOBJECT record{};
    file_.GetArc(&record);
    TSketchPage* page = pageOf(record.Data);
    if (!page) return;
    const CurrentPageScope scope(page);
    // The geometry is made before its entity. If the entity then fails, nothing holds the geometry
    // yet, so it is purged on its own; circle() follows the same order.
    arc_ent* geometry = kv_create_arc_ent();
    entity* shape = geometry ? kv_create_default_entity(CurrentDataArea()) : nullptr;
    if (!shape) {
      kv_purge_arc_ent(geometry);
      return;
    }
    const _COM_dLINE2D& chord = record.Arc.Chord;
    // A clockwise arc from First to Second covers the same points as a counterclockwise one from
    // Second to First. The ends are therefore swapped and the angle keeps its sign. It is
    // converted from radians, so pi / 2 becomes 90 degrees.
    const bool reversed = record.Arc.Direction == COM_CLOCKWISE;
    const _COM_dPOINT2D& from = reversed ? chord.Second : chord.First;
    const _COM_dPOINT2D& to = reversed ? chord.First : chord.Second;
    ArcFromChord({from.x, from.y}, {to.x, to.y}, RadiansToDegrees(record.Arc.Angle), *geometry);
    kv_set_entity_geometry(shape, ENTITY_ARC, geometry);
    place(shape, record.Pen);
  }

  void box() {
    _COM_BOXOBJECT record{};
    file_.GetBox(&record);
    TSketchPage* page = pageOf(record.Data);
    if (!page) return;
    const CurrentPageScope scope(page);
    // The polyline is closed, so the side from the fourth corner back to the first needs no fifth
    // vertex.
    entity* shape = newPolyline(true);
    if (!shape) return;
    for (const _COM_dPOINT2D& corner :
         {record.Box.First, record.Box.Second, record.Box.Third, record.Box.Fourth})
      appendVertex(shape, newVertex(corner, 0, 0));
    place(shape, record.Pen, false);
  }

  void circle() {
    _COM_CIRCLEOBJECT record{};
    file_.GetCircle(&record);
    TSketchPage* page = pageOf(record.Data);
    if (!page) return;
    const CurrentPageScope scope(page);
    circle_ent* geometry = kv_create_circle_ent();
    entity* shape = geometry ? kv_create_default_entity(CurrentDataArea()) : nullptr;
    if (!shape) {
      kv_purge_circle_ent(geometry);
      return;
    }
    // The centre is placed at height 0, like the other imported points.
    kv_set_circle_ent(record.Circle.Center.x, record.Circle.Center.y, 0, record.Circle.Radius,
                      geometry);
    kv_set_entity_geometry(shape, ENTITY_CIRCLE, geometry);
    place(shape, record.Pen);
  }

  void area() {
    _COM_AREAOBJECT record{};
    file_.GetArea(&record);
    // The previous area ends here even when the new record turns out to have no usable page,
    // because the segments that follow no longer belong to it.
    finishOpenArea();
    openPolyline_ = nullptr;
    TSketchPage* page = pageOf(record.Data);
    if (!page) return;
    const CurrentPageScope scope(page);
    // A record without the area flag opens a plain polyline, from which only the closed state is
    // taken. It enters the page's entity list while still empty, and segment() appends its
    // vertices later.
    if (record.Flags != CAHF_AREA_OBJECT) {
      openPolyline_ = newPolyline(record.Closed == 1);
      if (openPolyline_) kv_update_entity_list(CurrentDataArea(), UPDATE_ADD, openPolyline_);
      return;
    }
    const _COM_AREADEFINITION& defined = record.Defined;
    auto* area = new TDrawableArea(page->State());
    const std::string type = NarrowText(defined.AreaType, 32);
    // An area without a type text is given the type "NCA".
    area->AreaType = type.empty() ? "NCA" : type;
    area->AreaName = vstream::cutToCharacters(NarrowText(defined.AreaName, 32), kAreaNameLength);
    area->AreaDescription = NarrowText(defined.AreaDescription, 32);
    area->Multiplier = defined.Multiplier;
    area->PosNeg = static_cast<std::uint8_t>(defined.Positive);
    area->FillColor = ColorCodeToRGB(colorCode(defined.FillStyle.Color));
    objects_.ConverttoVRN4WinFillStyle(&area->FillPattern, defined.FillStyle.Style);
    // segment() appends to the outline's geometry, so an outline that has none yet gets it before
    // the first segment arrives.
    if (area->Outline && !area->Outline->geometry) area->CreateOutline();
    // The page's area list takes ownership here. The raw pointer kept in openArea_ refers to the
    // same object and must not be deleted by the importer.
    page->AreaList.AppendArea(std::unique_ptr<TDrawableArea>(area));
    openArea_ = area;
    openAreaPage_ = page;
  }

  void segment() {
    _COM_AREASEGMENTOBJECT record{};
    file_.GetSegment(&record);
    TSketchPage* page = pageOf(record.Data);
    // area() clears both targets before it sets one, so at most one is open. A segment that comes
    // before an area record, or after one that was skipped, has no owner and is ignored.
    entity* owner = openArea_ ? openArea_->Outline : openPolyline_;
    if (!page || !owner) return;
    const CurrentPageScope scope(page);
    // A bulge is the tangent of a quarter of the side's angle, positive when the side turns
    // counterclockwise. A half circle of pi radians is 180 degrees and gives tan 45 = 1, or -1 in
    // the other direction; a straight side gives 0.
    double bulge = AngleToBulge(RadiansToDegrees(record.Angle));
    if (record.Direction != COM_COUNTERCLOCKWISE) bulge = -bulge;
    // One pixel's size times the width: a width wider than the window stays convertible.
    entity* vertex = newVertex(record.StartPoint,
                               record.Pen.Width * PixelSizeInWorld(CurrentDrawing(), 1), bulge);
    if (!vertex) return;
    // Colour and line type are stored on the vertex rather than on the outline, since each side
    // has its own pen. In an area, finishOpenArea later moves them on to the side's end vertex.
    vertex->color = colorCode(record.Pen.Color);
    kv_strcpy(vertex->line_style, 32, lineType(record.Pen.Style).c_str());
    appendVertex(owner, vertex);
  }

  ProgramState& state_;
  HWND window_;
  InstanceBlock& block_;
  IPVNFileConvert& file_;
  IPVNObjConv& objects_;
  // Slot k holds the sketch page for the file's page k + 1, and null until the global data has
  // been read.
  std::array<TSketchPage*, kHandheldPages> pages_{};
  bool pagesSet_ = false;
  // Set from an area record until finishOpenArea; the object itself belongs to the page's area
  // list.
  TDrawableArea* openArea_ = nullptr;
  TSketchPage* openAreaPage_ = nullptr;
  entity* openPolyline_ = nullptr;
};

// Shows the reason and returns the code, so that a failed check in ReadPvnFile can end in a single
// return statement.
std::int32_t refuse(const std::string& reason = "File format not recognized.") {
  AdviseMessage(reason);
  return kFileNotRecognized;
}

// The converter reads what a cut file still holds, and the sketch would show a cut area
// or a wall gone without a word: a handheld file is its header, its version block and
// records that are whole.
bool endsOnARecord(const std::string& fileName, const _COM_FILEHEADER& header) {
  std::vector<std::uint8_t> bytes;
  try {
    // The bytes are read again apart from the converter, because the check concerns the file's
    // real length. A file that cannot be loaded counts as damaged.
    bytes = vstream::loadFile(win::mapPath(fileName));
  } catch (const vstream::StreamError&) {
    return false;
  }
  constexpr std::uint64_t kRecordHeader = 8;
  std::uint64_t at = sizeof(_COM_FILEHEADER) + static_cast<std::uint64_t>(header.VersionInfoSize);
  while (at < bytes.size()) {
    if (bytes.size() - at < kRecordHeader) return false;
    std::int32_t size = 0;
    // The size is stored low byte first in bytes 4 to 7 of the record header and is put together
    // from the high byte down: 10 01 00 00 in hexadecimal gives 0x110 = 272.
    for (int i = 3; i >= 0; --i)
      size = static_cast<std::int32_t>((static_cast<std::uint32_t>(size) << 8) |
                                       bytes[at + 4 + static_cast<std::size_t>(i)]);
    at += kRecordHeader;
    // Comparing with the bytes that remain, instead of adding first, keeps a huge size from
    // carrying the position past the end. A size of 0 is accepted, and the walk still advances by
    // the header's 8 bytes.
    if (size < 0 || static_cast<std::uint64_t>(size) > bytes.size() - at) return false;
    at += static_cast<std::uint64_t>(size);
  }
  // A version block said to be longer than the file puts the start beyond the end; the loop is
  // then skipped and this comparison fails. A file that ends right after its version block passes.
  return at == bytes.size();
}

bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(),
                     [](double value) { return std::isfinite(value); });
}
bool finite(const _COM_dPOINT2D& point) { return finite({point.x, point.y}); }
bool finite(const _COM_dLINE2D& line) { return finite(line.First) && finite(line.Second); }

// Every number of the record that the import uses is a finite number, and a pen width
// one of 0..kWidestPen pixels.
bool finiteRecord(IPVNFileConvert& file, std::int32_t type) {
  switch (type & 0x7f) {
    case COM_OBJECT_TEXT_OBJECT: {
      _COM_TEXTOBJECT record{};
      file.GetText(&record);
      // The text is released before the numbers are tested, which works because Ref and WorldSize
      // lie in the record itself.
      CoTaskMemFree(record.Text.Text);
      return finite(record.Text.Ref) && finite(record.WorldSize);
    }
    case COM_OBJECT_LINE_OBJECT: {
      _COM_LINEOBJECT record{};
      file.GetLine(&record);
      return finite(record.Line);
    }
    case COM_OBJECT_ARC_OBJECT: {
      _COM_ARCOBJECT record{};
      file.GetArc(&record);
      return finite(record.Arc.Chord) && finite({record.Arc.Angle});
    }
    case COM_OBJECT_RECTANGLE_OBJECT: {
      _COM_BOXOBJECT record{};
      file.GetBox(&record);
      const _COM_dBOX2D& box = record.Box;
      return finite(box.First) && finite(box.Second) && finite(box.Third) && finite(box.Fourth);
    }
    case COM_OBJECT_CIRCLE_OBJECT: {
      _COM_CIRCLEOBJECT record{};
      file.GetCircle(&record);
      return finite(record.Circle.Center) && finite({record.Circle.Radius});
    }
    case COM_OBJECT_AREA_OBJECT: {
      _COM_AREAOBJECT record{};
      file.GetArea(&record);
      return finite({record.Defined.Multiplier});
    }
    // Only segments have their pen width tested, because segment() alone turns a width into
    // geometry.
    case COM_OBJECT_AREASEG_OBJECT: {
      _COM_AREASEGMENTOBJECT record{};
      file.GetSegment(&record);
      return finite(record.StartPoint) && finite({record.Angle}) && record.Pen.Width >= 0 &&
             record.Pen.Width <= kWidestPen;
    }
    // Nothing numeric is imported from the remaining kinds. A dimension record passes too, since
    // shape() discards its contents.
    default: return true;
  }
}

// What the import must know of the whole file before it makes a page.
struct FileCheck {
  // Walks the whole shape list once and leaves the converter at its end, so ReadPvnFile has to
  // start the list again for the import. An empty list is never started.
  explicit FileCheck(IPVNFileConvert& file, const _COM_VERSIONINFO& version)
      : NumbersInRange(validTime(version.CreationDate) && validTime(version.SavedDate)) {
    std::int32_t count = 0, type = 0;
    file.ShapesInList(&count);
    if (count > 0) file.StartShapeList(&type);
    for (std::int32_t i = 0; i < count; ++i, file.NextShape(&type)) {
      if ((type & 0x7f) != COM_OBJECT_GLOBALDATA) {
        // Once false, the result stays false, whatever the later records hold.
        NumbersInRange = finiteRecord(file, type) && NumbersInRange;
        continue;
      }
      _COM_GLOBAL_DATA global{};
      file.GetGlobalData(&global);
      if (!PagesOutOfRange && (global.NumberofPages < 0 || global.NumberofPages > kHandheldPages))
        PagesOutOfRange = global.NumberofPages;
      // The first global data sets the pages up; later ones change nothing.
      if (!PagesSet) Pages = global.NumberofPages;
      PagesSet = true;
    }
  }

  bool NumbersInRange;
  // The first page count a handheld cannot number.
  std::optional<std::int32_t> PagesOutOfRange;
  // Pages stays 0 when the file has no global data; the import limit then counts only the sketch's
  // own pages.
  bool PagesSet = false;
  std::int32_t Pages = 0;
};

}  // namespace

std::int32_t ReadPvnFile(WindowInstance& instance, const std::string& fileName) {
  InstanceBlock* block = instance.Block.get();
  HandheldConverter converter;
  if (!block) return refuse();
  if (!converter.File || !converter.Objects) return refuse(converter.Failure);
  const std::u16string wideName = FileNameText(fileName);
  std::int32_t success = 0;
  converter.File->ReadFile(wideName.c_str(), &success);
  // The converter reports success through the out value, and anything but 1 counts as failure.
  if (success != 1) return refuse();
  _COM_FILEINFO info{};
  converter.File->GetFileVersion(&info);
  if (!endsOnARecord(fileName, info.Header)) return refuse(kDamagedFile);
  // The whole file is checked before any page is made.
  const FileCheck check(*converter.File, info.VersionInfo);
  // A file that claims more pages than a handheld numbers is not one.
  if (check.PagesOutOfRange)
    return refuse("A handheld file holds 0 to " + std::to_string(kHandheldPages) +
                  " pages; this file claims " + std::to_string(*check.PagesOutOfRange) + ".");
  if (!check.NumbersInRange) return refuse(kNumberOutOfRange);
  // Opened into a window, the file's pages take the sketch's first ones; imported, they
  // come after them and may pass the limit that every save holds to.
  if (instance.State.ImportingSketch && block->SketchFile) {
    // CheckPagesRead reports too many pages by throwing. The exception is turned into an ordinary
    // refusal carrying its text, while the sketch is still unchanged.
    try {
      CheckPagesRead(block->SketchFile->Count + check.Pages);
    } catch (const Exception& error) {
      return refuse(error.what());
    }
  }
  // Changes to the instance begin here. The refusals all lie above, so a refused file leaves the
  // header and pages as they were.
  if (!block->Header) block->Header = std::make_unique<TVersionInfo>();
  takeVersion(*block->Header, info.VersionInfo);
  Importer importer(instance, converter);
  std::int32_t count = 0, type = 0;
  converter.File->ShapesInList(&count);
  if (count > 0) {
    converter.File->StartShapeList(&type);
    for (std::int32_t i = 0; i < count; ++i) {
      importer.shape(type);
      converter.File->NextShape(&type);
    }
  }
  // The last area has no later area record to finish it. Without this call it would keep an open
  // outline and have no side labels.
  importer.finishOpenArea();
  return 0;
}

}  // namespace vorn
