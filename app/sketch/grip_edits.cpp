// The edits the grips of outline vertices start. Until the command learns its edit, the
// edit ends the command at once and leaves the item as it was.

#include "app/sketch/polyline_command.h"

namespace vorn {

void TPolylineCommand::MoveVertex(entity*, entity*) { Terminate(); }

}  // namespace vorn
