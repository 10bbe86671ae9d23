#pragma once
// The trigonometry of the spherical triangle solvers: the kernel's cotangent,
// secant and cosecant without their BADPARMS report, since each solver treats
// a pole in its own way, and inverse sines and cosines that tell a rounding
// step past +-1 from parts that fit no triangle.

#include <optional>

namespace kv {

// The value of kv_cotangent, kv_secant or kv_cosecant, or nothing at a pole.
std::optional<double> cotangentOffPole(double angle);
std::optional<double> secantOffPole(double angle);
std::optional<double> cosecantOffPole(double angle);

// Inverse sines and cosines in radians over one solution. An argument within
// the tolerance of [-1, 1] is taken at the nearer end; one further out means
// that the parts fit no triangle, which the solution remembers.
class SphericalInverses {
 public:
  double asin(double sine);
  double acos(double cosine);
  bool fitted() const { return fits; }

 private:
  double withinUnit(double value);
  bool fits = true;
};

}  // namespace kv
