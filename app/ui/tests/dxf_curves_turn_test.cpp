// Arcs, ellipses and circles of a DXF drawing, some seen from below, turned by Tools >
// Rotate Sketch and mirrored by View > Flip lie where an independent reader (ezdxf) puts
// the same curves turned or mirrored the same way.

#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/model/list_walk.h"
#include "app/sketch/command_set.h"
#include "app/ui/tests/file_fixture.h"
#include "database/kventtypes.h"
#include "platform/win/input_state.h"
#include "kernel/support/angles.h"
#include "database/support/extrusion.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPython = "/usr/bin/python3";
constexpr int kChords = 8;

const fs::path kDrawing = fs::path(VORN_SOURCE_DIR) / "app/ui/tests/data/curves_to_turn.dxf";

// The drawing's curves lie inside the room drawn over it, from (-40, 0) to (60, 100): the
// sketch's extents, whose middle (10, 50) a turn goes about and across which a flip mirrors.
// Off the origin, so that a flip tells a centre seen from below from one seen from above.
struct Move {
  const char* menuItem;
  const char* keys;  // the turn's keys, before the click that ends it
  const char* oracle;
};
const Move kMoves[] = {
    {"Horizontally1", "", "flip-x:-40:60"},     {"Vertically1", "", "flip-y:0:100"},
    {"RotateSketch1", "R", "turn:10:50:45"},    {"RotateSketch1", "V", "turn:10:50:90"},
    {"RotateSketch1", "RRR", "turn:10:50:135"}, {"RotateSketch1", "RRRRRR", "turn:10:50:270"},
};

using Curve = std::vector<pnt_2d>;

// Each move's curves as ezdxf turns or mirrors them, read once for all the moves.
const std::map<std::string, std::vector<Curve>>& oracleCurves() {
  static const std::map<std::string, std::vector<Curve>> curves = [] {
    std::string command = std::string(kPython) +
                          " " VORN_SOURCE_DIR "/app/ui/tests/turned_curves.py " +
                          kDrawing.string() + " " + std::to_string(kChords);
    for (const Move& move : kMoves) command += std::string(" ") + move.oracle;
    std::map<std::string, std::vector<Curve>> found;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return found;
    std::string output;
    for (char buffer[4096]; std::fgets(buffer, sizeof buffer, pipe);) output += buffer;
    if (pclose(pipe) != 0) return found;
    std::istringstream lines(output);
    std::vector<Curve>* current = nullptr;
    std::size_t next = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line == "MOVE") {
        current = &found[kMoves[next++].oracle];
        continue;
      }
      std::istringstream numbers(line);
      Curve curve;
      for (pnt_2d p{}; numbers >> p.x >> p.y;) curve.push_back(p);
      if (current) current->push_back(curve);
    }
    return found;
  }();
  return curves;
}

// A circle's world centre; kChords + 1 world points evenly along an arc or an ellipse,
// counter-clockwise seen from above.
Curve pointsOf(const entity& record) {
  const ExtrusionFrame frame(record.coordsys);
  auto world = [&](double x, double y) {
    const pnt_3d p = frame.toWorld({x, y, 0});
    return pnt_2d{p.x, p.y};
  };
  Curve points;
  if (record.entity_type == ENTITY_CIRCLE) {
    const auto& circle = *static_cast<const circle_ent*>(record.geometry);
    points.push_back(world(circle.centre.x, circle.centre.y));
  } else if (record.entity_type == ENTITY_ARC) {
    const auto& arc = *static_cast<const arc_ent*>(record.geometry);
    double sweep = arc.end_angle - arc.start_angle;
    if (sweep <= 0) sweep += 360;
    for (int i = 0; i <= kChords; ++i) {
      const double at = (arc.start_angle + sweep * i / kChords) * kPi / 180;
      points.push_back(world(arc.centre.x + arc.radius * std::cos(at),
                             arc.centre.y + arc.radius * std::sin(at)));
    }
    // Counter-clockwise in its own system, seen from below, runs clockwise from above.
    if (record.coordsys.z < 0) std::reverse(points.begin(), points.end());
  } else {
    const auto& ellipse = *static_cast<const ellipse_ent*>(record.geometry);
    const pnt_3d& major = ellipse.major_axis;
    const pnt_2d minor{-major.y * ellipse.ratio, major.x * ellipse.ratio};
    double sweep = ellipse.end_param - ellipse.start_param;
    if (sweep <= 0) sweep += kTwoPi;
    for (int i = 0; i <= kChords; ++i) {
      const double at = ellipse.start_param + sweep * i / kChords;
      points.push_back({ellipse.centre.x + major.x * std::cos(at) + minor.x * std::sin(at),
                        ellipse.centre.y + major.y * std::cos(at) + minor.y * std::sin(at)});
    }
  }
  return points;
}

class DxfCurvesTurnTest : public FileCommandTest {
 protected:
  static std::vector<Curve> curvesOf(TSketchForm* form) {
    std::vector<Curve> curves;
    for (const list_item* item : ListItems(sketchOf(form).CurrentPage->DataArea->entities)) {
      const auto& record = *static_cast<const entity*>(item->data);
      if (record.entity_type == ENTITY_ARC || record.entity_type == ENTITY_ELLIPSE ||
          record.entity_type == ENTITY_CIRCLE)
        curves.push_back(pointsOf(record));
    }
    return curves;
  }
};

TEST_F(DxfCurvesTurnTest, ArcsAndEllipsesTurnAndMirrorWithTheSketch) {
  if (std::system((std::string(kPython) + " -c 'import ezdxf' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "ezdxf is not installed";
  ASSERT_EQ(oracleCurves().size(), std::size(kMoves)) << "the oracle failed";
  start();
  int opened = 0;
  for (const Move& move : kMoves) {
    SCOPED_TRACE(move.oracle);
    // A copy of its own each time, so that each opens in a window of its own.
    const fs::path file = root / ("curves" + std::to_string(++opened) + ".dxf");
    fs::copy_file(kDrawing, file);
    opens.push_back({file.string()});
    frame->mnuOpenClick();
    TSketchForm* form = active();
    ASSERT_NE(form, nullptr);
    drawRectangle(form, -40, 100, 100, "GLA1", "Room");
    sketchOf(form).CurrentPage->AreaList.CurrentArea = nullptr;

    QAction* item = form->Menus().Item(move.menuItem);
    ASSERT_NE(item, nullptr);
    item->trigger();
    for (const char* key = move.keys; *key; ++key) send(form, WM_KEYDOWN, *key);
    if (*move.keys) send(form, WM_LBUTTONDOWN);

    const std::vector<Curve> expected = oracleCurves().at(move.oracle);
    const std::vector<Curve> found = curvesOf(form);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t curve = 0; curve < found.size(); ++curve) {
      ASSERT_EQ(found[curve].size(), expected[curve].size());
      double farthest = 0;
      for (std::size_t i = 0; i < found[curve].size(); ++i)
        farthest = std::max(farthest, std::hypot(found[curve][i].x - expected[curve][i].x,
                                                 found[curve][i].y - expected[curve][i].y));
      EXPECT_LT(farthest, 1e-6) << "the curve " << curve << " of the file strays by " << farthest;
    }
  }
}

}  // namespace
}  // namespace vorn
