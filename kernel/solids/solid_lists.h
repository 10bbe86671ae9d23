#pragma once
// The lists that faces, solids and surfaces own: faces with their indices,
// copies of point lists, and headers whose items change owner or are lent.

#include "kernel/kvsolid.h"

#include <vector>

namespace kv {

// The owner takes over the items that `given` names, after its own items were
// emptied by `empty`; `given` comes back empty, so that every item keeps one
// owner. A header that names the owner's own items (one a getter filled)
// leaves them in place. A null `given` only empties. False when the owner's
// header cannot be made.
bool adoptItems(list_hdr*& owned, list_hdr* given, int32_t (*empty)(list_hdr*));

// Fills `out` with a view of the list's items, which stay the list's; an empty
// header for a null list.
void viewItems(list_hdr* out, const list_hdr* list);

// A new list holding copies of the point, vertex and number items of `from`
// (kv_copy_polygon); null when memory runs out.
list_hdr* copyPointList(const list_hdr* from);

// Frees every face of the list, keeping the emptied header; the number freed.
int32_t purgeFaces(list_hdr* faces);
// Frees every face and the header.
void purgeFaceList(list_hdr* faces);

// Appends a copy of every face of `from` to `to`; false when memory runs out.
bool appendFaceCopies(const list_hdr* from, list_hdr* to);

// Writes the face's first `record_slots` indices from the record and the
// indices after the fourth from its extra list. False when that list holds
// fewer than the face's vertex count asks for.
bool copyFaceIndices(const polyface_3d& face, int32_t record_slots, int32_t* indices);

// The face's vertices out of the points of its owner's vertex list, indices
// taken as positions; false when an index lies outside.
bool faceCorners(const polyface_3d& face, const std::vector<pnt_3d>& points,
                 std::vector<pnt_3d>& corners);

}  // namespace kv
