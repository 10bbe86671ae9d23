#pragma once
// Areas of a sketch just opened whose code the area code table lacked: with the setting
// "autoaddareas" their codes join the table; otherwise the user makes each one
// non-calculated or gives it a code, its outline shown red while asked.

#include <functional>
#include <optional>

#include "app/sketch/frame_services.h"

namespace vorn {

class TArea;
class TSketchForm;

// Asks for the code, name and sign of the area, its own name offered; none when cancelled.
using AreaCodeChooser = std::function<std::optional<AreaDefinitionChoice>(const TArea&)>;

void ResolveUnrecognisedAreas(TSketchForm& form, const AreaCodeChooser& chooseCode);

}  // namespace vorn
