// An independent oracle: the world points of circles, arcs and ellipses under
// oblique and reversed extrusions lie on the curves that ezdxf's entity
// coordinate systems and construction ellipse give; an ellipse's centre and
// axis are world coordinates.

#include "display/curves/conic_points.h"
#include "display/curves/extrusion_frame.h"
#include "display/tests/ezdxf_oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The digits written follow the precision of the stream passed in, so the caller has to set it
// before the first point goes out.
void write(std::ostream& out, const std::vector<pnt_3d>& points) {
  for (const pnt_3d& p : points) out << "P " << p.x << ' ' << p.y << ' ' << p.z << '\n';
}

// Each curve goes to a text file as one heading line with its parameters, followed by its points
// as P lines. The Python script reads that file on standard input and answers with one WORST line,
// which has to stay below 1e-9.
TEST(EzdxfCurves, PointsLieOnTheCurvesOfTheExtrusion) {
  if (!ezdxfInstalled()) GTEST_SKIP() << "ezdxf is not installed";
  const auto input = std::filesystem::temp_directory_path() / "kvview_ezdxf_curves.txt";
  {
    // The inner block closes the stream at its end, so the whole file is on disk before the script
    // opens it.
    std::ofstream out(input);
    // Seventeen significant digits bring a double back exactly from text, so rounding in the file
    // adds nothing to the measured distance.
    out.precision(17);
    const pnt_3d extrusions[] = {{0, 0, -1}, {1, 1, 1}, {-1, 2, 0.5}};
    for (const pnt_3d& e : extrusions) {
      const auto ext = [&] {
        std::ostringstream s;
        s.precision(17);
        s << e.x << ' ' << e.y << ' ' << e.z;
        return s.str();
      }();
      const circle_ent circle{{1, 2, 0.5}, 1.5};
      out << "CIRCLE " << ext << " 1 2 0.5 1.5\n";
      kvview::ExtrudedOutline ring;
      kvview::circlePoints(circle, 64, ring.base);
      kvview::extrudeInPlace(ring, e, 0);
      write(out, ring.base);
      // The second pair runs from 300 to 45 degrees, so its arc passes through zero.
      for (const auto& [start, end] : {std::pair{30.0, 250.0}, {300.0, 45.0}}) {
        const arc_ent arc{{1, 2, 0.5}, 1.5, start, end};
        out << "ARC " << ext << " 1 2 0.5 1.5 " << start << ' ' << end << '\n';
        write(out, kvview::extrudeToWorld(kvview::arcPoints(arc, 64), e, 0).base);
      }
      // An ellipse in the plane of the extrusion, given in world coordinates.
      const kvview::ExtrusionFrame frame(e);
      // Centre and axis start as plane coordinates and are turned into world ones, which
      // ellipseInPlane below has to undo before the points are made.
      const pnt_3d centre = frame.toWorld({1, 2, 0.5}), axis = frame.toWorld({2, 1, 0});
      // These are radians: a full turn, a plain part, and one from 5.0 to 1.0 that passes through
      // zero.
      for (const auto& [start, end] : {std::pair{0.0, 6.2831853072}, {0.5, 4.0}, {5.0, 1.0}}) {
        const ellipse_ent ellipse{centre, axis, 0.4, start, end};
        out << "ELLIPSE " << ext << ' ' << centre.x << ' ' << centre.y << ' ' << centre.z << ' '
            << axis.x << ' ' << axis.y << ' ' << axis.z << " 0.4 " << start << ' ' << end << '\n';
        const auto points = kvview::ellipsePoints(kvview::ellipseInPlane(ellipse, e), 64);
        write(out, kvview::extrudeToWorld(points, e, 0).base);
      }
    }
  }
  const std::string script = VORN_SOURCE_DIR "/display/curves/tests/ezdxf_curves.py";
  const std::string command = std::string(kPython) + " " + script + " < " + input.string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[128] = {};
  const bool answered = std::fgets(line, sizeof line, pipe) != nullptr;
  const int status = pclose(pipe);
  // The file goes before the assertions, because a failing ASSERT leaves the test at once and
  // would leave it behind.
  std::filesystem::remove(input);
  ASSERT_TRUE(answered && status == 0) << command;
  double worst = 1;
  ASSERT_EQ(std::sscanf(line, "WORST %lf", &worst), 1) << line;
  EXPECT_LT(worst, 1e-9);
}

}  // namespace
