// The hidden-surface pass: vertices into eye space, back faces dropped and
// the rest ordered so that a face overlapping another on screen is drawn
// after it when it lies nearer along the eye ray through the overlap.

#include "display/kvshade.h"
#include "display/shading/picture_tables.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/support/record_alloc.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

namespace {

using Outline = std::vector<poly_2d>;

// The face's projected corners, counter-clockwise.
Outline projectedOutline(const picture_area& picture, const polyface_3d& face) {
  Outline outline;
  for (const int32_t number : kvview::faceVertexNumbers(face)) {
    const pnt_3d& p = kvview::pictureVertex(picture, number)->projected;
    outline.push_back({static_cast<int32_t>(outline.size()), p.x, p.y});
  }
  // This sums twice the signed area. The square (0,0), (1,0), (1,1), (0,1) gives +2 and is kept;
  // the same corners taken the other way round give -2 and are reversed.
  double area = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const poly_2d &a = outline[i], &b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) std::reverse(outline.begin(), outline.end());
  return outline;
}

// The pointers refer to elements inside the outline, so the vector must not grow or be destroyed
// while they are in use.
std::vector<poly_2d*> pointersTo(Outline& outline) {
  std::vector<poly_2d*> pointers;
  for (poly_2d& point : outline) pointers.push_back(&point);
  return pointers;
}

// The centroid of the first three corners of the two outlines' common
// region; false when they do not overlap.
bool overlapCentre(Outline& first, Outline& second, pnt_2d& centre) {
  std::vector<poly_2d*> clip = pointersTo(first), subject = pointersTo(second);
  // The result array is sized before the call, with room for clip size plus three points per
  // subject corner: two four-cornered outlines give 4 * (4 + 3) = 28 slots.
  std::vector<poly_2d*> common(subject.size() * (clip.size() + 3), nullptr);
  int32_t count = 0;
  const int32_t found =
      kv_int_poly2d(clip.data(), static_cast<int32_t>(clip.size()), subject.data(),
                    static_cast<int32_t>(subject.size()), common.data(), &count);
  const bool overlapping = found == 1 && count >= 3;
  if (overlapping)
    centre = {(common[0]->x + common[1]->x + common[2]->x) / 3,
              (common[0]->y + common[1]->y + common[2]->y) / 3};
  // The common region's points are records handed over to this function, so they are freed even
  // when there are too few to count as an overlap. The centre has to be read before this.
  for (int32_t i = 0; i < count; ++i) kv::freeRecord(common[i]);
  return overlapping;
}

// The distance along the eye ray through (x, y, 1) to the face's plane.
double rayDistance(const polyface_3d& face, const pnt_2d& at) {
  const planeeq& plane = face.plane;
  // A point on the ray is s * (x, y, 1). Putting it into ax + by + cz + d = 0 gives s = -d / (ax +
  // by + c); the plane z = 5, with c = 1 and d = -5, gives s = 5.
  const double along = plane.a * at.x + plane.b * at.y + plane.c;
  // A ray parallel to the plane has no crossing, so the face is given a huge distance and sorts as
  // the farther one.
  return std::abs(along) > 0 ? -plane.d / along : 1.7e200;
}

// Every vertex and light into eye space; the vertices are projected only
// when all of them lie in front of the eye, else false.
bool toEyeSpace(picture_area& picture, const double matrix[16]) {
  const pnt_3d& centre = picture.centre;
  // Points are overwritten in place, so running this twice on the same picture would transform
  // vertices and lights a second time.
  const auto eyeSpace = [&](pnt_3d& point) {
    const pnt_3d relative{point.x - centre.x, point.y - centre.y, point.z - centre.z};
    kv_transformpnt3d(matrix, &relative, &point);
  };
  bool in_front = true;
  // The loop goes on after a vertex fails the depth test, so the whole vertex array ends in the
  // same space. The test also keeps the later division by z away from zero.
  for (int32_t i = 0; i < picture.vertex_count; ++i) {
    eyeSpace(picture.vertex_array[i]->pnt);
    in_front = in_front && picture.vertex_array[i]->pnt.z > KV_TOLERANCE;
  }
  for (int32_t i = 0; i < std::min(picture.light_count, 2); ++i) eyeSpace(picture.light[i]);
  rect_2d& extent = picture.extent;
  // The extent starts inside out so that the first projected vertex sets all four sides. It stays
  // that way when projection is skipped.
  extent = {1.7e200, 1.7e200, -1.7e200, -1.7e200};
  for (int32_t i = 0; in_front && i < picture.vertex_count; ++i) {
    vertex_pnt& vertex = *picture.vertex_array[i];
    const pnt_3d& eye = vertex.pnt;
    vertex.projected = {eye.x / eye.z, eye.y / eye.z, eye.z};
    extent = {std::min(extent.x1, vertex.projected.x), std::min(extent.y1, vertex.projected.y),
              std::max(extent.x2, vertex.projected.x), std::max(extent.y2, vertex.projected.y)};
  }
  return in_front;
}

// Drops back faces (count -1) and gives the others their plane and normal.
void classifyFaces(picture_area& picture) {
  for (int32_t i = 0; i < picture.face_count; ++i) {
    polyface_3d& face = *picture.face_array[i];
    const std::vector<int32_t> numbers = kvview::faceVertexNumbers(face);
    std::array<pnt_3d, 3> eye, flat;
    // The first three corners stand for the whole face, so a face needs at least three vertex
    // numbers. The projected copies decide which way it faces, while the eye-space copies define
    // its plane.
    for (std::size_t k = 0; k < 3; ++k) {
      const vertex_pnt& vertex = *picture.vertex_array[numbers[k]];
      eye[k] = vertex.pnt;
      flat[k] = {vertex.projected.x, vertex.projected.y, 0};
    }
    if (kv_backface(&flat[0], &flat[1], &flat[2]) == 1) {
      picture.before_counts[i] = -1;
      continue;
    }
    picture.before_counts[i] = 0;
    kvview::setFacePlane(face, eye[0], eye[1], eye[2]);
  }
}

}  // namespace

// Rebuilds the face order from nothing on each call. Returns the number of faces placed in the
// order, 0 when an argument is missing or a vertex is not in front of the eye, and -99 when memory
// runs out. The two arrays stay with the picture, which is why the previous ones are freed first.
extern "C" int32_t kv_hidesurface(picture_area* picture, const sphercoord* view) {
  if (!picture || !view) return 0;
  kv::freeRecord(picture->face_order);
  kv::freeRecord(picture->before_counts);
  picture->face_order = picture->before_counts = nullptr;
  picture->order_count = 0;
  const int32_t n = picture->face_count;
  picture->face_order = kv_create_inumber_array(n);
  picture->before_counts = kv_create_inumber_array(n);
  if (!picture->face_order || !picture->before_counts) return -99;
  try {
    // Marking each face as dropped beforehand gives the array a defined content if the pass stops
    // before the faces are classified.
    std::fill_n(picture->before_counts, n, -1);
    double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    kv_viewmatrix3d(view, matrix);
    if (!toEyeSpace(*picture, matrix)) return 0;
    classifyFaces(*picture);

    std::vector<int32_t> kept;
    std::vector<Outline> outlines(n);
    for (int32_t i = 0; i < n; ++i)
      if (picture->before_counts[i] == 0) {
        kept.push_back(i);
        outlines[i] = projectedOutline(*picture, *picture->face_array[i]);
      }
    // Entry i lists the faces that must be drawn after face i, while before_counts holds how many
    // faces must come before each one.
    std::vector<std::vector<int32_t>> after(n);
    for (std::size_t a = 0; a < kept.size(); ++a)
      for (std::size_t b = a + 1; b < kept.size(); ++b) {
        const int32_t i = kept[a], j = kept[b];
        pnt_2d centre;
        if (!overlapCentre(outlines[i], outlines[j], centre)) continue;
        const double di = rayDistance(*picture->face_array[i], centre);
        const double dj = rayDistance(*picture->face_array[j], centre);
        // The farther face goes first: with distances 10 for i and 6 for j, i is drawn earlier and
        // j over it. When the two agree within the tolerance, j goes first, so the lower-numbered
        // face ends on top.
        const bool i_farther = di - dj > vorn::kEngineTolerance.allowance(dj);
        const int32_t earlier = i_farther ? i : j, later = i_farther ? j : i;
        after[earlier].push_back(later);
        ++picture->before_counts[later];
      }

    std::vector<int32_t> ready;
    for (const int32_t face : kept)
      if (picture->before_counts[face] == 0) ready.push_back(face);
    // The countdown runs on a copy because before_counts keeps the full counts in the picture
    // after the sort.
    std::vector<int32_t> remaining(picture->before_counts, picture->before_counts + n);
    // This is a topological sort with the ready list used as a stack. Placing a face releases
    // those waiting on it, and a face becomes ready when its last predecessor has been placed. If
    // 2 waits on 0 and 1, it is pushed after both are placed.
    while (!ready.empty()) {
      const int32_t face = ready.back();
      ready.pop_back();
      picture->face_order[picture->order_count++] = face;
      for (const int32_t later : after[face])
        if (--remaining[later] == 0) ready.push_back(later);
    }
    return picture->order_count;
  } catch (const std::bad_alloc&) {
    return -99;
  }
}
