// Size, perimeter, orientation and breakdown of an area by the area breakdown
// library.

#include <cmath>

#include "app/model/area.h"
#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/label_helpers.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// A status of the library that the program does not know.
void reportVersionMismatch() {
  MessageBoxA(nullptr, "AREASPLIT16.DLL version mismatch.", "Notice", MB_OK);
}

// These statuses reach the caller through CalcStatus alone; any other status that acceptStatus
// refuses also brings up the message box.
bool isLibraryFailure(std::int32_t status) { return status == -1 || status == -2 || status == -3; }

// Land and site areas may cross their first and last-but-one sides.
bool mayCrossItself(TDDAList* table, const std::string& code) {
  // Without a table, or with a code it does not list, crossing is not allowed.
  TDDA* definition = table ? FindAreaType(*table, code) : nullptr;
  return definition && (table->IsInCategory(kSiteCategory, *definition) ||
                        table->IsInCategory(kLandCategory, *definition));
}

BreakdownRecord segmentRecord(std::int32_t number, const pnt_2d& start, const pnt_2d& end,
                              double bulge, double chord, double area) {
  BreakdownRecord record;
  record.Piece.kind = BREAKDOWN_CIRCULAR_SEGMENT;
  record.Piece.geometry.segment = {start, end, bulge, chord};
  record.Piece.area = area;
  record.Number = number;
  return record;
}

}  // namespace

BreakdownChain TArea::BuildBreakdownVertices() {
  // Old pieces go together with the old vertices, so calling this also discards the stored
  // breakdown. The new chain is returned, and the caller has to store it.
  ClearBreakdownVertices();
  ClearBreakdownRecords();
  BreakdownChain chain;
  if (!Outline || Outline->entity_type != ENTITY_POLYLINE) return chain;
  const auto* polyline = GeometryOf<polyline_ent>(Outline);
  if (polyline && polyline->vertices) {
    list_hdr* vertices = polyline->vertices;
    chain.reserve(static_cast<std::size_t>(std::max(vertices->count, 1)));
    for (list_item* item = vertices->head; item;) {
      // The next item is read first because an item without data is deleted from the outline's own
      // list below.
      list_item* next = item == vertices->tail ? nullptr : item->next;
      if (!item->data) {
        vertices->current = item;
        ll_delete_list_item(vertices, LL_CURRENT, LL_NEXT);
      } else if (const auto* vertex = GeometryOf<vertex_ent>(static_cast<entity*>(item->data))) {
        chain.push_back({vertex->pnt.x, vertex->pnt.y, vertex->bulge, nullptr});
      }
      item = next;
    }
  }
  // A polyline without usable vertices yields one default vertex, while an outline that is no
  // polyline yields none. CalcSize rejects both, but CalcPerimeter gives 0 for the first and -1
  // for the second.
  if (chain.empty()) chain.push_back({});
  // The links point into the chain's own storage, so they are made after the last push_back, which
  // could have moved the vertices.
  LinkChain(chain);
  return chain;
}

bool TArea::acceptStatus(std::int32_t status) {
  // A crossed outline is reported as its orientation plus an offset; taking the offset off leaves
  // the orientation.
  const std::int32_t sense = status - BREAKDOWN_FIRST_SIDE_CROSSED;
  const bool crossed = sense == BREAKDOWN_COUNTER_CLOCKWISE || sense == BREAKDOWN_CLOCKWISE;
  if (status != BREAKDOWN_COUNTER_CLOCKWISE && status != BREAKDOWN_CLOCKWISE && !crossed) {
    CalcStatus = status;
    return false;
  }
  const std::int32_t base = crossed ? sense : status;
  Orientation = base == BREAKDOWN_COUNTER_CLOCKWISE ? 1 : -1;
  // A crossing that the area type does not permit still returns true: the size is kept, but
  // CalcStatus is -1, which stops CalcBreakdown before it makes pieces.
  CalcStatus = !crossed || mayCrossItself(State.DDAList, AreaType) ? 1 : -1;
  return true;
}

std::int32_t TArea::CalcSize() {
  SqFt = Perimeter = WallArea = AvgWallHeight = 0;
  CalcStatus = 0;
  BreakdownVertices = BuildBreakdownVertices();
  if (BreakdownVertices.size() <= 1) return CalcStatus = -1;
  // Two vertices enclose something only through their arcs, so they are measured here without the
  // library.
  if (BreakdownVertices.size() == 2) return CalcStatus = CalcTwoSegmentArea();
  double area = 0;
  std::int32_t status = CalcAreaSimple(BreakdownVertices.data(), &area);
  area = std::fabs(area);
  // The library's sign is dropped, and an area under 1e-7 counts as a failure whatever the status
  // was. As -3 is a known failure, no message appears.
  if (area < 1e-7) {
    status = -3;
    area = 0;
  }
  if (acceptStatus(status)) {
    CalcPerimeter();
    ClearWallArea();
    SqFt = area;
    ApplySubtractFrom();
  } else if (!isLibraryFailure(status)) {
    ClearBreakdownRecords();
    reportVersionMismatch();
  }
  return CalcStatus;
}

std::int32_t TArea::CalcBreakdown() {
  SqFt = Perimeter = WallArea = AvgWallHeight = 0;
  CalcStatus = 0;
  // CalcSize screens the outline first; a failed or unpermitted one ends here without pieces.
  if (CalcSize() <= 0) return CalcStatus;
  // With 32 added below, CalcType 2 passes 37, CalcType 3 passes 42 and every other type 48.
  const std::int32_t flags = CalcType == 2 ? 5 : CalcType == 3 ? 10 : 16;
  const BreakdownOptions options{flags | 32, 50, 1, 1e-5};
  SetOptions(&options);
  // Rebuilding also clears the records CalcSize may have left. For a two-vertex outline it has
  // already stored its segments, and they would otherwise be listed twice.
  BreakdownVertices = BuildBreakdownVertices();
  if (BreakdownVertices.size() <= 1) return CalcStatus = -1;
  if (BreakdownVertices.size() == 2) return CalcStatus = CalcTwoSegmentArea();
  BreakdownPiece* pieces = nullptr;
  const std::int32_t status = CalcArea(BreakdownVertices.data(), &pieces);
  if (acceptStatus(status)) {
    CalcPerimeter();
    ClearWallArea();
    StoreBreakdown(pieces);
  } else if (!isLibraryFailure(status)) {
    ClearBreakdownRecords();
    reportVersionMismatch();
  }
  // Runs for accepted and refused statuses alike, and after StoreBreakdown, which still reads the
  // library's pieces.
  DeleteCalcs(&pieces);
  return CalcStatus;
}

// The library frees a polygon piece's ring with the piece: the record keeps a copy.
void TArea::StoreBreakdown(const BreakdownPiece* pieces) {
  ClearBreakdownRecords();
  // Without pieces the size found by CalcSize stands; with them it is replaced by their sum.
  if (!pieces) return;
  SqFt = 0;
  std::int32_t number = 0;
  for (const BreakdownPiece* piece = pieces; piece; piece = piece->next) {
    BreakdownRecord& record = BreakdownRecords.emplace_back();
    record.Piece = *piece;
    // The copied link would point into the library's list, which is deleted after this returns.
    record.Piece.next = nullptr;
    record.Number = ++number;
    if (piece->kind == BREAKDOWN_TRIANGLE) RightTriangleLegs(record.Piece.geometry.triangle);
    if (piece->kind == BREAKDOWN_POLYGON) {
      for (const BreakdownVertex* v = piece->geometry.polygon.vertices; v; v = v->next)
        record.PolygonVertices.push_back({v->x, v->y, v->bulge, nullptr});
      // The ring now runs through the record's own vertices, so it outlasts the library's piece.
      record.Piece.geometry.polygon.vertices = LinkChain(record.PolygonVertices);
    }
    SqFt += piece->area;
  }
  BreakdownCount = number;
  ApplySubtractFrom();
}

void TArea::ApplySubtractFrom() {
  if (!SubtractFromPtr) return;
  // A size of 0 is taken as not yet calculated, so the other area is worked out on demand. For
  // sizes of 1200 here and 200 there, 1000 remains.
  if (SubtractFromPtr->SqFt == 0) SubtractFromPtr->CalcBreakdown();
  SqFt -= SubtractFromPtr->SqFt;
}

double TArea::ArcLength(const pnt_2d& start, const pnt_2d& end, double bulge) {
  if (!BendsSide(bulge)) return PointDistance(start, end);
  // The bulge is the tangent of a quarter of the arc's angle: a bulge of 1 gives 180 degrees, so
  // over a chord of 2 the radius is 1 and the length pi.
  const double angle = RadiansToDegrees(4 * std::atan(bulge));
  arc_ent arc{};
  ArcFromChord(start, end, angle, arc);
  return arc.radius * kPi * 2 * angle / 360;
}

void TArea::CalcPerimeter() {
  Perimeter = 0;
  // A chain already built is used as it is, so after a change to the outline it must be cleared
  // first, or the old outline is measured.
  if (BreakdownVertices.empty()) BreakdownVertices = BuildBreakdownVertices();
  if (BreakdownVertices.empty()) {
    Perimeter = -1.0;
    return;
  }
  auto side = [](const BreakdownVertex& from, const BreakdownVertex& to) {
    const pnt_2d start{from.x, from.y}, end{to.x, to.y};
    // A side's bulge is stored at the vertex it starts from. Its sign tells only the direction of
    // the bend, so it is dropped to keep the length positive.
    const double bulge = std::fabs(from.bulge);
    return bulge == 0 ? PointDistance(start, end) : ArcLength(start, end, bulge);
  };
  // Summed in chain order, as the sides come.
  const BreakdownVertex* const first = BreakdownVertices.data();
  const BreakdownVertex* const last = first + BreakdownVertices.size() - 1;
  double perimeter = 0;
  for (const BreakdownVertex* from = first; from != last; ++from) perimeter += side(*from, from[1]);
  // An open outline has no side back to its start: four corners of a square with sides of 10 give
  // 30 when open and 40 when closed.
  if (GetClosed()) perimeter += side(*last, *first);
  Perimeter = perimeter;
}

// Two vertices make two arcs over one chord: each bulged side is a circular
// segment, on the same side of the chord or on opposite sides.
std::int32_t TArea::CalcTwoSegmentArea() {
  Orientation = 1;
  SqFt = 0;
  const BreakdownVertex& first = BreakdownVertices[0];
  const BreakdownVertex& second = BreakdownVertices[1];
  // Opposite bulges such as 0.5 and -0.5 run out and back along the same arc, and two zeros along
  // the same line, so nothing is enclosed.
  if (first.bulge + second.bulge == 0) return -1;
  const pnt_2d p{first.x, first.y}, q{second.x, second.y};
  const double chord = PointDistance(p, q);
  double total = 0;
  if (first.bulge != 0) {
    const double area = SegmentArea(p, q, first.bulge);
    BreakdownRecords.push_back(segmentRecord(1, p, q, first.bulge, chord, area));
    total += area;
  }
  if (second.bulge != 0) {
    const bool sameSign =
        (first.bulge > 0 && second.bulge > 0) || (first.bulge < 0 && second.bulge < 0);
    const double area =
        sameSign ? SegmentArea(p, q, second.bulge) : -SegmentArea(p, q, second.bulge);
    // The second side runs back from q to p, and it keeps the number 2 even when the first side is
    // straight and has no record.
    BreakdownRecords.push_back(segmentRecord(2, q, p, second.bulge, chord, area));
    total += area;
  }
  if (total < 0) {
    // The pieces change sign together with the total, so they still add up to the size, which is
    // stored as positive.
    Orientation = -Orientation;
    for (BreakdownRecord& record : BreakdownRecords) record.Piece.area = -record.Piece.area;
    total = -total;
  }
  SqFt = total;
  // The chain is already filled here, so CalcPerimeter does not rebuild it, which would clear the
  // records just added.
  CalcPerimeter();
  return 1;
}

}  // namespace vorn
