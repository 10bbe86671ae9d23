#pragma once
// The piece records handed to the caller. Every piece and the vertex chain of
// a polygon piece are freed together, by one routine.

#include "breakdown/areasplit.h"
#include "breakdown/outline.h"
#include "breakdown/polygon_measures.h"
#include "breakdown/ring.h"

#include <memory>

namespace areasplit {

// Frees the piece, with its vertex chain for a polygon piece.
struct PieceDeleter {
  void operator()(BreakdownPiece* piece) const noexcept;
};
using PieceRecord = std::unique_ptr<BreakdownPiece, PieceDeleter>;

// The pieces' points are given back in the chain's coordinates: the outline's
// origin is added to the ring's.
PieceRecord segmentPiece(const CircularSegment& segment, const pnt_2d& origin);
// A piece of the leaf's kind (triangle, four-corner or polygon) from its
// measures.
PieceRecord leafPiece(const Ring& leaf, const Measures& measures, const pnt_2d& origin);

// Frees every piece of the list.
void freePieces(BreakdownPiece* head) noexcept;

// The pieces of one call, freed unless handed over.
class PieceList {
 public:
  PieceList() = default;
  PieceList(const PieceList&) = delete;
  PieceList& operator=(const PieceList&) = delete;
  ~PieceList() { freePieces(head_); }

  void pushFront(PieceRecord piece) noexcept;
  double sumOfAreas() const;
  void negateAreas();
  // Hands the pieces over, followed by the rest.
  BreakdownPiece* releaseBefore(BreakdownPiece* rest) noexcept;

 private:
  BreakdownPiece* head_ = nullptr;
};

}  // namespace areasplit
