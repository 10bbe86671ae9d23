#pragma once
// The command that places icons on the current page and moves or turns those already
// there. An icon is an INSERT naming a block of the page's data area; while it is
// dragged the block's outline follows the pointer as rubber lines that keys and the
// middle button turn and the size keys resize.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber_entity_list.h"
#include "database/kventtypes.h"

namespace vorn {

class TSymbolCommand : public TDCCommandProcessor {
 public:
  explicit TSymbolCommand(TCommandSet* owner);

  // Starts placing the block of that name, when the page's data area holds one, with
  // the next icon's scales; `focus` gets the keyboard focus back once it is placed.
  void PlaceSymbol(const std::string& blockName, QWidget* focus, double rotation);
  // Adds the INSERT to the page with the pen of the palette's definition.
  void PlaceSymbolEx(const std::string& blockName, const pnt_2d& point, double rotation,
                     double xScale, double yScale);
  // The grips of an icon: its insertion point moves it, a corner turns it.
  void MoveSymbol(entity* insert);
  void RotateSymbol(entity* insert, const pnt_2d& point);
  // "Size Icon" for the icon being dragged; a cancelled dialog cancels the command.
  void Resize(const SketchCursor* cursor);

  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;
  void Pick(const SketchCursor& cursor) override;
  void MouseMove(const SketchCursor& cursor) override;
  void ShowRubberStatus(const TRubberPrimative& rubber) override;
  bool Terminate() override;
  void Invalidate() override;

  block_ent* Block = nullptr;
  QPointer<QWidget> FocusWindow;
  TRubberEntityList Rubber;
  std::int32_t Started = 0;
  entity* Icon = nullptr;
  std::string BlockName;
  pnt_2d BasePoint{};  // where rise and run are measured from
  double XScale = 1.0;
  double YScale = 1.0;

 private:
  // Moving and turning share all but the step and the prompt.
  void startEdit(entity* insert, std::int32_t step, const char* prompt);
  void armAlignment();
  // The outline turned about the pointer.
  void turnAt(const SketchCursor& cursor, double angle);
  void finishPlacement(const SketchCursor& cursor, double angle);
  void finishEdit(const SketchCursor& cursor, double angle);
};

}  // namespace vorn
