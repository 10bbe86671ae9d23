/*
 * Builds the caller's piece records from measured leaves and circular segments, moving every point
 * from the ring's local coordinates back to the chain's. A record belongs to a PieceRecord while
 * it is filled, to a PieceList once pushed, and to the receiver after releaseBefore. The kind
 * stored in a record picks which part of its geometry is filled and what its deleter frees.
 */
#include "breakdown/piece_list.h"

#include "support/local_origin.h"

namespace areasplit {
namespace {

pnt_2d inWorld(const pnt_2d& point, const pnt_2d& origin) {
  return {vorn::WorldCoordinate(point.x, origin.x), vorn::WorldCoordinate(point.y, origin.y)};
}

// One block for the whole chain, so that freeing it cannot fail half way.
BreakdownVertex* newVertexChain(const Ring& ring, const pnt_2d& origin) {
  auto chain = std::make_unique<BreakdownVertex[]>(ring.size());
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const pnt_2d point = inWorld(ring.point(i), origin);
    chain[i] = {point.x, point.y, 0.0, nullptr};
    // The last vertex keeps the null next it was given, which ends the chain.
    if (i > 0) chain[i - 1].next = &chain[i];
  }
  return chain.release();
}

PieceRecord newPiece(int32_t kind, double area) {
  PieceRecord piece(new BreakdownPiece{});
  piece->kind = kind;
  piece->area = area;
  return piece;
}

}  // namespace

void PieceDeleter::operator()(BreakdownPiece* piece) const noexcept {
  // The kind must still match the geometry here, since it alone tells whether there is a vertex
  // array to free.
  if (piece->kind == BREAKDOWN_POLYGON) delete[] piece->geometry.polygon.vertices;
  delete piece;
}

PieceRecord segmentPiece(const CircularSegment& segment, const pnt_2d& origin) {
  PieceRecord piece = newPiece(BREAKDOWN_CIRCULAR_SEGMENT, segment.area);
  piece->geometry.segment = {inWorld(segment.start, origin), inWorld(segment.end, origin),
                             segment.bulge, segment.chord};
  return piece;
}

PieceRecord leafPiece(const Ring& leaf, const Measures& measures, const pnt_2d& origin) {
  PieceRecord piece = newPiece(measures.kind, measures.area);
  switch (measures.kind) {
    case BREAKDOWN_FOUR_CORNER: {
      BreakdownFourCorner& four = piece->geometry.four_corner;
      for (std::size_t i = 0; i < 4; ++i) four.corners[i] = inWorld(leaf.point(i), origin);
      four.longest_side = measures.longest_side;
      four.adjoining_side = measures.second_measure;
      break;
    }
    case BREAKDOWN_TRIANGLE: {
      BreakdownTriangle& triangle = piece->geometry.triangle;
      for (std::size_t i = 0; i < 3; ++i) triangle.corners[i] = inWorld(leaf.point(i), origin);
      triangle.base = measures.longest_side;
      triangle.height = measures.second_measure;
      break;
    }
    case BREAKDOWN_POLYGON: piece->geometry.polygon.vertices = newVertexChain(leaf, origin); break;
  }
  return piece;
}

void freePieces(BreakdownPiece* head) noexcept {
  while (head) {
    // Read before the piece that holds it is freed.
    BreakdownPiece* next = head->next;
    PieceDeleter()(head);
    head = next;
  }
}

void PieceList::pushFront(PieceRecord piece) noexcept {
  // Pieces end up in reverse order of pushing: A and then B gives B, A.
  piece->next = head_;
  head_ = piece.release();
}

double PieceList::sumOfAreas() const {
  double sum = 0.0;
  for (const BreakdownPiece* p = head_; p; p = p->next) sum += p->area;
  return sum;
}

void PieceList::negateAreas() {
  for (BreakdownPiece* p = head_; p; p = p->next) p->area = -p->area;
}

BreakdownPiece* PieceList::releaseBefore(BreakdownPiece* rest) noexcept {
  // With no pieces of its own the list passes the rest on unchanged, so there is no last piece to
  // look for.
  if (!head_) return rest;
  BreakdownPiece* last = head_;
  while (last->next) last = last->next;
  last->next = rest;
  BreakdownPiece* pieces = head_;
  // Forgetting the head keeps the destructor from freeing pieces that now belong to the receiver.
  head_ = nullptr;
  return pieces;
}

}  // namespace areasplit
