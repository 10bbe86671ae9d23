#include "app/model/program_state.h"

#include "app/model/environment.h"

namespace vorn {

data_area* CurrentDataArea = nullptr;
scrn_glb* CurrentDrawing = nullptr;
bool ImportingSketch = false;
bool IntegrationActive = false;
std::int32_t CodeTableVersion = 4;
TEnvironment* EnvironmentObject = nullptr;
ProgressMeter* MainProgressMeter = nullptr;

}  // namespace vorn
