// The remainder gives the angle that adding or subtracting turn by turn would
// give, and does not hang on a huge angle.

#include "kernel/numbers/turns.h"

#include "kernel/kvmath.h"

#include <cmath>

namespace kv {

double raisedAboveZero(double angle, double turn) {
  if (kv_parmltzero(angle, KV_TOLERANCE)) {
    angle = std::fmod(angle, turn);
    if (kv_parmltzero(angle, KV_TOLERANCE)) angle += turn;
  }
  return angle;
}

double loweredBelowTurn(double angle, double turn) {
  if (kv_parmge(angle, turn, KV_TOLERANCE)) {
    angle = std::fmod(angle, turn);
    if (kv_parmge(angle, turn, KV_TOLERANCE)) angle -= turn;
  }
  return angle;
}

double intoOneTurn(double angle, double turn) {
  return loweredBelowTurn(raisedAboveZero(angle, turn), turn);
}

}  // namespace kv
