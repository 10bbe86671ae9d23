// The coordinate of a line at a given other coordinate or parameter.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

extern "C" {

// Solves the equation for x: 2x + 4y - 10 = 0 at y = 1 gives 3. A horizontal line has no single x
// and yields 0, which a caller cannot tell from a real 0.
double kv_abscissa_ile(const ile_2d* line, double y) {
  if (kv_parmzero(line->a, KV_TOLERANCE)) return 0.0;
  return -(line->b * y + line->c) / line->a;
}

double kv_ordinate_ile(const ile_2d* line, double x) {
  if (kv_parmzero(line->b, KV_TOLERANCE)) return 0.0;
  return -(line->a * x + line->c) / line->b;
}

double kv_abscissa_ple(const ple_2d* line, double t) { return line->x0 + t * line->dx; }

double kv_ordinate_ple(const ple_2d* line, double t) { return line->y0 + t * line->dy; }

// The mode decides what value means: y on the implicit line for 0, the parameter t for 1. The
// other line's pointer is not read.
double kv_abscissa(int32_t mode, const ile_2d* ile, const ple_2d* ple, double value) {
  switch (mode) {
    case 0: return kv_abscissa_ile(ile, value);
    case 1: return kv_abscissa_ple(ple, value);
    default: return 0.0;
  }
}

double kv_ordinate(int32_t mode, const ile_2d* ile, const ple_2d* ple, double value) {
  switch (mode) {
    case 0: return kv_ordinate_ile(ile, value);
    case 1: return kv_ordinate_ple(ple, value);
    default: return 0.0;
  }
}

}  // extern "C"
