#pragma once
// Bringing an angle into one turn: 360 for degrees, 6.2831853072 for radians,
// 4 for pseudo-angles. The two steps are separate because callers apply them in
// different orders, and the order shows for angles a hair below a full turn.

namespace kv {

// Adds whole turns while the angle is below -1e-7.
double raisedAboveZero(double angle, double turn);

// Subtracts whole turns while the angle is at or above a turn less its tolerance.
double loweredBelowTurn(double angle, double turn);

// Both steps, raising first. The second step does not repeat the first, so an
// angle a hair below a full turn ends a hair below 0.
double intoOneTurn(double angle, double turn);

}  // namespace kv
