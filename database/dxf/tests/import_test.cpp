// Whole imports: the sections, the completion, and the result codes.

#include "database/dxf/tests/dxf_fixture.h"

namespace {

using dxftest::OpenDxf;
using dxftest::pairs;

TEST(DxfImport, Placeholder) { SUCCEED(); }

}  // namespace
