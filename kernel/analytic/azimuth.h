#pragma once
// Spherical coordinates accept an azimuth up to a full turn plus its tolerance.

namespace kv {

// Takes whole turns off an azimuth while it exceeds 6.2831853072 by more than
// the relative tolerance, as subtracting turn by turn would, without looping on
// a huge angle.
double azimuthWithinTurn(double theta);

}  // namespace kv
