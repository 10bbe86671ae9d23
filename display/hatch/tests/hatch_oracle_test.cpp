// Hatch lines checked against an independent geometry library: on random
// simple outlines (convex, star-shaped, with bulged sides) every scanline of a
// pattern line is intersected with the outline there, and the hatch must
// cover exactly those runs, dashed at the pattern's phase.

#include <algorithm>
#include <map>
#include <numbers>
#include <random>

#include "database/kvconvert.h"
#include "display/hatch/tests/hatch_fixture.h"
#include "kernel/kvpolygon.h"
#include "kernel/tests/geometry_oracle.h"

namespace {

// A stretch along a hatch line, in u, with from not above to.
struct Interval {
  double from;
  double to;
};

// The pattern line's frame: u along the hatch lines from the base point, v
// across them.
struct Frame {
  // Worked out separately from the code under test, so that a mistake in one does not hide in the
  // other. With the base at the origin and an angle of 90 degrees, the point (0, 3) has u = 3 and
  // v = 0; at() goes the opposite way.
  double bx, by, c, s;
  explicit Frame(const fill_pattern& line)
      : bx(line.base_x),
        by(line.base_y),
        c(std::cos(line.angle * kRadians)),
        s(std::sin(line.angle * kRadians)) {}
  double u(const pnt_3d& p) const { return (p.x - bx) * c + (p.y - by) * s; }
  double v(const pnt_3d& p) const { return (p.y - by) * c - (p.x - bx) * s; }
  pnt_2d at(double u, double v) const { return {bx + u * c - v * s, by + u * s + v * c}; }
};

class HatchOracle : public HatchTest {
 protected:
  void SetUp() override {
    HatchTest::SetUp();
    // With scale 1 and angle 0 the drawing leaves the pattern lines as given, and Frame can be
    // built from the values the test chose.
    kv_set_sys_ltscale(drawing_, 1.0);
    kv_set_sys_actangle(drawing_, 0.0);
  }

  // A simple outline round a centre: n corners at increasing angles less
  // than half a turn apart, their distances from the centre within
  // [inner, 1] times the radius, each side bulged outwards with the chance.
  entity* randomOutline(double inner, double bulge_chance) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Gives 4 to 12 corners, as the random number stays below 1.
    const int n = 4 + static_cast<int>(unit(random_) * 9);
    radius_ = 1.0 + unit(random_) * 40.0;
    const double cx = (unit(random_) - 0.5) * 200.0, cy = (unit(random_) - 0.5) * 200.0;
    std::vector<pnt_3d> points;
    std::vector<double> bulges;
    for (int i = 0; i < n; ++i) {
      // Each corner moves within the first 0.8 of its slot, so neighbours are less than 1.8 slots
      // apart. With 4 corners that is 1.8 * 90 = 162 degrees, still under half a turn, which keeps
      // the centre inside and the outline free of self-crossings.
      const double a = (i + 0.8 * unit(random_)) / n * 2.0 * std::numbers::pi;
      const double r = radius_ * (inner + (1.0 - inner) * unit(random_));
      points.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0.0});
      // The corners run counterclockwise, so a positive bulge curves away from the centre.
      bulges.push_back(unit(random_) < bulge_chance ? 0.05 + 0.35 * unit(random_) : 0.0);
    }
    return polyline(points, bulges);
  }

  fill_pattern randomLine(bool dashed) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    fill_pattern line{};
    line.angle = unit(random_) * 360.0 - 180.0;
    line.base_x = (unit(random_) - 0.5) * 300.0;
    line.base_y = (unit(random_) - 0.5) * 300.0;
    // Spacings are 3 to 23 percent of the radius. The sign is random because the hatch uses only
    // the magnitude.
    line.offset_y = radius_ * (0.03 + 0.2 * unit(random_)) * (unit(random_) < 0.5 ? -1 : 1);
    line.scale = 1.0;
    if (!dashed) return line;
    const double unit_length = radius_ * (0.02 + 0.1 * unit(random_));
    // One pattern is 2.05 unit lengths long and includes a dot, the entry of length zero.
    const double dashes[] = {0.9, -0.3, 0.0, -0.4, 0.25, -0.2};
    line.ndash = 6;
    for (int i = 0; i < 6; ++i) line.dash[i] = dashes[i] * unit_length;
    // The shift can reach 3 unit lengths, more than one pattern, so phases beyond a whole
    // repetition occur too.
    line.offset_x = unit(random_) * 3.0 * unit_length;
    return line;
  }

  // The outline as the drawing gives it.
  static geometry_oracle::Ring outlineOf(const entity* source) {
    list_hdr* points = static_cast<list_hdr*>(kv_convert_entity_to_cad(source));
    geometry_oracle::Ring outline;
    for (const list_item* item = points->head; item; item = item->next) {
      const auto& p = *static_cast<const poly_2d*>(item->data);
      outline.push_back({p.x, p.y});
    }
    // The points have been copied out by now; the list belongs to this function and is released
    // here.
    kv_purge_polygon(points);
    return outline;
  }

  // The runs of scanline k inside the outline, or nothing for a scanline
  // that passes a corner so closely that inside and outside are a matter of
  // rounding.
  std::optional<std::vector<Interval>> expectedRuns(const geometry_oracle::Ring& outline,
                                                    const Frame& frame, double v,
                                                    double eps) const {
    // The margin is a ten-thousandth of the radius, since callers pass eps as 1e-7 of it. An
    // absent result means the scanline is skipped, while an empty list means that no run may be
    // there.
    for (const pnt_2d& p : outline)
      if (std::fabs(frame.v({p.x, p.y, 0}) - v) < 1e3 * eps) return std::nullopt;
    // Long enough to pass right through the outline from any base point: the centre is at most
    // about 354 from the base and the radius at most 41.
    const double reach = 1e3;
    std::vector<Interval> runs;
    for (const geometry_oracle::Path& piece :
         geometry_oracle::clip({frame.at(-reach, v), frame.at(reach, v)}, outline)) {
      if (piece.size() < 2) continue;
      double a = frame.u({piece.front().x, piece.front().y, 0});
      double b = frame.u({piece.back().x, piece.back().y, 0});
      // A clipped piece may run against the direction of u.
      if (a > b) std::swap(a, b);
      if (b - a > eps) runs.push_back({a, b});
    }
    // Both sides are sorted by their start, so that runs can be compared by index.
    std::ranges::sort(runs, {}, &Interval::from);
    return runs;
  }

  struct Generated {
    std::map<long, std::vector<Interval>> lines;
    std::map<long, std::vector<double>> dots;
  };

  // The hatch's pieces by scanline number, in the pattern frame.
  Generated generated(const entity* insert, const Frame& frame, double spacing, double eps) {
    Generated found;
    for (const entity* e : hatchEntities(insert)) {
      const pnt_3d a = e->entity_type == ENTITY_LINE
                           ? static_cast<const line_ent*>(e->geometry)->start
                           : static_cast<const pnt_ent*>(e->geometry)->pnt;
      // A point entity has one position, which then serves as both ends.
      const pnt_3d b =
          e->entity_type == ENTITY_LINE ? static_cast<const line_ent*>(e->geometry)->end : a;
      // Rounds to the nearest scanline; the checks that follow make sure both ends really lie on
      // it.
      const long k = std::lround(frame.v(a) / spacing);
      EXPECT_NEAR(frame.v(a), k * spacing, eps);
      EXPECT_NEAR(frame.v(b), k * spacing, eps);
      if (e->entity_type == ENTITY_POINT)
        found.dots[k].push_back(frame.u(a));
      else
        found.lines[k].push_back(
            {std::min(frame.u(a), frame.u(b)), std::max(frame.u(a), frame.u(b))});
    }
    for (auto& [k, runs] : found.lines) std::ranges::sort(runs, {}, &Interval::from);
    return found;
  }

  // Scanline numbers that can meet the outline.
  static std::pair<long, long> scanlineRange(const geometry_oracle::Ring& outline,
                                             const Frame& frame, double spacing) {
    double low = 1e300, high = -1e300;
    for (const pnt_2d& p : outline) {
      low = std::min(low, frame.v({p.x, p.y, 0}));
      high = std::max(high, frame.v({p.x, p.y, 0}));
    }
    // One scanline more on either side, where no run is expected, so that a piece drawn just
    // outside the outline is noticed.
    return {std::lround(std::floor(low / spacing)) - 1, std::lround(std::ceil(high / spacing)) + 1};
  }

  void checkContinuous(const entity* source) {
    const fill_pattern line = randomLine(false);
    // The call changes the lines it is given, so it gets a copy and the frame is built from the
    // untouched original.
    fill_pattern given = line;
    entity* insert = kv_filluser_entity(context_, &given, 1, const_cast<entity*>(source));
    ASSERT_NE(insert, nullptr);
    const Frame frame(line);
    const double spacing = std::fabs(line.offset_y), eps = 1e-7 * radius_;
    const geometry_oracle::Ring outline = outlineOf(source);
    const Generated found = generated(insert, frame, spacing, eps);
    const auto [first, last] = scanlineRange(outline, frame, spacing);
    for (long k = first; k <= last; ++k) {
      const auto expected = expectedRuns(outline, frame, k * spacing, eps);
      if (!expected) continue;
      const auto it = found.lines.find(k);
      const std::vector<Interval> none;
      const std::vector<Interval>& runs = it == found.lines.end() ? none : it->second;
      // Has to be fatal, because the loop below indexes both lists with the same number.
      ASSERT_EQ(runs.size(), expected->size()) << "scanline " << k;
      for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_NEAR(runs[i].from, (*expected)[i].from, eps) << "scanline " << k;
        EXPECT_NEAR(runs[i].to, (*expected)[i].to, eps) << "scanline " << k;
      }
      // Skipped scanlines do not count, so the tests can tell whether enough were really compared.
      ++checked_;
    }
  }

  // Dashes are the parts of the runs that fall on the pattern's dashes, the
  // sequence starting at every whole pattern from the phase; dots are its
  // dots inside the runs.
  void checkDashed(const entity* source) {
    const fill_pattern line = randomLine(true);
    fill_pattern given = line;
    entity* insert = kv_filluser_entity(context_, &given, 1, const_cast<entity*>(source));
    ASSERT_NE(insert, nullptr);
    const Frame frame(line);
    const double spacing = std::fabs(line.offset_y), eps = 1e-7 * radius_;
    double length = 0;
    for (const double dash : line.dash) length += std::fabs(dash);
    const geometry_oracle::Ring outline = outlineOf(source);
    const Generated found = generated(insert, frame, spacing, eps);
    const auto [first, last] = scanlineRange(outline, frame, spacing);
    for (long k = first; k <= last; ++k) {
      const auto runs = expectedRuns(outline, frame, k * spacing, eps);
      if (!runs) continue;
      const double phase = k % 2 != 0 ? line.offset_x : 0.0;
      double expected_length = 0;
      std::vector<double> expected_dots;
      std::vector<Interval> dash_parts;
      for (const Interval& run : *runs) {
        // Starts at the last whole pattern at or before the run. With phase 1, length 2 and a run
        // from 4.5, floor(3.5 / 2) = 1 gives a start of 3.
        for (double start = phase + std::floor((run.from - phase) / length) * length;
             start < run.to; start += length) {
          double a = start;
          for (const double dash : line.dash) {
            const double b = a + std::fabs(dash);
            if (dash > 0 && std::min(b, run.to) > std::max(a, run.from)) {
              dash_parts.push_back({std::max(a, run.from), std::min(b, run.to)});
              expected_length += dash_parts.back().to - dash_parts.back().from;
            }
            // Dots within eps of a run's end may fall on either side by rounding. They are left
            // out here and, further down, among the generated ones.
            if (dash == 0 && a > run.from + eps && a < run.to - eps) expected_dots.push_back(a);
            a = b;
          }
        }
      }
      double generated_length = 0;
      if (const auto it = found.lines.find(k); it != found.lines.end())
        for (const Interval& piece : it->second) {
          generated_length += piece.to - piece.from;
          // Being on a dash does not show that every dash was drawn; the comparison of total
          // lengths below catches the missing ones.
          const bool on_a_dash = std::ranges::any_of(dash_parts, [&](const Interval& part) {
            return piece.from > part.from - eps && piece.to < part.to + eps;
          });
          EXPECT_TRUE(on_a_dash) << "scanline " << k << " piece " << piece.from;
        }
      // The allowance grows with the number of parts, as each adds its own rounding error.
      EXPECT_NEAR(generated_length, expected_length, eps * (1.0 + dash_parts.size()))
          << "scanline " << k;
      std::vector<double> dots;
      if (const auto it = found.dots.find(k); it != found.dots.end())
        for (const double u : it->second)
          if (std::ranges::none_of(*runs, [&](const Interval& run) {
                return std::fabs(u - run.from) <= eps || std::fabs(u - run.to) <= eps;
              }))
            dots.push_back(u);
      std::ranges::sort(dots);
      ASSERT_EQ(dots.size(), expected_dots.size()) << "scanline " << k;
      for (std::size_t i = 0; i < dots.size(); ++i) EXPECT_NEAR(dots[i], expected_dots[i], eps);
      ++checked_;
    }
  }

  // Convex, star-shaped and bulged outlines, trials of each.
  template <typename Check>
  void onOutlines(int trials, Check check) {
    // An inner share of 1 puts all corners on one circle, which makes the outline convex; 0.3 lets
    // them fall far inwards, and 0.95 goes with bulges on about 60 percent of the sides.
    const struct {
      double inner;
      double bulges;
    } kinds[] = {{1.0, 0.0}, {0.3, 0.0}, {0.95, 0.6}};
    for (const auto& kind : kinds)
      for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(testing::Message() << "inner " << kind.inner << " trial " << trial);
        check(randomOutline(kind.inner, kind.bulges));
        // A failed ASSERT only leaves the check itself, so the remaining trials have to be stopped
        // here.
        if (HasFatalFailure()) return;
      }
  }

  // The fixed seed repeats the same outlines on each run, and each test starts from it with a
  // fresh object.
  std::mt19937 random_{20250611};
  // Set by randomOutline and read by randomLine and the tolerances, so the outline has to be drawn
  // first.
  double radius_ = 1.0;
  int checked_ = 0;
};

TEST_F(HatchOracle, ContinuousLinesAreTheScanlinesInside) {
  onOutlines(20, [&](const entity* outline) { checkContinuous(outline); });
  // Guards against a test that passes because nearly all scanlines were skipped: 3 kinds with 20
  // trials make 60 outlines, about 17 compared scanlines each.
  EXPECT_GT(checked_, 1000);
}

TEST_F(HatchOracle, DashesAndDotsFollowThePatternInsideTheRuns) {
  onOutlines(15, [&](const entity* outline) { checkDashed(outline); });
  // 45 outlines here, so a little over 11 scanlines each on average.
  EXPECT_GT(checked_, 500);
}

}  // namespace
