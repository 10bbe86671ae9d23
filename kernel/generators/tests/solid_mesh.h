#pragma once
// Reading a generated solid as a mesh and checking it: closed, oriented,
// of the expected topology and volume.

#include "kernel/kvsolid.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct SolidFree {
  void operator()(solid* body) const { kv_purge_solid(body); }
};
using SolidPtr = std::unique_ptr<solid, SolidFree>;

// Where the tests put their solids: at the origin, and away from it on every axis.
inline const pnt_3d origin{0, 0, 0};
inline const pnt_3d centre{1, -2, 3};

struct MeshFace {
  int32_t number;
  std::vector<int32_t> indices;
  int32_t flags[4];
  vector_3d normal;
};

struct Mesh {
  std::vector<pnt_3d> vertices;  // by position
  std::vector<int32_t> seqnrs;   // the vertices' sequence numbers
  std::vector<MeshFace> faces;
};

template <class Visit>
void forEachData(const list_hdr* list, Visit visit) {
  if (!list) return;
  for (list_item* item : vorn::items(list)) visit(item->data);
}

inline Mesh meshOf(const solid& body) {
  Mesh mesh;
  forEachData(body.vertex_list, [&](void* data) {
    const auto& v = *static_cast<const poly_3d*>(data);
    mesh.vertices.push_back({v.x, v.y, v.z});
    mesh.seqnrs.push_back(v.seqnr);
  });
  forEachData(body.face_list, [&](void* data) {
    const auto& face = *static_cast<const polyface_3d*>(data);
    MeshFace read{};
    read.indices.resize(static_cast<std::size_t>(std::max(face.vertex_count, 4)));
    int32_t count = 0;
    kv_get_polyface_3d(&read.number, &count, read.indices.data(), read.flags, &read.normal, &face);
    read.indices.resize(static_cast<std::size_t>(count));
    mesh.faces.push_back(read);
  });
  return mesh;
}

// Empty when every face's indices name vertices, the vertices are numbered
// by position and each edge is used by exactly two faces in opposite
// directions; else the first fault found.
inline std::string closedMeshFault(const Mesh& mesh) {
  for (std::size_t k = 0; k < mesh.seqnrs.size(); ++k)
    if (mesh.seqnrs[k] != static_cast<int32_t>(k)) return "vertex numbered out of place";
  std::map<std::pair<int32_t, int32_t>, int> directed;
  for (const MeshFace& face : mesh.faces) {
    const std::size_t n = face.indices.size();
    if (n < 3) return "face with fewer than 3 vertices";
    for (std::size_t k = 0; k < n; ++k) {
      const int32_t a = face.indices[k], b = face.indices[(k + 1) % n];
      if (a < 0 || b < 0 || a >= static_cast<int32_t>(mesh.vertices.size()) ||
          b >= static_cast<int32_t>(mesh.vertices.size()))
        return "index outside the vertex list";
      ++directed[{a, b}];
    }
  }
  for (const auto& [edge, uses] : directed) {
    if (uses != 1) return "edge used twice in one direction";
    if (!directed.count({edge.second, edge.first})) return "edge used once";
  }
  return {};
}

// Directed edges that no face uses the other way round.
inline int boundaryEdges(const Mesh& mesh) {
  std::set<std::pair<int32_t, int32_t>> directed;
  for (const MeshFace& face : mesh.faces)
    for (std::size_t k = 0; k < face.indices.size(); ++k)
      directed.insert({face.indices[k], face.indices[(k + 1) % face.indices.size()]});
  int open = 0;
  for (const auto& [a, b] : directed) open += !directed.count({b, a});
  return open;
}

inline int eulerCharacteristic(const Mesh& mesh) {
  std::set<std::pair<int32_t, int32_t>> edges;
  for (const MeshFace& face : mesh.faces)
    for (std::size_t k = 0; k < face.indices.size(); ++k) {
      const int32_t a = face.indices[k], b = face.indices[(k + 1) % face.indices.size()];
      edges.insert({std::min(a, b), std::max(a, b)});
    }
  return static_cast<int>(mesh.vertices.size()) - static_cast<int>(edges.size()) +
         static_cast<int>(mesh.faces.size());
}

// The enclosed volume by the divergence theorem: positive when the faces run
// counter-clockwise seen from outside.
inline double meshVolume(const Mesh& mesh) {
  double six = 0.0;
  for (const MeshFace& face : mesh.faces) {
    const pnt_3d& a = mesh.vertices[static_cast<std::size_t>(face.indices[0])];
    for (std::size_t k = 1; k + 1 < face.indices.size(); ++k) {
      const pnt_3d& b = mesh.vertices[static_cast<std::size_t>(face.indices[k])];
      const pnt_3d& c = mesh.vertices[static_cast<std::size_t>(face.indices[k + 1])];
      six += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
             a.z * (b.x * c.y - b.y * c.x);
    }
  }
  return six / 6.0;
}

// The largest gap between a circle of radius r and the chords of an n-gon
// inscribed in it.
inline double chordSag(double r, int n) { return r * (1 - std::cos(std::numbers::pi / n)); }

// The face numbers are 0, 1, 2, ... in list order.
inline bool numberedInOrder(const Mesh& mesh, int32_t first = 0) {
  for (std::size_t k = 0; k < mesh.faces.size(); ++k)
    if (mesh.faces[k].number != first + static_cast<int32_t>(k)) return false;
  return true;
}

// The face's normal is that of kv_get_face_normal for its first three
// vertex numbers, for some 300 faces spread over the list (each call walks the
// list).
inline void expectListNormals(const solid& body, const Mesh& mesh) {
  const std::size_t stride = std::max<std::size_t>(1, mesh.faces.size() / 300);
  for (std::size_t k = 0; k < mesh.faces.size(); k += stride) {
    const MeshFace& face = mesh.faces[k];
    vector_3d expected{};
    ASSERT_EQ(kv_get_face_normal(face.indices[0], face.indices[1], face.indices[2],
                                 body.vertex_list, &expected),
              0);
    EXPECT_NEAR(face.normal.dx, expected.dx, 1e-9) << "face " << face.number;
    EXPECT_NEAR(face.normal.dy, expected.dy, 1e-9) << "face " << face.number;
    EXPECT_NEAR(face.normal.dz, expected.dz, 1e-9) << "face " << face.number;
    EXPECT_NEAR(face.normal.length, expected.length, 1e-9) << "face " << face.number;
    EXPECT_NEAR(face.normal.angle, expected.angle, 1e-9) << "face " << face.number;
  }
}
