// Polylines, meshes, polyfaces and uniform inserts (turned, mirrored,
// arrayed) exploded piece by piece as ezdxf's virtual_entities() gives them.
// Arcs compare by centre, radius and their two world end points, faces by
// their corners in any order, as either may run a sweep or a cell's corners
// the other way round.

#include "display/explode/tests/explode_fixture.h"
#include "display/tests/ezdxf_oracle.h"

#include "database/kvdxf.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// Serves both as the tolerance of the comparison and as the limit below which two coordinates tie
// in the sort.
constexpr double kAgreement = 1e-9;

// The numbers lie flat in a fixed order per kind: a line has 6, an arc 10 (centre, radius, two end
// points), a face 12.
struct Piece {
  std::string kind;
  std::vector<double> values;
};

// Corners or end points as sorted triples, so that their order does not count.
std::vector<double> unordered(const std::vector<double>& values, size_t from) {
  std::vector<std::array<double, 3>> points;
  // Values before the given position, such as an arc's centre and radius, are no points and stay
  // in front, unsorted.
  for (size_t i = from; i + 2 < values.size(); i += 3)
    points.push_back({values[i], values[i + 1], values[i + 2]});
  // Coordinates that differ by no more than the tolerance tie, and the next axis decides. With x
  // of 1 and 1 + 1e-12, rounding noise would otherwise choose the order, and the two sides could
  // sort the same corners differently.
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
    for (int k = 0; k < 3; ++k)
      if (std::fabs(a[k] - b[k]) > kAgreement) return a[k] < b[k];
    return false;
  });
  std::vector<double> out(values.begin(), values.begin() + static_cast<long>(from));
  for (const auto& p : points) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Lines are left as they are, so a line's direction counts in the comparison.
Piece canonical(Piece piece) {
  if (piece.kind == "ARC") piece.values = unordered(piece.values, 4);
  if (piece.kind == "3DFACE") piece.values = unordered(piece.values, 0);
  return piece;
}

Piece ours(const entity& piece) {
  const void* data = piece.geometry;
  switch (piece.entity_type) {
    case ENTITY_LINE: {
      const auto& line = *static_cast<const line_ent*>(data);
      return {"LINE",
              {line.start.x, line.start.y, line.start.z, line.end.x, line.end.y, line.end.z}};
    }
    case ENTITY_ARC: {
      const auto& arc = *static_cast<const arc_ent*>(data);
      // The stored angles are degrees. Comparing points instead of angles makes 0 and 360 the same
      // end, and lets a sweep be given from either side.
      const auto on = [&](double degrees) {
        const double radians = degrees * std::numbers::pi / 180;
        return std::array<double, 2>{arc.centre.x + arc.radius * std::cos(radians),
                                     arc.centre.y + arc.radius * std::sin(radians)};
      };
      const auto s = on(arc.start_angle), e = on(arc.end_angle);
      const double z = arc.centre.z;
      return {"ARC", {arc.centre.x, arc.centre.y, z, arc.radius, s[0], s[1], z, e[0], e[1], z}};
    }
    case ENTITY_CIRCLE: {
      const auto& circle = *static_cast<const circle_ent*>(data);
      return {"CIRCLE", {circle.centre.x, circle.centre.y, circle.centre.z, circle.radius}};
    }
    case ENTITY_POINT: {
      const auto& point = *static_cast<const pnt_ent*>(data);
      return {"POINT", {point.pnt.x, point.pnt.y, point.pnt.z}};
    }
    case ENTITY_3DFACE: {
      const auto& f = *static_cast<const face_3d_ent*>(data);
      std::vector<double> corners;
      for (const pnt_3d& c : {f.corner1, f.corner2, f.corner3, f.corner4})
        corners.insert(corners.end(), {c.x, c.y, c.z});
      return {"3DFACE", corners};
    }
    // A type without a case gets a kind of its own and no values, so it shows up as a difference
    // in kind, not as a crash.
    default: return {"OTHER", {}};
  }
}

// Pieces per entity of the report, in the order of the drawing.
std::vector<std::vector<Piece>> readReport(const std::string& path) {
  std::vector<std::vector<Piece>> entities;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Piece piece;
    words >> piece.kind;
    // An ENTITY line opens a group and the lines after it are its pieces, a kind followed by
    // numbers. An entity without pieces leaves an empty group, which keeps the later groups in
    // step with the drawing.
    if (piece.kind == "ENTITY") {
      entities.emplace_back();
      continue;
    }
    for (std::string word; words >> word;) piece.values.push_back(std::stod(word));
    if (!entities.empty()) entities.back().push_back(piece);
  }
  return entities;
}

class ExplodeOracle : public ExplodeTest {};

TEST_F(ExplodeOracle, PiecesAgreeWithEzdxfVirtualEntities) {
  if (!ezdxfInstalled()) GTEST_SKIP() << "ezdxf is not installed";
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("explode_oracle_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string dxf = (folder / "drawing.dxf").string();
  const std::string report = (folder / "pieces.txt").string();
  // The script gets both paths: the drawing loaded below and the report of the pieces expected
  // from it.
  const std::string command = std::string(kPython) + " " + VORN_SOURCE_DIR +
                              "/display/explode/tests/explode_oracle.py " + dxf + " " + report;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::vector<std::vector<Piece>> expected = readReport(report);

  FILE* file = kv_dxf_open(dxf.c_str(), 0);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(kv_dxfi_load_dxf_file(file, drawing_), 0);
  kv_dxf_close(file);
  // The folder can go now, as the report has been read and the drawing loaded and closed.
  std::filesystem::remove_all(folder);

  size_t index = 0, compared = 0;
  const list_hdr* entities = drawing_->entities;
  const list_item* item = entities->head;
  for (int32_t i = 0; item && i < entities->count; ++i, item = item->next) {
    auto* source = static_cast<entity*>(item->data);
    const bool insert = source->entity_type == ENTITY_INSERT;
    // Other entities do not advance the index, so the report must hold one group for each insert
    // and polyline, in drawing order.
    if (!insert && source->entity_type != ENTITY_POLYLINE) continue;
    ASSERT_LT(index, expected.size());
    const Exploded pieces(insert ? kv_explode_block(context_, source)
                                 : kv_explode_polyline_entity(context_, source));
    const std::vector<entity*> got = items(pieces.get());
    // The index moves on here, so the messages below number the entities from 1.
    const std::vector<Piece>& want = expected[index++];
    ASSERT_EQ(got.size(), want.size()) << "entity " << index;
    for (size_t k = 0; k < got.size(); ++k) {
      const Piece a = canonical(ours(*got[k])), b = canonical(want[k]);
      ASSERT_EQ(a.kind, b.kind) << "entity " << index << " piece " << k;
      // Stops before the loop, which reads both vectors by the same index.
      ASSERT_EQ(a.values.size(), b.values.size());
      for (size_t v = 0; v < a.values.size(); ++v)
        EXPECT_NEAR(a.values[v], b.values[v], kAgreement)
            << "entity " << index << " piece " << k << " " << a.kind << " value " << v;
      ++compared;
    }
  }
  // Groups left over would mean that the loaded drawing holds fewer inserts and polylines than the
  // report.
  EXPECT_EQ(index, expected.size());
  // Keeps the test from passing on a drawing that yields next to nothing to compare.
  EXPECT_GT(compared, 60u);
}

}  // namespace
