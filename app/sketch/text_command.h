#pragma once
// The command that places texts on the current page and moves or turns those already
// there: a new free text from the text entry dialog, a side's length label handed over
// by the outline, an existing text by its grips. The text follows the pointer as a
// rubber text that keys and buttons turn, size and (for a label) reword; a click fixes it.

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

#include "app/sketch/dc_command_processor.h"
#include "app/sketch/rubber_text.h"

namespace vorn {

class TStListNode;

// Message 1038 (WM_USER+14): a text was placed; the window that asked for it (the text
// entry dialog) takes the focus back.
inline constexpr UINT WM_VNWTEXTENTRYFOCUS = 1038;
inline const QEvent::Type TextEntryFocusEvent = static_cast<QEvent::Type>(QEvent::User + 14);

class TTextCommand : public TDCCommandProcessor {
 public:
  explicit TTextCommand(TCommandSet* owner);
  // A label still waiting for its place when the window goes is freed with the command.
  ~TTextCommand() override;

  void Cancel() override;
  void ShowRubberStatus(const TRubberPrimative& rubber) override;
  void Pick(const SketchCursor& cursor) override;
  void MouseMove(const SketchCursor& cursor) override;
  void Suspend() override;
  void Resume() override;
  bool Terminate() override;
  void Invalidate() override;
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;

  // A new free text; `owner` gets the focus and message 1038 once it is placed.
  void PlaceText(const std::string& text, HFONT font, QWidget* owner, std::uint8_t justification,
                 COLORREF color);
  void PlaceTextAbstract(const std::string& text, HFONT font, std::int32_t step, QWidget* owner,
                         std::uint8_t justification, COLORREF color);
  // A side's length label, made here and attached to the outline's vertex once placed;
  // `closingSegment` attaches it to the first vertex.
  void PlaceDimText(const std::string& text, HFONT font, QWidget* owner, double angle,
                    std::uint8_t justification, const pnt_2d& start, bool closingSegment,
                    COLORREF color);
  void MoveText(TStListNode* node);
  void RotateText(TStListNode* node);
  // Gives up: the command ends and the area summary is refilled.
  void Abort();
  // Stores the text at the pointer, kept inside the panel.
  void PlaceRubberText();

  TStListNode* TextNode =
      nullptr;  // the text moved or turned, or the label being placed (owned until placed)
  double SavedAngle = 0;
  QPointer<QWidget> OwnerWindow;
  std::string EntryText;  // at most 255 characters, kept across a suspension
  COLORREF Color = 0;
  pnt_2d StartPoint{};  // where rise and run are measured from
  TRubberText Rubber;
  // Where the pointer was when a move or turn began: a release there drags nothing.
  pnt_2d GripPoint{};
  // A turn follows the pointer's direction around the text from where it was taken, so
  // that taking a grip turns nothing by itself.
  double TurnOffset = 0;

 private:
  // The frame's prompt, put back when the command ends.
  void savePrompt();
  // A new label that was never handed to the page goes with its node.
  void dropUnplacedLabel();
  // Traces the failure of an entry operation and gives the command up.
  void fail(const char* where);
  void activateOnText(TStListNode* node);
  // The pointer's point turned about the text's anchor by the turn offset.
  pnt_2d turned(const pnt_2d& pointer) const;
  // The selection's grips go while a text moves or turns, and come back where the
  // texts then are.
  void gripsOff();
  void gripsAnew();
  // Draws the kept text where it now is and ends the move or turn.
  void finishEdit();
  void playNoContextSound() const;
  void setRubberAngle(double angle);
  void nextLabelKind();
};

}  // namespace vorn
