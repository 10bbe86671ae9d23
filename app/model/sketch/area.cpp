// An area's stated values and what the breakdown library computes from its outline:
// size, perimeter, orientation, pieces, fill and the outlines of the independent check.

#include "app/model/area.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/engine_colors.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/windows_text.h"
#include "database/kvdata.h"
#include "display/kvattrib.h"
#include "display/kvhatch.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

// New areas take ShowSiteBreakdown from this one bit of the PrintOptionBits setting; the other
// bits are masked off.
constexpr std::int32_t kShowSiteBreakdownBit = 0x2000;

// A missing table and a table without categories both give an empty code, so a new area can be
// made before any codes are loaded.
std::string firstCategoryCode(const TDDAList* table) {
  return table && !table->Categories.empty() ? table->Categories.front()->Name() : std::string();
}

// A setting that must fit the field it goes into.
std::int32_t checkedSetting(const ProgramState& state, Setting<std::int32_t> key,
                            std::int32_t highest) {
  // The bounds are inclusive and tested before the caller narrows the value: 256 with a highest of
  // 255 throws here, where the cast to a byte would have turned it into 0.
  std::int32_t value = state.VornwinRegistry->Integer(key);
  if (value < 0 || value > highest) throw ERangeError();
  return value;
}

TStListNode* nodeHolding(const TStList& list, const void* data) {
  // The walk ends at Tail whatever Tail's FNext holds, and an empty list ends it at once.
  for (TStListNode* node = list.Head; node; node = node == list.Tail ? nullptr : node->FNext)
    if (node->Data == data) return node;
  return nullptr;
}

// The item must hold a vertex, as its data is read without a check.
pnt_2d vertexPoint(const list_item* item) {
  const auto* vertex = GeometryOf<vertex_ent>(static_cast<const entity*>(item->data));
  return {vertex->pnt.x, vertex->pnt.y};
}

}  // namespace

// The node must not be null. The current text list is searched by text rather than by node,
// because the caller's node may be a second one for a text that the list holds.
void FreeLabelNode(TStListNode* node) {
  TStListNode* held = CurrentTextList() ? nodeHolding(*CurrentTextList(), node->Data) : nullptr;
  if (held) {
    CurrentTextList()->Delete(held);
    // When the list held this very node, Delete has already dealt with it; only a separate node is
    // still the caller's to free.
    if (held != node) delete node;
  } else {
    TTextList::DisposeText(node->Data);
    delete node;
  }
}

void DropVertexLabel(const entity* vertex) {
  TStListNode* label = VertexLabelNode(vertex);
  if (!label) return;
  // The vertex lets go of the node first, so that it does not point at freed memory.
  SetVertexLabelNode(vertex, nullptr);
  FreeLabelNode(label);
}

// Records are compared by address, not by content, and the whole list may be walked, so the cost
// grows with the page.
bool InEntityList(const data_area* area, const entity* record) {
  if (!area || !record) return false;
  for (list_item* item : ListItems(area->entities))
    if (item->data == record) return true;
  return false;
}

// Reads the settings once for areas made from them. A CalculationType outside 0 to 255 or a
// negative FillColor throws ERangeError here, before an area exists.
NewAreaSettings::NewAreaSettings(const ProgramState& state)
    : State(state),
      CalcType(
          static_cast<std::uint8_t>(checkedSetting(state, setting::cad::CalculationType, 255))),
      FillColor(static_cast<std::uint32_t>(checkedSetting(
          state, setting::cad::FillColor, std::numeric_limits<std::int32_t>::max()))),
      ShowSiteBreakdown((state.VornwinRegistry->Integer(setting::printing::PrintOptionBits) &
                         kShowSiteBreakdownBit) != 0) {}

TArea::TArea(WithoutOutline, const NewAreaSettings& settings)
    : CalcType(settings.CalcType),
      State(settings.State),
      AreaType(firstCategoryCode(settings.State.DDAList)),
      FillColor(settings.FillColor) {}

TArea::~TArea() {
  // The area must leave the list and forget it before the labels go. Assigning SizeLabel below
  // marks the area as due, which would otherwise put the address of a dying area back into the
  // list.
  if (sizeLabelsDue_) sizeLabelsDue_->remove(*this);
  sizeLabelsDue_ = nullptr;
  dropLabel(NameLabel);
  NameLabel = nullptr;
  dropLabel(SizeLabel);
  SizeLabel = nullptr;
  releaseEntities();
}

// An area is in one list at a time: it gives up its place in the old one, which resets placeDue_,
// and is then due in the new one at once, so its label is written even if no input changes.
void TArea::WatchSizeLabelFor(SizeLabelsDue& due) {
  if (sizeLabelsDue_) sizeLabelsDue_->remove(*this);
  sizeLabelsDue_ = &due;
  MarkSizeLabelDue();
}

void TArea::StopWatchingSizeLabelFor(const SizeLabelsDue& due) {
  // An area that has since been given to another list stays with that list.
  if (sizeLabelsDue_ != &due) return;
  sizeLabelsDue_->remove(*this);
  sizeLabelsDue_ = nullptr;
}

void TArea::MarkSizeLabelDue() {
  // A place of 0 or more means already due, so repeated changes keep one entry, at the position of
  // the first change.
  if (sizeLabelsDue_ && placeDue_ < 0) sizeLabelsDue_->add(*this);
}

template <typename Holder>
void MarkSizeLabelDue(Holder& holder) {
  // The input is found at its holder's address only while it is the holder's one member.
  static_assert(std::is_standard_layout_v<Holder>);
  // The downcast holds only for a holder that is the base of a real TArea; a holder standing alone
  // must not have its input assigned.
  static_cast<TArea&>(holder).MarkSizeLabelDue();
}
// The template's body is in this source file alone, so each holder type needs its line here for
// assignments made elsewhere to link.
template void MarkSizeLabelDue(MultiplierInput&);
template void MarkSizeLabelDue(SizeInput&);
template void MarkSizeLabelDue(SizeLabelLink&);
template void MarkSizeLabelDue(SignInput&);

// The area must not be in the list yet: a second entry would overwrite placeDue_, and remove could
// then no longer clear the first.
void SizeLabelsDue::add(TArea& area) {
  area.placeDue_ = static_cast<std::int32_t>(areas_.size());
  areas_.push_back(&area);
}

void SizeLabelsDue::remove(TArea& area) {
  if (area.placeDue_ < 0) return;
  // The place is emptied rather than closed up, which keeps the other areas' placeDue_ right
  // without touching them.
  areas_[static_cast<std::size_t>(area.placeDue_)] = nullptr;
  area.placeDue_ = -1;
  // Areas that come and go between passes leave no more places than there are areas due.
  if (++vacant_ * 2 <= areas_.size()) return;
  // With four places, the first two removals return above, as 2 and 4 do not exceed 4; the third
  // makes 6, and the one area left moves to place 0.
  std::erase(areas_, nullptr);
  vacant_ = 0;
  // Erasing shifted the entries, so each remaining area must learn its new place before the next
  // removal uses it.
  for (std::size_t i = 0; i < areas_.size(); ++i)
    areas_[i]->placeDue_ = static_cast<std::int32_t>(i);
}

std::vector<TArea*> SizeLabelsDue::Take() {
  std::erase(areas_, nullptr);
  vacant_ = 0;
  // With their places reset, the areas can become due again while the caller works through the
  // result. The result is no longer tied to them: an area destroyed meanwhile is not taken out of
  // it.
  for (TArea* area : areas_) area->placeDue_ = -1;
  return std::exchange(areas_, {});
}

void TArea::releaseEntities() {
  RemoveFill();
  // The side labels are reached through the outline's vertices, so they have to go before the
  // outline does.
  if (Outline && Outline->geometry) DetachVertexLabels(Outline);
  dropEntity(Outline);
  Outline = nullptr;
  dropEntity(AuxEntity);
  AuxEntity = nullptr;
}

// Lets go, without freeing, of whatever the two sets contain, so that the destructor leaves those
// records to the page. Links to anything else stay and are still released by the area.
void TArea::LeaveToPage(const AddressSet& entities, const AddressSet& texts) {
  if (entities.contains(Outline)) Outline = nullptr;
  for (entity** record : {&FillEntity, &AuxEntity})
    if (entities.contains(*record)) *record = nullptr;
  if (texts.contains(NameLabel)) NameLabel = nullptr;
  if (texts.contains(SizeLabel)) SizeLabel = nullptr;
}

void TArea::dropLabel(TStListNode* node) {
  if (node && CurrentDataArea()) FreeLabelNode(node);
}

// An entity of the data area is removed from it; one outside it (a new area's
// placeholder outline) is freed.
void TArea::dropEntity(entity* record) {
  if (!record) return;
  if (InEntityList(CurrentDataArea(), record))
    kv_update_entity_list(CurrentDataArea(), 2, record);
  else
    kv_purge_entity(record);
}

// Closed is worked out afresh from the polyline's flag on each call, so a value copied into it
// lasts only until the next one. An outline that is no polyline counts as open.
bool TArea::GetClosed() {
  const auto* polyline = Outline && Outline->geometry && Outline->entity_type == ENTITY_POLYLINE
                             ? GeometryOf<polyline_ent>(Outline)
                             : nullptr;
  Closed = polyline && (polyline->flags & 1) != 0;
  return Closed;
}

// Values 1 to 5 are stored as given; 0 and anything above 5 take the CalculationType setting
// instead.
void TArea::SetCalcType(std::int32_t value) {
  CalcType = static_cast<std::uint8_t>(
      value == 0 || value > 5 ? checkedSetting(State, setting::cad::CalculationType, 255) : value);
}

void TArea::SetFill(std::uint16_t pattern, std::uint32_t color, double scale) {
  header* values = CurrentDataArea() ? CurrentDataArea()->header : nullptr;
  const double savedScale = values ? values->ltscale : 0;
  // The data area's line type scale is lent to the fill while it is made and put back at the end.
  if (values) values->ltscale = scale;
  // Patterns outside 9000 to 9066 are only recorded, and the old fill entity goes; those inside
  // get a new entity made from the outline.
  if (pattern < 9000 || pattern > 9066) {
    RemoveFill();
    FillPattern = pattern;
    FillColor = color;
  } else {
    FillPattern = pattern;
    // Colors 0 to 7 and 9000 to 9007 are passed on unchanged; others are converted first, so
    // FillColor may differ from the color asked for.
    const bool engineColor = color <= 7 || (color >= 9000 && color <= 9007);
    FillColor = engineColor ? color : static_cast<std::uint32_t>(ColorToBasicCode(color));
    RemoveFill();
    kv_set_fillstyle(CurrentDrawing(), pattern);
    kv_set_fillcolor(CurrentDrawing(), static_cast<std::int32_t>(FillColor));
    FillEntity = kv_fill_entity(CurrentDrawing(), Outline);
  }
  if (values) values->ltscale = savedScale;
}

void TArea::RemoveFill() {
  dropEntity(FillEntity);
  FillEntity = nullptr;
}

void TArea::DetachVertexLabels(entity* polyline) {
  // A circle's outline has no vertices and so no side labels.
  if (!polyline || polyline->entity_type != ENTITY_POLYLINE || !polyline->geometry) return;
  for (list_item* item : ListItems(GeometryOf<polyline_ent>(polyline)->vertices)) {
    auto* vertex = static_cast<entity*>(item->data);
    TStListNode* label = vertex ? VertexLabelNode(vertex) : nullptr;
    if (!label) continue;
    if (CurrentDataArea())
      FreeLabelNode(label);
    else
      delete label;
    // With the link cleared, a second pass over the same vertices finds no label to free again.
    SetVertexLabelNode(vertex, nullptr);
  }
}

void TArea::ClearCalculations() {
  ClearBreakdownVertices();
  ClearBreakdownRecords();
}

void TArea::ClearBreakdownRecords() {
  BreakdownRecords.clear();
  BreakdownCount = 0;
}

// The gap an open outline leaves between its last and first vertex: ending at (3, 4) after
// starting at (0, 0) gives 5. Closed outlines and those with fewer than two vertices give 0.
double TArea::ClosureDistance() {
  if (GetClosed() || !Outline || !Outline->geometry) return 0;
  const list_hdr* vertices = GeometryOf<polyline_ent>(Outline)->vertices;
  if (!vertices || vertices->count < 2) return 0;
  return PointDistance(vertexPoint(vertices->tail), vertexPoint(vertices->head));
}

double TArea::ClosureErrorPercent() {
  // The perimeter is refreshed first, and for an open outline it leaves the gap out: a gap of 0.5
  // on a perimeter of 200 gives 0.25 percent.
  CalcPerimeter();
  const double gap = ClosureDistance();
  if (kv_parmnotzero(gap, 1e-5) && kv_parmnotzero(Perimeter, 1e-5)) return gap / Perimeter * 100;
  return 0;
}

std::int32_t TArea::ClosureRatio() {
  CalcPerimeter();
  const double gap = ClosureDistance();
  if (gap == 0) return 0;
  const double ratio = std::nearbyint(Perimeter / gap);
  // Checked before the cast, which is undefined for a value that does not fit. A perimeter of 200
  // over a gap of 0.5 gives 400, but over a gap of 1e-9 it throws.
  if (ratio > std::numeric_limits<std::int32_t>::max() ||
      ratio < std::numeric_limits<std::int32_t>::min())
    throw ERangeError();
  return static_cast<std::int32_t>(ratio);
}

bool TArea::IsClosable() {
  if (GetClosed()) return true;
  const list_hdr* vertices =
      Outline && Outline->geometry ? GeometryOf<polyline_ent>(Outline)->vertices : nullptr;
  if (!vertices || vertices->count < 2) return false;
  // The outline is closable when its last side, redrawn to end at the first vertex, would keep its
  // direction and length within the tolerances below.
  const pnt_2d before = vertexPoint(vertices->tail->prev);
  const pnt_2d last = vertexPoint(vertices->tail);
  const pnt_2d first = vertexPoint(vertices->head);
  const std::int32_t precision =
      State.VornwinRegistry->Integer(setting::cad::SurveyDecimalPrecision);
  // The tolerance is half a unit of the last decimal shown: a precision of 2 gives 0.5 / 100 =
  // 0.005. A precision of 0 uses 1e-4, not half a whole unit.
  const double eps =
      precision == 0 ? 1e-4 : 0.5 / IntPower(10, static_cast<std::uint8_t>(precision));
  return kv_parmeq(GetLineAngle(before, last), GetLineAngle(before, first), 1.0 / 3600) &&
         kv_parmzero(PointDistance(before, last) - PointDistance(before, first), eps);
}

void TArea::ensureBreakdown() {
  // Empty records stand for not yet calculated, so an area whose breakdown fails is tried again on
  // each request.
  if (BreakdownRecords.empty()) CalcBreakdown();
}

std::vector<BreakdownSummary> TArea::BreakdownSummaryList() {
  ensureBreakdown();
  std::vector<BreakdownSummary> summaries;
  for (const BreakdownRecord& record : BreakdownRecords) {
    const BreakdownPiece& piece = record.Piece;
    // Both dimensions start at 0 and stay so for kinds not handled below, which report their area
    // alone.
    BreakdownSummary summary{static_cast<std::int16_t>(piece.kind), 0, 0, piece.area};
    if (piece.kind == BREAKDOWN_FOUR_CORNER) {
      summary.FirstDimension = piece.geometry.four_corner.longest_side;
      summary.SecondDimension = piece.geometry.four_corner.adjoining_side;
    } else if (piece.kind == BREAKDOWN_TRIANGLE) {
      summary.FirstDimension = piece.geometry.triangle.base;
      summary.SecondDimension = piece.geometry.triangle.height;
    } else if (piece.kind == BREAKDOWN_CIRCULAR_SEGMENT) {
      summary.FirstDimension = piece.geometry.segment.bulge;
      summary.SecondDimension = piece.geometry.segment.chord;
    }
    summaries.push_back(summary);
  }
  return summaries;
}

void TArea::FreeBreakdownSummaryList(std::vector<BreakdownSummary>& list) {
  // Swapping with a temporary gives the storage back, which clear() need not do.
  std::vector<BreakdownSummary>().swap(list);
}

// The order and widths are the stream's layout: 2 + 8 + 8 + 8 = 26 bytes, a sum that
// WriteBreakdownSummary counts on.
void WriteSummaryFields(vstream::Writer& writer, const BreakdownSummary& summary) {
  writer.writeInt16(summary.Kind);
  writer.writeDouble(summary.FirstDimension);
  writer.writeDouble(summary.SecondDimension);
  writer.writeDouble(summary.Area);
}

std::int32_t TArea::WriteBreakdownSummary(vstream::Writer& writer) {
  // Four bytes for the leading integer and 26 for the fields, so three pieces return 90. A field
  // added to WriteSummaryFields must be added here too.
  constexpr std::int32_t kItemBytes = 4 + 26;
  std::vector<BreakdownSummary> summaries = BreakdownSummaryList();
  for (const BreakdownSummary& summary : summaries) {
    writer.writeInt32(3);
    WriteSummaryFields(writer, summary);
  }
  const auto written = static_cast<std::int32_t>(summaries.size()) * kItemBytes;
  FreeBreakdownSummaryList(summaries);
  return written;
}

}  // namespace vorn
