// An area as it is drawn: outline vertices added, taken back and put again, the outline
// closed, and its area type checked against the code table.

#include "app/model/drawable_area.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "app/model/area_code_table.h"
#include "app/model/drawable_text.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_changes.h"
#include "app/model/undo_records.h"
#include "database/kvdata.h"

namespace vorn {
namespace {

list_hdr* outlineVertices(const entity* outline) {
  // Null stands for "no vertex list yet", as with an outline that has no geometry; callers test
  // for it before touching vertices.
  if (!outline || outline->entity_type != ENTITY_POLYLINE || !outline->geometry) return nullptr;
  return GeometryOf<polyline_ent>(outline)->vertices;
}

vertex_ent* vertexOf(const list_item* item) {
  return GeometryOf<vertex_ent>(static_cast<entity*>(item->data));
}

// The head of an outline's vertex list points back at its tail; the link is cleared
// while the list changes.
template <typename Change>
auto changeRing(list_hdr* vertices, Change change) {
  // The closing link is rebuilt from the head and tail as they are after the change, so adding or
  // deleting at either end leaves the ring right. A list emptied by the change has nothing to
  // link.
  if (vertices->head) vertices->head->prev = nullptr;
  auto result = change();
  if (vertices->head) vertices->head->prev = vertices->tail;
  return result;
}

pnt_3d lastPoint(const list_hdr* vertices) {
  // An empty list counts as ending at the origin, which keeps the offsets below defined for the
  // first vertex.
  return vertices->tail ? vertexOf(vertices->tail)->pnt : pnt_3d{};
}

// The width the drawing's pen was given for the area being drawn: an outline takes its
// definition's width as a rectangle or a clone of the same code does.
double currentPolylineWidth() {
  return CurrentDataArea() && CurrentDataArea()->header ? CurrentDataArea()->header->tracewid : 0;
}

TWindowsDimension* labelOf(const entity* vertex) {
  TStListNode* node = VertexLabelNode(vertex);
  return node ? static_cast<TWindowsDimension*>(node->Data) : nullptr;
}

}  // namespace

TDrawableArea::TDrawableArea(const ProgramState& state)
    : TDrawableArea(WithoutOutline{}, NewAreaSettings(state)) {
  // The outline starts as a bare entity; AddVertex gives it a polyline with the first point.
  Outline = kv_create_default_entity(CurrentDataArea());
}

TDrawableArea::TDrawableArea(WithoutOutline tag, const NewAreaSettings& settings)
    : TArea(tag, settings), ShowSiteBreakdown(settings.ShowSiteBreakdown) {
  const TDDAList* table = settings.State.DDAList;
  // A new area takes the first type of the first category, or "GLA1" when the table is absent or
  // that category is missing or empty.
  AreaType = table && !table->Categories.empty() && !table->Categories.front()->Children.empty()
                 ? table->Categories.front()->Children.front()->Name()
                 : "GLA1";
  CalcType = 0;
}

TDrawableArea::~TDrawableArea() {
  // Parked labels belong to this area and are freed with it; empty slots are skipped.
  if (ParkedSideLabels)
    for (const auto& [handle, labels] : *ParkedSideLabels)
      for (TStListNode* label : labels)
        if (label) FreeLabelNode(label);
  freeRedoList();
}

bool TDrawableArea::AddVertex(const pnt_2d& point) {
  // An outline whose geometry is something other than a polyline cannot be extended.
  if (!Outline || (Outline->geometry && Outline->entity_type != ENTITY_POLYLINE)) return false;
  const double width = currentPolylineWidth();
  // Coordinates are kept to four decimals: 12.345678 becomes 12.3457.
  const pnt_3d at{std::nearbyint(point.x * 10000) / 10000, std::nearbyint(point.y * 10000) / 10000,
                  0};
  entity* vertex = kv_create_default_entity(CurrentDataArea());
  vertex_ent* geometry = vertex ? kv_create_vertex_ent() : nullptr;
  if (!geometry) {
    kv_purge_entity(vertex);
    return false;
  }
  kv_set_vertex_ent(&at, width, width, 0, 0, 0, 0, 0, 0, 0, geometry);
  kv_set_entity_geometry(vertex, ENTITY_VERTEX, geometry);
  if (!Outline->geometry) {
    CreateOutline();
    std::memcpy(Outline->line_style, vertex->line_style, sizeof Outline->line_style);
  }
  list_hdr* vertices = outlineVertices(Outline);
  // The new side starts at the old last vertex, so its starting width is set there.
  if (vertices->tail) vertexOf(vertices->tail)->start_width = width;
  const bool added = changeRing(
      vertices, [&] { return ll_add_list_item(vertices, LL_TAIL, vertex, ENTITY_VERTEX) != 0; });
  if (!added) kv_purge_entity(vertex);
  // A new vertex takes the place of the one most recently removed. Older entries stay, and since
  // they are stored as offsets they can still be restored from the new end.
  if (RedoList && RedoList->tail)
    discardRedoEntry(static_cast<entity*>(ll_delete_list_item(RedoList, LL_TAIL, LL_TAIL)));
  return added;
}

void TDrawableArea::CreateOutline() {
  polyline_ent* polyline = kv_create_polyline_ent();
  if (!polyline) return;
  list_hdr empty{};
  const pnt_3d elevation{
      0, 0,
      CurrentDataArea() && CurrentDataArea()->header ? CurrentDataArea()->header->elevation : 0};
  const double width = currentPolylineWidth();
  kv_set_polyline_ent(1, &elevation, 0, width, width, 0, 0, 0, 0, 0, &empty, polyline);
  if (!Outline) {
    kv_purge_polyline_ent(polyline);
    return;
  }
  kv_set_entity_geometry(Outline, ENTITY_POLYLINE, polyline);
  // The outline joins the page's entities only once it has its geometry.
  kv_update_entity_list(CurrentDataArea(), 0, Outline);
}

void TDrawableArea::RemoveLastVertex() {
  list_hdr* vertices = outlineVertices(Outline);
  if (!vertices || !vertices->tail) return;
  auto* vertex = static_cast<entity*>(vertices->tail->data);
  // The label leaves the page's texts; the vertex keeps it in a node of its own.
  if (TStListNode* node = VertexLabelNode(vertex)) {
    if (CurrentTextList()) CurrentTextList()->Unlink(node);
    auto* label = static_cast<TWindowsDimension*>(node->Data);
    delete node;
    // The owner is the vertex's list item, which the deletion below takes away.
    label->SetOwner(nullptr);
    SetVertexLabelNode(vertex, new TStListNode(label));
  }
  changeRing(vertices, [&] { return ll_delete_list_item(vertices, LL_TAIL, LL_TAIL); });
  if (!RedoList) RedoList = ll_create_list();
  // With nowhere to keep it, the vertex is freed for good.
  if (!RedoList) {
    discardRedoEntry(vertex);
    return;
  }
  vertex_ent* geometry = GeometryOf<vertex_ent>(vertex);
  const pnt_3d old = geometry->pnt;
  const pnt_3d last = lastPoint(vertices);
  // The position becomes an offset from the new last vertex: with (10,0) last, a removed (10,5) is
  // stored as (0,-5).
  geometry->pnt.x = last.x - old.x;
  geometry->pnt.y = last.y - old.y;
  // The side to the removed vertex is gone: its bulge waits with the vertex, so that the
  // next side drawn from the new last vertex starts straight.
  if (vertices->tail) geometry->bulge = std::exchange(vertexOf(vertices->tail)->bulge, 0);
  ll_add_list_item(RedoList, LL_TAIL, vertex, ENTITY_VERTEX);
  // The label is stored relative to its vertex: text at (11,2) beside (10,5) becomes (1,-3).
  if (TWindowsDimension* label = labelOf(vertex))
    label->SetPosition({label->TextPosition.x - old.x, label->TextPosition.y - old.y});
}

bool TDrawableArea::RestoreLastVertex() {
  list_hdr* vertices = outlineVertices(Outline);
  if (!vertices || !RedoList || !RedoList->tail) return false;
  auto* vertex = static_cast<entity*>(ll_delete_list_item(RedoList, LL_TAIL, LL_TAIL));
  vertex_ent* geometry = GeometryOf<vertex_ent>(vertex);
  // Read before the vertex is added back, since it would then be the last point itself.
  const pnt_3d last = lastPoint(vertices);
  // The same subtraction undoes the stored offset: 0 - (-5) gives 5 again. If the last vertex has
  // changed meanwhile, the restored side keeps its length and direction from there.
  geometry->pnt.x = last.x - geometry->pnt.x;
  geometry->pnt.y = last.y - geometry->pnt.y;
  if (vertices->tail) {
    vertex_ent* before = vertexOf(vertices->tail);
    // Width and bulge return to the vertex where the side starts, and the restored one is left
    // straight for the side after it.
    before->start_width = geometry->end_width;
    before->bulge = std::exchange(geometry->bulge, 0);
  }
  changeRing(vertices, [&] { return ll_add_list_item(vertices, LL_TAIL, vertex, ENTITY_VERTEX); });
  if (TStListNode* node = VertexLabelNode(vertex)) {
    auto* label = static_cast<TWindowsDimension*>(node->Data);
    // The tail is now the restored vertex's new list item, so this has to follow the adding.
    label->SetOwner(vertices->tail);
    label->SetPosition(
        {label->TextPosition.x + geometry->pnt.x, label->TextPosition.y + geometry->pnt.y});
    if (CurrentTextList()) CurrentTextList()->AppendNode(node);
  }
  return true;
}

void TDrawableArea::CloseArea(TSketchPage& page) {
  if (list_hdr* vertices = outlineVertices(Outline)) {
    // The lowest flag bit marks the polyline closed; no vertex repeating the first is added.
    GeometryOf<polyline_ent>(Outline)->flags |= 1;
    if (vertices->head) vertices->head->prev = vertices->tail;
    RenewAdditionRecord(CurrentDataArea(), Outline);
  }
  // The size is measured before the labels are refreshed because they show the net size. The
  // announcement comes last, when outline, size and labels agree.
  CalcSize();
  if (RefreshAreaValueLabels(page) && page.Owner)
    AnnounceSketchChange(*page.Owner, SketchChange::AreaLabels);
  freeRedoList();
  AnnounceAreasChanged(page);
}

// A removed vertex that will not come back goes with its label.
void TDrawableArea::discardRedoEntry(entity* vertex) {
  if (TStListNode* node = VertexLabelNode(vertex)) {
    TTextList::DisposeText(node->Data);
    delete node;
    // The link is cleared so that the entity does not point at a freed node when it is purged.
    SetVertexLabelNode(vertex, nullptr);
  }
  kv_purge_entity(vertex);
}

void TDrawableArea::freeRedoList() {
  if (!RedoList) return;
  while (RedoList->head)
    discardRedoEntry(static_cast<entity*>(ll_delete_list_item(RedoList, LL_HEAD, LL_HEAD)));
  ll_purge_list(RedoList);
  RedoList = nullptr;
}

void TDrawableArea::ValidateAreaType(KnownAreaCodes& codes) {
  if (codes.contains(AreaType)) return;
  CodeReplaced = 1;
  // The old code is saved before AreaType is overwritten below.
  ReplacedCode = AreaType;
  constexpr std::size_t kReplacementCategory = 8;
  const TDDAList* table = State.DDAList;
  // The replacement is the name of the ninth category itself, not of a type inside it; a table
  // with eight or fewer categories falls back to "GLA1".
  AreaType = !table || table->Categories.size() <= kReplacementCategory
                 ? "GLA1"
                 : table->Categories[kReplacementCategory]->Name();
}

void TDrawableArea::PieceLabelPrefix(std::string& text) const {
  text.clear();
  // Numbers are expected from 1 and written in base 26 with "a" as zero: 1 gives "a", 26 gives
  // "z", 27 gives "ba".
  std::int64_t rest = ListNumber - 1;
  std::int64_t place = 26LL * 26 * 26 * 26 * 26 * 26;
  for (; place >= 26; place /= 26) {
    const std::int64_t digit = rest / place;
    // Leading zeros are dropped, but once a letter is out a zero is written as "a": 677 leaves
    // 676, which gives "baa".
    if (digit != 0 || !text.empty()) text += static_cast<char>('a' + digit % 26);
    rest %= place;
  }
  // The last digit is written even when it is zero, so the prefix is not empty.
  text += static_cast<char>('a' + rest);
}

}  // namespace vorn
