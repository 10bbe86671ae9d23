// Right plane triangles: whatever is missing, from the right angle and one
// pair of known parts.

#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"
#include "kernel/triangles/plane_right_angle.h"

#include <cmath>
#include <optional>

namespace {

constexpr int32_t solved = 0;
constexpr int32_t noTriangle = 34;
constexpr int32_t noRightAngle = 35;

bool known(double part) { return kv_parmgtzero(part, KV_TOLERANCE) != 0; }

double complement(double angle) { return kv::storedRightAngle - angle; }

// The five parts other than the right angle: the hypotenuse, the legs and the
// angles opposite them (Q opposite the first leg, P opposite the second).
struct RightTriangle {
  double hypotenuse, leg1, angleQ, leg2, angleP;
};

// A leg is shorter than the hypotenuse and an angle other than the right one is
// acute; parts that break this fit no right triangle.
bool shorter(double leg, double hypotenuse) {
  return kv_parmlt(leg, hypotenuse, KV_TOLERANCE) != 0;
}

double otherLeg(double hypotenuse, double leg) {
  return std::sqrt(hypotenuse * hypotenuse - leg * leg);
}

// Solves from the pair that comes last in the order leg1-leg2, leg1-hyp,
// leg2-hyp, leg1-P, leg1-Q, leg2-P, leg2-Q, hyp-P, hyp-Q among the pairs
// whose parts are both known; the pair keeps its values.
std::optional<RightTriangle> solve(const RightTriangle& t) {
  const double h = t.hypotenuse, l1 = t.leg1, l2 = t.leg2, p = t.angleP, q = t.angleQ;
  const bool kh = known(h), kl1 = known(l1), kl2 = known(l2), kp = known(p), kq = known(q);
  if (kh && kq) {
    if (!kv::isAcute(q)) return std::nullopt;
    const double leg1 = h * std::sin(q);
    return RightTriangle{h, leg1, q, otherLeg(h, leg1), complement(q)};
  }
  if (kh && kp) {
    if (!kv::isAcute(p)) return std::nullopt;
    const double angleQ = complement(p);
    const double leg2 = h * std::cos(angleQ);
    return RightTriangle{h, otherLeg(h, leg2), angleQ, leg2, p};
  }
  if (kl2 && kq) {
    if (!kv::isAcute(q)) return std::nullopt;
    const double hyp = l2 / std::cos(q);
    return RightTriangle{hyp, otherLeg(hyp, l2), q, l2, complement(q)};
  }
  if (kl2 && kp) {
    if (!kv::isAcute(p)) return std::nullopt;
    const double angleQ = complement(p);
    const double hyp = l2 / std::cos(angleQ);
    return RightTriangle{hyp, otherLeg(hyp, l2), angleQ, l2, p};
  }
  if (kl1 && kq) {
    if (!kv::isAcute(q)) return std::nullopt;
    const double hyp = l1 / std::sin(q);
    return RightTriangle{hyp, l1, q, otherLeg(hyp, l1), complement(q)};
  }
  if (kl1 && kp) {
    if (!kv::isAcute(p)) return std::nullopt;
    const double hyp = l1 / std::cos(p);
    return RightTriangle{hyp, l1, complement(p), otherLeg(hyp, l1), p};
  }
  if (kl2 && kh) {
    if (!shorter(l2, h)) return std::nullopt;
    const double angleQ = std::acos(l2 / h);
    return RightTriangle{h, otherLeg(h, l2), angleQ, l2, complement(angleQ)};
  }
  if (kl1 && kh) {
    if (!shorter(l1, h)) return std::nullopt;
    const double angleQ = std::asin(l1 / h);
    return RightTriangle{h, l1, angleQ, otherLeg(h, l1), complement(angleQ)};
  }
  if (kl1 && kl2) {
    const double angleQ = std::atan(l1 / l2);
    return RightTriangle{std::sqrt(l1 * l1 + l2 * l2), l1, angleQ, l2, complement(angleQ)};
  }
  return std::nullopt;
}

}  // namespace

extern "C" {

int32_t kv_righttriangle(double* A, double* B, double* C, double* a, double* b, double* c) {
  // The addresses of the five parts, named from the right angle; the last
  // right angle of A, B, C decides.
  struct Roles {
    double *hypotenuse, *leg1, *angleQ, *leg2, *angleP;
  };
  std::optional<Roles> roles;
  if (kv::isRightAngle(*A)) roles = Roles{a, c, C, b, B};
  if (kv::isRightAngle(*B)) roles = Roles{b, c, C, a, A};
  if (kv::isRightAngle(*C)) roles = Roles{c, a, A, b, B};
  if (!roles) return noRightAngle;

  const auto solution =
      solve({*roles->hypotenuse, *roles->leg1, *roles->angleQ, *roles->leg2, *roles->angleP});
  if (!solution) return noTriangle;
  *roles->hypotenuse = solution->hypotenuse;
  *roles->leg1 = solution->leg1;
  *roles->angleQ = solution->angleQ;
  *roles->leg2 = solution->leg2;
  *roles->angleP = solution->angleP;
  return solved;
}

}  // extern "C"
