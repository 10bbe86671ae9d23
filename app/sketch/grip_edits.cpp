// The edits the grips of circles, arcs, icons, texts and outline vertices start. Until
// each command learns its edit, the edit ends the command at once and leaves the item
// as it was.

#include "app/sketch/commands.h"
#include "app/sketch/polyline_command.h"

namespace vorn {

void TCircleCommand::CircleRadius(const pnt_2d&, entity*) { Terminate(); }

void TCircleCommand::MoveCircle(const pnt_2d&, entity*, double) { Terminate(); }

void TCircleCommand::EditArc(const pnt_2d&, std::uint8_t, entity*) { Terminate(); }

void TCircleCommand::MoveArc(const pnt_2d&, const pnt_2d&, entity*) { Terminate(); }

void TSymbolCommand::MoveSymbol(entity*) { Terminate(); }

void TSymbolCommand::RotateSymbol(entity*, const pnt_2d&) { Terminate(); }

void TTextCommand::MoveText(TStListNode*) { Terminate(); }

void TTextCommand::RotateText(TStListNode*) { Terminate(); }

void TPolylineCommand::MoveVertex(entity*, entity*) { Terminate(); }

}  // namespace vorn
