// The regular polyhedra about a centre, scaled by a size.

#include "kernel/kvsolidgen.h"
#include "kernel/generators/primitive_frame.h"

#include <array>
#include <cmath>
#include <span>

namespace {

using Triangle = std::array<int32_t, 3>;
using Quad = std::array<int32_t, 4>;

// Faces numbered on from `number`, each with the same edge flags.
template <std::size_t N>
bool addFaces(kv::SolidBuilder& builder, int32_t& number,
              std::span<const std::array<int32_t, N>> faces, std::span<const int32_t> flags = {}) {
  // The number is the caller's own variable, so a second call would carry on where this one
  // stopped.
  for (const auto& face : faces)
    if (!builder.addFace(number++, face, flags)) return false;
  return true;
}

// The frame of the five: the record, the counts, the shape's vertices and
// faces, and the box of the vertices.
template <class Shape>
solid* generatePolyhedron(int32_t type, const char* location, polyhedron_rec* (*createRecord)(),
                          int32_t faces, int32_t vertices, const pnt_3d* centre, double size,
                          const pnt_3d* axis, solid* body, Shape shape) {
  // Checked before the frame is entered, so a null centre leaves the caller's body untouched.
  if (!centre) return nullptr;
  return kv::generateSolid(type, location, createRecord, axis, body,
                           [&](kv::SolidBuilder& builder, polyhedron_rec& record) {
                             record.centre = *centre;
                             record.size = size;
                             // These counts come from the caller and are not measured, so a change
                             // to a shape's tables must be matched in the function that passes
                             // them.
                             builder.body().face_count = faces;
                             builder.body().vertex_count = vertices;
                             const bool made = shape(builder, *centre, size);
                             // The box is read off the vertices and so has to wait for the shape.
                             // It is fitted even when the shape failed, and the failure is
                             // reported afterwards.
                             builder.fitBoxToVertices();
                             return kv::completeIf(made);
                           });
}

pnt_3d offset(const pnt_3d& c, double x, double y, double z) { return {c.x + x, c.y + y, c.z + z}; }

// A tip half the ring radius above the centre over a triangle of that
// radius half the ring radius below it.
bool tetrahedron(kv::SolidBuilder& builder, const pnt_3d& c, double size) {
  // Vertex 0 is the tip and 1 to 3 are the ring. The base runs 1, 3, 2, against the ring, so that
  // it faces down.
  static constexpr Triangle faces[] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}};
  int32_t number = 0;
  return builder.addVertex(offset(c, 0, 0, size / 2)) &&
         builder.addCircle(offset(c, 0, 0, -size / 2), size, 3) &&
         addFaces<3>(builder, number, faces);
}

bool hexahedron(kv::SolidBuilder& builder, const pnt_3d& c, double size) {
  // Corners 0 to 3 go round the bottom and corner k + 4 lies above corner k. The bottom is listed
  // backwards to face down, the top forwards to face up.
  static constexpr Quad faces[] = {{0, 3, 2, 1}, {0, 1, 5, 4}, {1, 2, 6, 5},
                                   {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}};
  // Half the edge, since size is the full edge length here: size 2 puts the corners at 1 either
  // side of the centre.
  const double h = size / 2;
  const pnt_3d corners[] = {offset(c, -h, -h, -h), offset(c, h, -h, -h), offset(c, h, h, -h),
                            offset(c, -h, h, -h),  offset(c, -h, -h, h), offset(c, h, -h, h),
                            offset(c, h, h, h),    offset(c, -h, h, h)};
  for (const pnt_3d& corner : corners)
    if (!builder.addVertex(corner)) return false;
  int32_t number = 0;
  return addFaces<4>(builder, number, faces);
}

bool octahedron(kv::SolidBuilder& builder, const pnt_3d& c, double size) {
  // Vertex 0 is the top, 1 to 4 the square at the height of the centre and 5 the bottom. The lower
  // faces take the square's points in reverse to keep facing outwards.
  static constexpr Triangle faces[] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1},
                                       {5, 2, 1}, {5, 3, 2}, {5, 4, 3}, {5, 1, 4}};
  const double h = size / 2;
  const pnt_3d corners[] = {offset(c, 0, 0, h), offset(c, -h, -h, 0), offset(c, h, -h, 0),
                            offset(c, h, h, 0), offset(c, -h, h, 0),  offset(c, 0, 0, -h)};
  for (const pnt_3d& corner : corners)
    if (!builder.addVertex(corner)) return false;
  int32_t number = 0;
  return addFaces<3>(builder, number, faces);
}

// Two pentagons of radius size, a fifth of a turn apart, between two
// apexes; every edge is 2 size sin 36 degrees long. Every face runs
// counter-clockwise seen from outside.
bool icosahedron(kv::SolidBuilder& builder, const pnt_3d& c, double size) {
  // Five faces about the top apex, ten in the band between the pentagons and five about the bottom
  // apex. Vertices 1 to 5 are the upper pentagon and 6 to 10 the lower.
  static constexpr Triangle faces[] = {
      {0, 1, 2},  {0, 2, 3},   {0, 3, 4},  {0, 4, 5},  {0, 5, 1},  {1, 6, 2},  {2, 6, 7},
      {2, 7, 3},  {3, 7, 8},   {3, 8, 4},  {4, 8, 9},  {4, 9, 5},  {5, 9, 10}, {1, 5, 10},
      {1, 10, 6}, {11, 6, 10}, {6, 11, 7}, {7, 11, 8}, {8, 11, 9}, {9, 11, 10}};
  // The angle is 36 degrees in radians. For size 1 the edge is 2 sine = 1.176. An apex is 1 away
  // from its pentagon's points horizontally, so its rise above them is the root of edge squared
  // less 1, or 0.618. The apex height of 1.118 puts the pentagons at 0.5 and -0.5, which leaves
  // all twelve vertices equally far from the centre.
  const double sine = std::sin(0.62831853072);
  const double rise = std::sqrt(4 * sine * sine - 1);
  const double apex = 2 * sine * sine / rise * size;
  int32_t number = 0;
  // The order of these calls gives the vertices the numbers the face table uses. The 36 degree
  // turn sets each lower point midway between two upper ones.
  return builder.addVertex(offset(c, 0, 0, apex)) &&
         builder.addCircle(offset(c, 0, 0, apex - rise * size), size, 5) &&
         builder.addCircle(offset(c, 0, 0, -apex + rise * size), size, 5, 36.0) &&
         builder.addVertex(offset(c, 0, 0, -apex)) && addFaces<3>(builder, number, faces);
}

// Pentagons of circumradius size, each stored as a triangle and a quad that
// share its diagonal.
bool dodecahedron(kv::SolidBuilder& builder, const pnt_3d& c, double size) {
  struct Pentagon {
    Triangle triangle;
    Quad quad;
  };
  // Each triangle ends where its quad begins and begins where its quad ends: {14, 8, 12} and {12,
  // 1, 0, 14} make the pentagon 14, 8, 12, 1, 0.
  static constexpr Pentagon faces[] = {
      {{14, 8, 12}, {12, 1, 0, 14}},  {{13, 10, 15}, {15, 0, 1, 13}},
      {{13, 1, 12}, {12, 4, 5, 13}},  {{14, 0, 15}, {15, 7, 6, 14}},
      {{7, 15, 10}, {10, 11, 19, 7}}, {{10, 13, 5}, {5, 17, 11, 10}},
      {{18, 6, 7}, {7, 19, 2, 18}},   {{5, 4, 16}, {16, 3, 17, 5}},
      {{16, 9, 18}, {18, 2, 3, 16}},  {{19, 11, 17}, {17, 3, 2, 19}},
      {{8, 14, 6}, {6, 18, 9, 8}},    {{4, 12, 8}, {8, 9, 16, 4}}};
  // The flag marks the closing edge, from the last corner back to the first. In both parts that is
  // the shared diagonal, which is no edge of the pentagon.
  static constexpr int32_t triangleFlags[] = {0, 0, 1};
  static constexpr int32_t quadFlags[] = {0, 0, 0, 1};
  const double phi = (std::sqrt(5.0) + 1) / 2;
  // For size 1, a is 0.588, half the edge of 1.176, and cc is 1.539. The values b, d and e all
  // come to 0.951, so vertices 12 to 19 are the corners of a cube, and all twenty lie 1.647 from
  // the centre.
  const double a = std::sqrt(3 - phi) / 2;
  const double b = a * phi;
  const double cc = (std::sqrt(phi + 2) * (phi + 1) + 2 * a) / 4;
  const double d = (phi - 1) * cc;
  const double e = cc - (cc - a) * (phi - 1);
  // The face table refers to these points by position, so their order is fixed.
  const pnt_3d unit[] = {{0, -a, cc}, {0, a, cc},   {0, -a, -cc}, {0, a, -cc}, {a, cc, 0},
                         {-a, cc, 0}, {a, -cc, 0},  {-a, -cc, 0}, {cc, 0, a},  {cc, 0, -a},
                         {-cc, 0, a}, {-cc, 0, -a}, {b, e, d},    {-b, e, d},  {b, -e, d},
                         {-b, -e, d}, {b, e, -d},   {-b, e, -d},  {b, -e, -d}, {-b, -e, -d}};
  for (const pnt_3d& p : unit)
    if (!builder.addVertex(offset(c, p.x * size, p.y * size, p.z * size))) return false;
  int32_t number = 0;
  // Pentagon p, counted from 0, becomes faces 2p and 2p + 1.
  for (const Pentagon& face : faces)
    if (!builder.addFace(number++, face.triangle, triangleFlags) ||
        !builder.addFace(number++, face.quad, quadFlags))
      return false;
  return true;
}

}  // namespace

extern "C" {

solid* kv_tetrahedron_pnts(const pnt_3d* centre, double size, const pnt_3d* axis, solid* body) {
  return generatePolyhedron(KV_SOLID_TETRAHEDRON, "kv_tetrahedron_pnts", kv_create_tetrahedron, 4,
                            4, centre, size, axis, body, tetrahedron);
}

solid* kv_hexahedron_pnts(const pnt_3d* centre, double size, const pnt_3d* axis, solid* body) {
  return generatePolyhedron(KV_SOLID_HEXAHEDRON, "kv_hexahedron_pnts", kv_create_hexahedron, 6, 8,
                            centre, size, axis, body, hexahedron);
}

solid* kv_octahedron_pnts(const pnt_3d* centre, double size, const pnt_3d* axis, solid* body) {
  return generatePolyhedron(KV_SOLID_OCTAHEDRON, "kv_octahedron_pnts", kv_create_octahedron, 8, 6,
                            centre, size, axis, body, octahedron);
}

solid* kv_dodecahedron_pnts(const pnt_3d* centre, double size, const pnt_3d* axis, solid* body) {
  // The 24 faces are twelve pentagons in two parts each.
  return generatePolyhedron(KV_SOLID_DODECAHEDRON, "kv_dodecahedron_pnts", kv_create_dodecahedron,
                            24, 20, centre, size, axis, body, dodecahedron);
}

solid* kv_icosahedron_pnts(const pnt_3d* centre, double size, const pnt_3d* axis, solid* body) {
  return generatePolyhedron(KV_SOLID_ICOSAHEDRON, "kv_icosahedron_pnts", kv_create_icosahedron, 20,
                            12, centre, size, axis, body, icosahedron);
}

// The meaning of size changes with the kind: it is the edge of the hexahedron, but the radius of a
// pentagon for the dodecahedron and icosahedron. Size 2 gives edges of 2 in the first case and
// about 2.35 in the others.
solid* kv_regpolyhedronpnts(int32_t kind, const pnt_3d* centre, double size, const pnt_3d* axis,
                            solid* body) {
  switch (kind) {
    case 0: return kv_tetrahedron_pnts(centre, size, axis, body);
    case 1: return kv_hexahedron_pnts(centre, size, axis, body);
    case 2: return kv_octahedron_pnts(centre, size, axis, body);
    case 3: return kv_dodecahedron_pnts(centre, size, axis, body);
    case 4: return kv_icosahedron_pnts(centre, size, axis, body);
    // A kind outside 0 to 4 builds nothing and leaves the body as it was.
    default: return nullptr;
  }
}

}  // extern "C"
