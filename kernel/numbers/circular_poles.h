#pragma once
// Where the cotangent, cosecant and secant have no value: the angle's
// magnitude, brought within a turn, lies within the tolerance of a multiple of
// pi (sine poles) or of an odd multiple of pi/2 (cosine poles).

namespace kv {

// The angle's magnitude with whole turns taken off while it exceeds a turn
// beyond the tolerance: what subtracting turn by turn gives, without hanging
// on a huge angle.
double reducedMagnitude(double angle);

bool atSinePole(double angle);
bool atCosinePole(double angle);

}  // namespace kv
