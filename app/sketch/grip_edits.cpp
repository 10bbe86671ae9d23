// The edits the grips of icons and outline vertices start. Until
// each command learns its edit, the edit ends the command at once and leaves the item
// as it was.

#include "app/sketch/commands.h"
#include "app/sketch/polyline_command.h"

namespace vorn {

void TSymbolCommand::MoveSymbol(entity*) { Terminate(); }

void TSymbolCommand::RotateSymbol(entity*, const pnt_2d&) { Terminate(); }

void TPolylineCommand::MoveVertex(entity*, entity*) { Terminate(); }

}  // namespace vorn
