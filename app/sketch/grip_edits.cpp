// The edits the grips of icons start. Until the symbol command learns them, the edit
// ends the command at once and leaves the icon as it was.

#include "app/sketch/commands.h"

namespace vorn {

void TSymbolCommand::MoveSymbol(entity*) { Terminate(); }

void TSymbolCommand::RotateSymbol(entity*, const pnt_2d&) { Terminate(); }

}  // namespace vorn
