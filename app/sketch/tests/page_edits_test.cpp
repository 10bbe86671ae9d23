#include "app/sketch/tests/sketch_fixture.h"
