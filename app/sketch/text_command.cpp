// Placing, moving and turning texts and side labels with a rubber text that follows the
// pointer.

#include "app/sketch/text_command.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_records.h"
#include "app/model/play_wave_file.h"
#include "app/model/call_template.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/model/text_placement.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "kernel/kvanalytic.h"
#include "platform/stream/filer.h"
#include "platform/win/cp1252.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// Runs the placing, moving and turning of one text at a time, with Step saying which is under way.
// An entry method sets Step, saves the frame's prompt, takes the drawing context and hands the
// wording and font to Rubber; pointer moves and keys then change Rubber. A pick either stores
// Rubber's text as a new one or writes its angle, and for a move its place and size, into the text
// behind TextNode. TextNode is owned here only while a label is being placed, so code that frees
// or forgets it depends on Step still being right. EntryText and SavedAngle carry the rubber text
// across a suspension.
constexpr std::int32_t kIdle = 0;
constexpr std::int32_t kPlacingText = 1;
constexpr std::int32_t kPlacingLabel = 4;
constexpr std::int32_t kMovingText = 6;
constexpr std::int32_t kMovingLabel = 7;
constexpr std::int32_t kTurning = 8;

constexpr std::size_t kMaxTextLength = 255;
// Font heights are negative here, so a larger text has the lower number: growing is bounded with
// std::max against -200, shrinking with std::min against -6.
constexpr LONG kLargestText = -200;
constexpr LONG kSmallestText = -6;

constexpr const char* kTextPrompt =
    "Use arrow keys, +/- keys, 'R' key, or Spacebar to place, size, rotate, or delete text.";
constexpr const char* kLabelPrompt =
    "Use arrow keys, +/- keys, 'R' key, or Spacebar to place, size, rotate, or delete dimension.";

bool placing(std::int32_t step) { return step == kPlacingText || step == kPlacingLabel; }
bool moving(std::int32_t step) { return step == kMovingText || step == kMovingLabel; }
bool editing(std::int32_t step) { return moving(step) || step == kTurning; }

// The cast is not checked, so the node's Data must be a windows text; a null node gives null.
TDrawableWindowsText* textOf(TStListNode* node) {
  return node ? static_cast<TDrawableWindowsText*>(node->Data) : nullptr;
}

// Tells a side label from a plain text: for a plain text, as for a null node, the result is null.
TWindowsDimension* labelOf(TStListNode* node) {
  return dynamic_cast<TWindowsDimension*>(textOf(node));
}

// A font made from a text's description; the rubber text copies it, so it is freed after.
class OwnFont {
 public:
  explicit OwnFont(const LOGFONTA& description) : handle_(CreateFontIndirectA(&description)) {}
  ~OwnFont() {
    if (handle_) DeleteObject(handle_);
  }
  // A copy would delete the same font handle a second time.
  OwnFont(const OwnFont&) = delete;
  OwnFont& operator=(const OwnFont&) = delete;
  HFONT Handle() const { return handle_; }

 private:
  HFONT handle_;
};

}  // namespace

TTextCommand::TTextCommand(TCommandSet* owner)
    : TDCCommandProcessor(owner), Rubber(owner ? owner->Panel() : nullptr) {}

TTextCommand::~TTextCommand() { dropUnplacedLabel(); }

void TTextCommand::savePrompt() {
  SavedPrompt = win::utf8ToCp1252(Frame::Status().Prompt().toStdString());
}

// Only a label being placed belongs to the command. In a move or turn the node is part of a list
// kept elsewhere, so the pointer is merely forgotten. Step decides between the two, so this must
// run before Step is reset.
void TTextCommand::dropUnplacedLabel() {
  if (Step == kPlacingLabel && TextNode) {
    delete textOf(TextNode);
    delete TextNode;
  }
  TextNode = nullptr;
}

// Call this only from a catch block, because the message is taken from the exception in flight.
// The label is dropped while Step still marks it as owned, and only then does Step become idle.
// The callers rethrow afterwards.
void TTextCommand::fail(const char* where) {
  DebugMessage(std::string("Exception in ") + where + ": " +
               ExceptionText(std::current_exception()));
  dropUnplacedLabel();
  if (CommandSet()) CommandSet()->PopActiveCommand();
  Step = kIdle;
  PutSketchDC();
}

// Does nothing while there is a drawing context.
void TTextCommand::playNoContextSound() const {
  if (SketchDC()) return;
  try {
    PlayWaveFile(nullptr, State().VornwinRegistry->Text(setting::sound::AtPobSound));
  } catch (const std::exception&) {
    // A sound that cannot play changes nothing.
  }
}

void TTextCommand::PlaceText(const std::string& text, HFONT font, QWidget* owner,
                             std::uint8_t justification, COLORREF color) {
  PlaceTextAbstract(text, font, kPlacingText, owner, justification, color);
  if (TSketchPanel* panel = Panel()) StartPoint = panel->Input.PressCursor.WorldRaw;
}

// Step is set before Rubber is activated and the pointer is replayed, because MouseMove places the
// rubber text only in a placing or moving step. On failure the command is given up and the
// exception still reaches the caller.
void TTextCommand::PlaceTextAbstract(const std::string& text, HFONT font, std::int32_t step,
                                     QWidget* owner, std::uint8_t justification, COLORREF color) {
  try {
    Color = color;
    savePrompt();
    EntryText = vstream::cutToCharacters(text, kMaxTextLength);
    // The prompt follows the step the command still has from its last use.
    if (Step == kPlacingText) SetStatusLine(kTextPrompt);
    if (Step == kPlacingLabel) SetStatusLine(kLabelPrompt);
    GetSketchDC();
    TSketchPanel* panel = Panel();
    TSketchPage* page = CurrentPage();
    if (panel && page) panel->GeoSnap().Activate(SketchDC(), &page->AreaList);
    Step = step;
    Rubber.Activate(SketchDC(), EntryText, justification, font);
    OwnerWindow = owner;
    if (panel) {
      panel->setFocus();
      MouseMove(panel->Input.CurrentCursor);
    }
  } catch (...) {
    fail("CmdText.TTextCommand.PlaceTextAbstract");
    throw;
  }
}

// Builds the label first and lets Rubber show the label's own wording, which can differ from the
// text passed in once the side or the site kind has reworded it.
void TTextCommand::PlaceDimText(const std::string& text, HFONT font, QWidget* owner, double angle,
                                std::uint8_t justification, const pnt_2d& start,
                                bool closingSegment, COLORREF color) {
  try {
    ClosingSegment = closingSegment;
    Color = color;
    savePrompt();
    EntryText = vstream::cutToCharacters(text, kMaxTextLength);
    SetStatusLine(kLabelPrompt);
    // Set before the label exists, so that a failure in a later step lets fail() free the label
    // through TextNode.
    Step = kPlacingLabel;
    GetSketchDC();
    playNoContextSound();
    TSketchPanel* panel = Panel();
    if (panel) {
      // Set before the cursor is moved, so that it is already in force for the move to the start
      // point.
      panel->Input.NoSnapOnce = true;
      panel->MoveCursorEx(start);
    }
    TSketchPage* page = CurrentPage();
    if (panel && page) panel->GeoSnap().Activate(SketchDC(), &page->AreaList);

    auto* label = new TWindowsDimension();
    TextNode = new TStListNode(label);
    label->SetText(EntryText);
    TPolylineCommand* outline = CommandSet() ? CommandSet()->PolylineCommand.get() : nullptr;
    TDrawableArea* area = CurrentArea();
    list_item* vertex = outline ? outline->LastVertex : nullptr;
    // Stays null when there is no outline command or no vertex yet; the label then keeps the text
    // it was given.
    label->SetOwner(vertex);
    // Worded from the side itself; after closing the vertex is the first, whose link
    // back to the last vertex gives the closing side.
    if (vertex && vertex->prev) label->FormatDimension(ActiveSketchTerms(State()));
    if (AreaInCategory(area, kSiteCategory))
      label->SetKind(SiteLabelKind(*State().VornwinRegistry), ActiveSketchTerms(State()));
    EntryText = label->Text;  // what a resumption shows again

    Rubber.Activate(SketchDC(), EntryText, justification, font);
    // This form of Activate takes no angle, so the angle is set after it.
    Rubber.SetAngle(angle);
    StartPoint = start;
    OwnerWindow = owner;
    if (panel) panel->setFocus();
  } catch (...) {
    fail("CmdText.TTextCommand.PlaceDimText");
    throw;
  }
}

// Shared end of MoveText and RotateText. Step, Rubber.Anchor and, for a turn, TurnOffset must be
// set before the call, because the MouseMove in here acts on them at once. The node must not be
// null.
void TTextCommand::activateOnText(TStListNode* node) {
  TDrawableWindowsText* text = textOf(node);
  const OwnFont font(text->TextLogFont);
  Rubber.Activate(SketchDC(), text->Text, text->Rot_Ang,
                  static_cast<std::uint8_t>(text->Justification), font.Handle());
  Rubber.SetFontHeight(Rubber.FontHeight());
  if (TSketchPanel* panel = Panel()) {
    // Kept so that the button release can tell a click on the grip from a real drag;
    // ProcessMessage compares the two points exactly.
    GripPoint = panel->Input.CurrentCursor.WorldRaw;
    MouseMove(panel->Input.CurrentCursor);
  }
  StartPoint = text->TextPosition;
  EntryText = text->Text;
}

// The type of the text chooses the step, which later decides whether the 'D' key may change the
// label's kind. The DrawText call here is matched by a second one in finishEdit or Cancel.
void TTextCommand::MoveText(TStListNode* node) {
  Traced("Cmdtext.TTextCommand.MoveText", [&] {
    Step = labelOf(node) ? kMovingLabel : kMovingText;
    savePrompt();
    SetStatusLine("Pick the new text point:  ('R' to rotate)");
    GetSketchDC();
    TextNode = node;
    gripsOff();
    DrawText(node);
    Rubber.Anchor = textOf(node)->TextPosition;
    activateOnText(node);
  });
}

void TTextCommand::RotateText(TStListNode* node) {
  Traced("CmdSymb.TTextCommand.RotateText", [&] {
    Step = kTurning;
    savePrompt();
    SetStatusLine("Drag the rotation of the text:");
    GetSketchDC();
    TextNode = node;
    TDrawableWindowsText* text = textOf(node);
    // The anchor is the text's position as the screen shows it: on a whole pixel.
    pnt_2d anchor{};
    POINT device{};
    try {
      ConvertFromPnt2D(CurrentDrawing(), text->TextPosition, device);
      ConvertToPnt2D(CurrentDrawing(), device, anchor);
    } catch (const ECoordOutOfRange&) {
      return;
    }
    Rubber.Anchor = anchor;
    // Zero means the text simply follows the pointer's direction, which is also what remains when
    // the grip has no direction of its own.
    TurnOffset = 0;
    if (TSketchPanel* panel = Panel()) {
      const pnt_2d grip = panel->Input.CurrentCursor.WorldRaw;
      POINT gripPixel{};
      try {
        ConvertFromPnt2D(CurrentDrawing(), grip, gripPixel);
      } catch (const ECoordOutOfRange&) {
        // A grip that cannot be converted is treated as lying on the anchor, which leaves the
        // offset at zero.
        gripPixel = device;
      }
      // A grip on the anchor's own pixel has no direction of its own.
      if (gripPixel.x != device.x || gripPixel.y != device.y)
        TurnOffset = text->Rot_Ang - GetLineAngle(anchor, grip);
    }
    gripsOff();
    DrawText(node);
    activateOnText(node);
  });
}

// Example: a text at 30 degrees is gripped at a point 90 degrees from the anchor, so the offset is
// -60. The pointer at 90 is turned back to 30 and the text stays still; moving the pointer to 100
// turns the text to 40.
pnt_2d TTextCommand::turned(const pnt_2d& pointer) const {
  if (TurnOffset == 0) return pointer;
  pnt_2d result{};
  kv_rotatepnt2d(TurnOffset, &Rubber.Anchor, &pointer, &result);
  return result;
}

void TTextCommand::Abort() {
  Traced("CmdText.TTextCommand.Abort", [&] {
    // The prompt showing now replaces the saved one, so a Terminate reached through Cancel puts
    // this one back and not one from an earlier start.
    savePrompt();
    Cancel();
  });
}

void TTextCommand::MouseMove(const SketchCursor& cursor) {
  Traced("CmdText.TTextCommand.MouseMove", [&] {
    if (placing(Step) || moving(Step)) {
      playNoContextSound();
      Rubber.Place(cursor.WorldRaw);
    } else if (Step == kTurning) {
      Rubber.Rotate(turned(cursor.WorldRaw));
    }
    ShowRubberStatus(Rubber);
  });
}

// Placing ends in PlaceRubberText and returns the focus to the window that asked. Moving and
// turning change the existing text and end in finishEdit.
void TTextCommand::Pick(const SketchCursor& cursor) {
  Traced("CmdText.TTextCommand.Pick", [&] {
    TDCCommandProcessor::Pick(cursor);
    if (placing(Step)) {
      // Taken into a local guarded pointer, which becomes null if the window is destroyed while
      // the command ends; the member is cleared so that no later pick reports to it.
      QPointer<QWidget> owner = OwnerWindow;
      OwnerWindow = nullptr;
      // Runs after success and after failure alike, so the asking window gets its focus back even
      // when storing throws. sendEvent delivers before it returns, and by then Terminate has
      // already run.
      auto handBack = [&] {
        if (TSketchPanel* panel = Panel()) panel->GeoSnap().Deactivate();
        Terminate();
        if (!owner) return;
        owner->activateWindow();
        owner->setFocus();
        QEvent focus(TextEntryFocusEvent);
        QCoreApplication::sendEvent(owner, &focus);
      };
      try {
        PlaceRubberText();
      } catch (...) {
        handBack();
        throw;
      }
      handBack();
      return;
    }
    TDrawableWindowsText* text = textOf(TextNode);
    if (!text || !editing(Step)) return;
    // Both kinds of edit take the angle; only a move also takes position and height, so a turn
    // leaves those two as they were.
    text->SetRot_Ang(Rubber.TextAngle());
    if (moving(Step)) {
      // Justification 0 keeps the point the pointer gives.
      POINT at{};
      // The extent depends on the font selected in the context, so Rubber's font is selected for
      // the measurement and the former one is put back.
      HGDIOBJ previous = SketchDC() ? SelectObject(SketchDC(), Rubber.Font()) : nullptr;
      TextExtentRotated(SketchDC(), text->Text, cursor.ScreenRaw, at, 0);
      if (previous) SelectObject(SketchDC(), previous);
      pnt_2d world{};
      try {
        ConvertToPnt2D(CurrentDrawing(), at, world);
      } catch (const ECoordOutOfRange&) {
        world = {};
      }
      text->SetPosition(world);
      text->SetHeight(Rubber.FontHeight());
    }
    finishEdit();
  });
}

void TTextCommand::gripsOff() {
  if (CommandSet()) CommandSet()->Selection().Grips().ToggleAll();
}

void TTextCommand::gripsAnew() {
  if (CommandSet()) CommandSet()->Selection().ShowHandles();
}

// The text is drawn while TextNode still names it and after Pick has written the new values. The
// node is forgotten, not freed, before Terminate, and the grips come last so that they are shown
// for the text's final place.
void TTextCommand::finishEdit() {
  DrawText(TextNode);
  EndDrawPass(CurrentDrawing());
  Rubber.Deactivate();
  TextNode = nullptr;
  Terminate();
  gripsAnew();
}

// Works from the pointer to the page in stages: the pixel in the panel, the corner that the
// justification gives for it, that corner held inside the panel, and last the world point. Without
// an active rubber text nothing is stored.
void TTextCommand::PlaceRubberText() {
  Traced("CmdText.TTextCommand.PlaceRubberText", [&] {
    if (!Rubber.Active()) return;
    TSketchPanel* panel = Panel();
    HDC dc = SketchDC();
    // The pointer in the panel; without a pointer to ask, the rubber text's anchor.
    POINT pointer{};
    POINT screen{};
    // GetCursorPos answers in screen coordinates, so the point is mapped into the panel before
    // use.
    if (panel && GetCursorPos(&screen)) {
      const QPoint local = panel->mapFromGlobal(QPoint(screen.x, screen.y));
      pointer = {local.x(), local.y()};
    } else {
      try {
        ConvertFromPnt2D(CurrentDrawing(), Rubber.Anchor, pointer);
      } catch (const ECoordOutOfRange&) {
        pointer = {};
      }
    }
    POINT at{};
    HGDIOBJ previous = dc ? SelectObject(dc, Rubber.Font()) : nullptr;
    TextExtentRotated(dc, Rubber.Text(), pointer, at, Rubber.Justification());
    if (previous) SelectObject(dc, previous);
    if (panel) {
      // In a panel 800 pixels wide, -20 becomes 1 and 900 becomes 800. The inner std::max keeps
      // the upper bound from falling below 1, for which std::clamp has no defined result.
      at.x = std::clamp<LONG>(at.x, 1, std::max(panel->width(), 1));
      at.y = std::clamp<LONG>(at.y, 1, std::max(panel->height(), 1));
    }
    pnt_2d world{};
    try {
      ConvertToPnt2D(CurrentDrawing(), at, world);
    } catch (const ECoordOutOfRange&) {
      world = {};
    }
    if (TSketchPage* page = CurrentPage()) {
      // The size reached with the plus and minus keys is passed to the page before the text is
      // stored, separately for labels and free texts.
      if (Step == kPlacingLabel) page->SetDimensionFontSize(Rubber.FontHeight());
      if (Step == kPlacingText) page->SetTextFontSize(Rubber.FontHeight());
    }
    // The rubber text is taken off the screen and hidden while the real one is added, so a repaint
    // in between does not show both. It is not deactivated yet, because its text, angle and font
    // are still read below.
    Rubber.Clear();
    Rubber.Hidden = true;
    if (CommandSet() && CommandSet()->Selection().GripEdit) {
      ModifyFreeFormText();
    } else if (Step == kPlacingLabel) {
      TStListNode* node = TextNode;
      // The command gives up the label before handing it over; otherwise dropUnplacedLabel, run by
      // Terminate, would delete a node that was passed on.
      TextNode = nullptr;
      AppendFreeFormText(Rubber.Text(), world, node, Rubber.TextAngle(), Rubber.Justification(),
                         Color, Rubber.Font());
    } else {
      AddFreeFormText(Rubber.Text(), world, Rubber.TextAngle(), Rubber.Justification(), Color,
                      Rubber.Font());
    }
    // The same Rubber serves the next text, so the flag must not stay set.
    Rubber.Hidden = false;
    Rubber.Deactivate();
  });
}

void TTextCommand::Cancel() {
  Traced("CmdText.TTextCommand.Cancel", [&] {
    // Worked out before the base class cancels, since TextNode and Step may no longer tell
    // afterwards. Position, angle and height are written only by Pick, so the text is drawn again
    // where it was.
    const bool edited = editing(Step) && TextNode;
    if (edited) DrawText(TextNode);
    TDCCommandProcessor::Cancel();
    if (edited) gripsAnew();
  });
}

bool TTextCommand::Terminate() {
  return Traced("CmdText.TTextCommand.Terminate", [&] {
    SetStatusLine(SavedPrompt);
    // Frees a label that was not handed over; it needs Step, so it comes before the base class
    // ends the command.
    dropUnplacedLabel();
    if (Rubber.Active()) Rubber.Deactivate();
    return TDCCommandProcessor::Terminate();
  });
}

void TTextCommand::Suspend() {
  Traced("CmdText.TTextCommand.Suspend", [&] {
    // What goes on top repaints the panel; the text is shown again on resumption.
    Rubber.Clear();
    PutSketchDC();
    SavedAngle = Rubber.TextAngle();
  });
}

// Rebuilds the rubber text from EntryText, the page's label or text font and SavedAngle, since the
// font first passed in is not kept by the command itself.
void TTextCommand::Resume() {
  Traced("CmdText.TTextCommand.Resume", [&] {
    GetSketchDC();
    TSketchPanel* panel = Panel();
    if (State().VornwinRegistry->Integer(setting::cad::DimensionPlacement) == 0 && panel) {
      // Waiting events are handled first, so that the pointer is read after them.
      QCoreApplication::processEvents();
      POINT screen{};
      if (GetCursorPos(&screen)) {
        const QPoint local = panel->mapFromGlobal(QPoint(screen.x, screen.y));
        try {
          ConvertToPnt2D(CurrentDrawing(), {local.x(), local.y()}, Rubber.Anchor);
        } catch (const ECoordOutOfRange&) {
          // The text stays where it was.
        }
      }
    }
    TSketchPage* page = CurrentPage();
    if (page && (Step == kPlacingText || editing(Step) || Step == kPlacingLabel)) {
      const TFont& font = Step == kPlacingLabel ? page->DimensionFont : page->TextFont;
      Rubber.Activate(SketchDC(), EntryText, 0, font.Handle());
      Rubber.SetAngle(SavedAngle);
    }
    ResetStep = false;
    TDCCommandProcessor::Resume();
  });
}

void TTextCommand::Invalidate() {
  Traced("CmdText.TTextCommand.Invalidate", [&] {
    if (Rubber.Active()) Rubber.Draw();
  });
}

// Both distances are unsigned: from (3, 5) to an anchor at (7, 2), the run is 4 and the rise 3.
// Outside a placing or editing step there is nothing to report.
void TTextCommand::ShowRubberStatus(const TRubberPrimative&) {
  if (!placing(Step) && !editing(Step)) return;
  const double run = std::fabs(Rubber.Anchor.x - StartPoint.x);
  const double rise = std::fabs(Rubber.Anchor.y - StartPoint.y);
  ShowRunRiseAngle(run, rise, Rubber.TextAngle());
  ShowDirection(0, Rubber.TextAngle());
}

void TTextCommand::setRubberAngle(double angle) {
  Rubber.SetAngle(angle);
  ShowRubberStatus(Rubber);
}

// Steps through the label kinds in the order of the enumeration and goes from dtEnumerated back to
// dtFeet. The old wording is cleared from the screen before the new one is set, and EntryText is
// updated so that a resumption shows the new wording.
void TTextCommand::nextLabelKind() {
  TWindowsDimension* label = labelOf(TextNode);
  if (!label) return;
  const auto next =
      label->Kind < dtEnumerated ? static_cast<DimensionTypes>(label->Kind + 1) : dtFeet;
  label->SetKind(next, ActiveSketchTerms(State()));
  EntryText = label->Text;
  Rubber.Clear();
  Rubber.SetText(EntryText);
  Rubber.Draw();
}

std::int16_t TTextCommand::ProcessMessage(const SketchMessage& message,
                                          const SketchCursor& cursor) {
  return Traced("CmdText.TTextCommand.ProcessMessage", [&]() -> std::int16_t {
    // The base class sees each message first and a nonzero answer ends the matter. The middle
    // button skips it, because here that button turns the text.
    if (message.message != WM_MBUTTONDOWN)
      if (std::int16_t result = TDCCommandProcessor::ProcessMessage(message, cursor)) return result;
    // The panel's records carry the modifiers of their moment: a key's in its position
    // word, a button's in its flags.
    const DWORD modifiers = message.message == WM_KEYDOWN ? message.lParam : message.wParam;
    // A modifier counts if it is down now or was down when the message was recorded.
    const bool shift = KeyDown(VK_SHIFT) || (modifiers & MK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL) || (modifiers & MK_CONTROL);
    switch (message.message) {
      case WM_KEYDOWN:
        switch (message.wParam) {
          case VK_SPACE:
          case VK_DELETE:
            // Only a text still being placed is given up by these keys; during a move or turn they
            // change nothing, yet count as handled.
            if (!placing(Step)) break;
            Cancel();
            Frame::Status().SetCommandLine(QString(), false);
            break;
          case 'D':
            if (Step == kPlacingLabel || Step == kMovingLabel) nextLabelKind();
            break;
          case 'H': Rubber.SetAngle(0); break;
          case 'V': Rubber.SetAngle(90); break;
          case 'P': setRubberAngle(Panel() ? Panel()->Input.LastLineAngle : 0); break;
          // Turns by 45 degrees, by 5 with Shift, and by 1 with Shift and Ctrl together; Ctrl
          // alone still gives 45.
          case 'R': setRubberAngle(Rubber.TextAngle() + (shift ? (ctrl ? 1 : 5) : 45)); break;
          case VK_ADD:
          case VK_OEM_PLUS:
            // Growing takes -12 to -13 and stops at -200; the minus key takes -12 to -11 and stops
            // at -6.
            Rubber.SetFontHeight(std::max(Rubber.FontHeight() - 1, kLargestText));
            break;
          case VK_SUBTRACT:
          case VK_OEM_MINUS:
            Rubber.SetFontHeight(std::min(Rubber.FontHeight() + 1, kSmallestText));
            break;
          default: break;
        }
        // Any key that gets this far is reported as handled, including those without a case above.
        return -1;
      case WM_LBUTTONUP:
        // Dropping a dragged text fixes it.
        if (!State().VornwinRegistry->Boolean(setting::cad::DragOn) || !editing(Step)) return 0;
        // A click on a grip lets go where it took hold: the text waits for its place.
        if (cursor.WorldRaw.x != GripPoint.x || cursor.WorldRaw.y != GripPoint.y) Pick(cursor);
        return -1;
      case WM_RBUTTONDOWN: Cancel(); return -1;
      case WM_MBUTTONDOWN: Rubber.SetAngle(Rubber.TextAngle() + (shift ? 5 : 45)); return -1;
      default: return 0;
    }
  });
}

}  // namespace vorn
