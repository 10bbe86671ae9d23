// The program-wide current values of the sketch model: data area, drawing, import and
// integration flags, code table version, environment and progress meter.

#include "app/model/program_state.h"

#include "app/model/environment.h"

namespace vorn {
namespace {

data_area* currentDataArea = nullptr;
scrn_glb* currentDrawing = nullptr;

}  // namespace

data_area* const& CurrentDataArea = currentDataArea;
scrn_glb* const& CurrentDrawing = currentDrawing;
bool ImportingSketch = false;
bool IntegrationActive = false;
int WindowIntegrationState = 0;
std::int32_t CodeTableVersion = 4;
TEnvironment* EnvironmentObject = nullptr;
ProgressMeter* MainProgressMeter = nullptr;

}  // namespace vorn
