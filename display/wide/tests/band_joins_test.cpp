// Joins of wide polylines.
#include "display/wide/tests/wide_fixture.h"
