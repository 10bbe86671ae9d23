// The result list of an explode.

#include "display/explode/pieces.h"

#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"

#include <cstdlib>

namespace kvview {

// Collects the pieces of an explode in a list that the object owns until release hands it over.
// addLine, addArc and addFace build a record and pass it to add, which wraps it in an entity with
// the source's common fields; addChain builds on addLine and addFace. If the list could not be
// created, they add nothing. The context and source are held by reference and must outlive the
// object.
Pieces::Pieces(const scrn_glb& context, const entity& source)
    : context_(context), source_(source), list_(ll_create_list()) {}

Pieces::~Pieces() { kv_purge_entity_list(list_); }

pnt_3d Pieces::placed(const pnt_3d& point) const {
  if (context_.blk_active != 1) return point;
  pnt_3d out;
  kv_transformpnt3d(context_.blk_matrix, &point, &out);
  return out;
}

void Pieces::add(int32_t type, void* record) {
  entity* piece = record ? kv_create_entity() : nullptr;
  if (!piece) {
    // add owns the record from the call on, so it is freed when no entity can take it.
    std::free(record);
    return;
  }
  // The common fields are the source's; drawing lists, places and extended
  // data stay the piece's own.
  entity own = *piece;
  *piece = source_;
  piece->handle = own.handle;
  piece->extdata = own.extdata;
  piece->places = own.places;
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place)
    piece->drawing_list[place] = own.drawing_list[place];
  // The assignment above also copied the source's geometry pointer; clearing it keeps the source's
  // record out of the setter's reach.
  piece->geometry = nullptr;
  kv_set_entity_geometry(piece, type, record);
  if (!ll_add_list_item(list_, LL_TAIL, piece, type)) kv_purge_entity(piece);
}

void Pieces::addLine(const pnt_3d& start, const pnt_3d& end) {
  line_ent* line = list_ ? kv_create_line_ent() : nullptr;
  if (line) *line = {start, end};
  add(ENTITY_LINE, line);
}

void Pieces::addArc(const pnt_3d& centre, double radius, double start_degrees, double end_degrees) {
  arc_ent* arc = list_ ? kv_create_arc_ent() : nullptr;
  if (arc) *arc = {centre, radius, start_degrees, end_degrees};
  add(ENTITY_ARC, arc);
}

void Pieces::addFace(const pnt_3d& a, const pnt_3d& b, const pnt_3d& c, const pnt_3d& d) {
  face_3d_ent* face = list_ ? kv_create_3dface_ent() : nullptr;
  if (face) *face = {a, b, c, d, 0};
  add(ENTITY_3DFACE, face);
}

void Pieces::addChain(std::span<const pnt_3d> base, std::span<const pnt_3d> top, bool closed) {
  const size_t n = base.size();
  // Guarded because n is unsigned and 0 - 1 would wrap. Four points give 3 pieces when open and 4
  // when closed, where the modulo below joins the last to the first.
  const size_t sides = closed ? n : (n > 0 ? n - 1 : 0);
  for (size_t k = 0; k < sides; ++k) {
    const size_t next = (k + 1) % n;
    if (top.empty())
      addLine(base[k], base[next]);
    else
      addFace(base[k], base[next], top[next], top[k]);
  }
}

list_hdr* Pieces::release(bool keep_empty) {
  if (!list_ || (list_->count == 0 && !keep_empty)) return nullptr;
  list_hdr* list = list_;
  // With the pointer cleared, the destructor cannot free the list the caller now owns.
  list_ = nullptr;
  return list;
}

std::vector<pnt_3d> takePoints(list_hdr& list) {
  std::vector<pnt_3d> points;
  const list_item* item = list.head;
  for (int32_t i = 0; item && i < list.count; ++i, item = item->next)
    if (const auto* vertex = static_cast<const poly_3d*>(item->data))
      points.push_back({vertex->x, vertex->y, vertex->z});
  kv_clear_polygon(&list);
  return points;
}

}  // namespace kvview
