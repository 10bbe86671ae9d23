// An independent oracle: the chain drawn for a spline given by fit points
// alone, with and without end tangents, follows the cubic ezdxf builds from
// them, bulges and all, and reaches as far.

#include "display/splines/spline_curve.h"
#include "display/tests/ezdxf_oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct FitSpline {
  std::vector<pnt_3d> fit;
  pnt_3d start_tangent;
  pnt_3d end_tangent;
};

void append(list_hdr& list, const pnt_3d& p) {
  auto* stored = static_cast<pnt_3d*>(std::malloc(sizeof(pnt_3d)));
  *stored = p;
  ll_add_list_item(&list, LL_TAIL, stored, LL_PNT_3D);
}

std::vector<pnt_3d> drawnPoints(const FitSpline& given) {
  spline_ent* spline = kv_create_spline_ent();
  spline->degree = 3;
  for (const pnt_3d& p : given.fit) append(spline->fit, p);
  spline->start_tangent = given.start_tangent;
  spline->end_tangent = given.end_tangent;
  std::vector<pnt_3d> points = kvview::splineCurve(*spline, 64).value_or(std::vector<pnt_3d>{});
  kv_purge_spline_ent(spline);
  return points;
}

void write(std::ostream& out, const char* tag, const pnt_3d& p) {
  out << tag << ' ' << p.x << ' ' << p.y << ' ' << p.z << '\n';
}

TEST(EzdxfFitSplines, TheDrawnCurveIsTheCubicThroughTheFitPoints) {
  if (!ezdxfInstalled()) GTEST_SKIP() << "ezdxf is not installed";
  const FitSpline splines[] = {
      // The fit spline of the sketch tests: an arch whose curve rises above its top point.
      {{{24, 24, 0}, {96, 240, 0}, {192, 120, 0}}, {}, {}},
      // Unevenly spaced points turning both ways.
      {{{0, 0, 0}, {3, 4, 0}, {4, 4, 0}, {10, -2, 0}, {11, 5, 0}, {20, 6, 0}}, {}, {}},
      // Tangents the file gives, leaving against the points' own directions.
      {{{0, 0, 0}, {5, 5, 0}, {10, 0, 0}, {15, 5, 0}}, {0, -1, 0}, {1, 1, 0}},
      // Out of the plane.
      {{{0, 0, 0}, {2, 1, 1}, {4, 0, 3}, {6, -2, 2}, {7, 0, 0}}, {1, 0, 0}, {0, 1, 0}},
  };
  const auto input = std::filesystem::temp_directory_path() / "kvview_ezdxf_fit_splines.txt";
  {
    std::ofstream out(input);
    out.precision(17);
    for (const FitSpline& spline : splines) {
      const std::vector<pnt_3d> drawn = drawnPoints(spline);
      ASSERT_GE(drawn.size(), 2u);
      for (const pnt_3d& p : spline.fit) write(out, "FIT", p);
      out << "TANGENTS " << spline.start_tangent.x << ' ' << spline.start_tangent.y << ' '
          << spline.start_tangent.z << ' ' << spline.end_tangent.x << ' ' << spline.end_tangent.y
          << ' ' << spline.end_tangent.z << '\n';
      for (const pnt_3d& p : drawn) write(out, "P", p);
      out << "END\n";
    }
  }
  const std::string script = VORN_SOURCE_DIR "/display/splines/tests/ezdxf_fit_splines.py";
  const std::string command = std::string(kPython) + " " + script + " < " + input.string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char worstLine[128] = {}, boxLine[128] = {};
  const bool answered = std::fgets(worstLine, sizeof worstLine, pipe) != nullptr &&
                        std::fgets(boxLine, sizeof boxLine, pipe) != nullptr;
  const int status = pclose(pipe);
  std::filesystem::remove(input);
  ASSERT_TRUE(answered && status == 0) << command;
  double worst = 1, box = 1;
  ASSERT_EQ(std::sscanf(worstLine, "WORST %lf", &worst), 1) << worstLine;
  ASSERT_EQ(std::sscanf(boxLine, "BOX %lf", &box), 1) << boxLine;
  // 64 chords a knot span keep within a ten-thousandth of the curve's size; the chords
  // through the fit points alone stray by five to eight hundredths.
  EXPECT_LT(worst, 1e-3);
  EXPECT_LT(box, 1e-3);
}

}  // namespace
