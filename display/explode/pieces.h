#pragma once
// The result list of an explode: new entities that carry the source's common
// fields and records of their own.

#include "database/kvscreen.h"

#include <span>
#include <vector>

namespace kvview {

class Pieces {
 public:
  Pieces(const scrn_glb& context, const entity& source);
  ~Pieces();
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;

  bool made() const { return list_ != nullptr; }
  // In block mode, through the block transform; otherwise unchanged.
  pnt_3d placed(const pnt_3d& point) const;

  // A piece that cannot be allocated is dropped.
  void addLine(const pnt_3d& start, const pnt_3d& end);
  void addArc(const pnt_3d& centre, double radius, double start_degrees, double end_degrees);
  void addFace(const pnt_3d& a, const pnt_3d& b, const pnt_3d& c, const pnt_3d& d);
  // Lines between consecutive points, or with a raised copy the faces of
  // the band between them; closed adds the piece from the last to the first.
  void addChain(std::span<const pnt_3d> base, std::span<const pnt_3d> top, bool closed);

  // The list for the caller; an empty one is freed unless kept.
  list_hdr* release(bool keep_empty);

 private:
  void add(int32_t type, void* record);

  const scrn_glb& context_;
  const entity& source_;
  list_hdr* list_;
};

// The poly_3d points of a kernel point list, which is emptied.
std::vector<pnt_3d> takePoints(list_hdr& list);

}  // namespace kvview
