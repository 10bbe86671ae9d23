#pragma once
// The command that draws an area's outline vertex by vertex, in straight or arc
// segments, and closes it at its point of beginning (POB); with no area current it
// draws an open polyline that may become an area when it is closed. Each finished
// side gets its length label.

#include <cstdint>
#include <functional>
#include <string>

#include "app/model/survey_call.h"
#include "app/sketch/commands.h"
#include "app/sketch/rubber.h"

struct list_hdr;

namespace vorn {

enum DimensionTypes : std::uint8_t;
class TDDA;
class TFont;
class TVornwinRegistry;

// How a site's side labels read: enumerated when the settings print so, else the
// survey's bearing type.
DimensionTypes SiteLabelKind(const TVornwinRegistry& settings);

// Asked after each point of a polyline.
inline constexpr const char* kNextPointPrompt =
    "Move cursor to end of line and press ENTER or Left-Click the mouse.";

class TPolylineCommand : public TLineCommand {
 public:
  explicit TPolylineCommand(TCommandSet* owner);

  void Pick(const SketchCursor& cursor) override;
  void MouseMove(const SketchCursor& cursor) override;
  void Rescale() override;
  void Suspend() override;
  void Resume() override;
  void Offset(const pnt_2d& vector) override;
  bool Terminate() override;
  // The newest entity goes when it is a polyline of fewer than two vertices.
  void DiscardEmptyPolyline() override;
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;

  void StartPolyline();
  // `close` asks for the closed flag; `leaveOpen` finishes an outline without closing it.
  void ClosePolyline(bool close, bool leaveOpen);
  void FinishCommand();
  void SetActionToArc(const SketchCursor& cursor) override;
  void SetActionToLine(const SketchCursor& cursor);
  void TogglePolylineMode(const SketchCursor& cursor);
  void DefaultMouseBehavior(const SketchCursor& cursor);
  // Keeps the vertex just placed in view: recentring, then a rescale.
  void CheckSketchFits();
  // Keeps the drawing line's ends while an area move is pushed over the outline.
  void SaveLastSegment();
  // The label of the side just finished (of the closing side with ClosingSegment).
  void PlaceDim();
  void PlaceDimManually();
  // A vertex grip of a side drags the vertex.
  void MoveVertex(entity* vertex, entity* polyline);
  // Right button and Delete: the cursor back on the last vertex, and there the last side off.
  void UndoLastPoint();
  void DeleteLastLine();
  // Ctrl+Delete: the outline back to its first point, for good.
  void DeleteAllLines();
  // Insert: the side taken off last comes back; false when none is left.
  bool RestoreLastLine();
  // Drawing goes on from the area's last vertex; a closed outline loses its closing side.
  void ReopenClosedPolygon(TDrawableArea* area);
  // A site plan's traverse so far stays as a reference; the outline starts at its end.
  void OffsetPOB(TDrawableArea* area);
  // The rubber segments again after a repaint wiped them.
  void Invalidate() override;
  // A site plan's call n (from 1), typed again, put in before call n, or taken out; every
  // other call keeps its bearing and distance, the outline behind the call moving as a
  // whole. False when no area is had (and for a deletion not confirmed).
  bool EditCall(std::int16_t n, SurveyCall& call);
  bool InsertCall(std::int16_t n, SurveyCall& call);
  bool DeleteCall(std::int16_t n);

  bool ResumeAtStart = false;
  bool AtPOB = false;
  bool SnapWasActive = false;
  bool Reopened = false;
  bool AbandonConfirmed = false;
  pnt_2d LastSegment[2]{};
  bool SurveyArea = false;
  std::string SavedCommandLineText;
  bool DrawingArea = false;
  bool FinishPending = false;
  std::string LastLengthText;
  bool SavedSnapOn = false;
  bool SavedGeometricsOn = false;
  bool SavedOrthoOn = false;
  std::string SuspendedPrompt;
  SketchCursor SuspendedCursor{};
  bool Started = false;  // the first point was picked
  // The live length label's font height, negative pixels; 0 until first sized.
  LONG LabelHeight = 0;
  TRubberPolyLine RubberPolyline;
  // The polyline whose vertex is moved (Step 8).
  entity* EditedPolyline = nullptr;
  entity* MovedVertex = nullptr;
  entity* PreviousVertex = nullptr;
  entity* NextVertex = nullptr;

 private:
  void firstPoint(const SketchCursor& cursor, bool append, bool arc);
  void secondPoint(bool append, bool arc);
  void nextLinePoint(const SketchCursor& cursor);
  void nextArcPoint(const SketchCursor& cursor);
  void addSiteVertex(bool arc);
  // What follows every appended vertex but the first: the new anchor and its label.
  void continueAfterVertex(bool arc);
  void promptAfterPoint();
  // Half the world length of "POB Tolerance" pixels; 0 for a setting below 1.
  double pobTolerance() const;
  bool isSiteOutline() const;
  void showPobNotice(const SketchCursor& cursor);
  // Puts back the snap settings held while the cursor was at the POB.
  void leavePob();
  void resumptionCycle();
  void changeLabelSize(int step);
  // Asks first; Yes ends the command and removes the area.
  void abandonArea();
  void dropCurrentArea();
  // Right button and Delete; with `all` (Ctrl+Delete) the whole outline but its first point.
  void takeBackPoint(bool all);
  void repaintAfterEdit();
  void moveCursorWithoutSnap(const pnt_2d& point);
  // One vertex left: the band starts again from it, as after the first pick.
  void restartAtFirstPoint(const pnt_2d& first);
  // The band goes on from the last vertex in arc or line mode: after a side was taken
  // back, the mode the side ending there was drawn in; after one was put back, the mode
  // the last vertex's own bulge gives, as after a side just drawn.
  void continueFromLastVertex(list_hdr* vertices, bool putBack);
  // The pick of Step 8: the moved vertex is placed, its labels and its area's size follow.
  void placeMovedVertex();
  // F7: the curve of the next segment, and its rise and run from the anchor.
  void showCurveProperties(const SketchCursor& cursor);
  // A new length label, in the page's texts, for the side ending at the vertex's node;
  // a site plan's shows the call.
  void addSideLabel(list_item* vertex, const TFont& font, bool site);
  // The size and its label after the outline changed shape, and the fill.
  void updateAreaSize(TDrawableArea& area);
  // The area whose calls change; none, after saying so, when it is not had.
  TDrawableArea* callArea(const char* verb, const char* caption);
  // Where call n ends when typed as `call` from its start; false when the call has no end.
  bool placeCall(list_hdr* vertices, list_item* start, SurveyCall& call, std::uint8_t tangentMode,
                 pnt_2d& end);
  // What an edited or inserted call changes on the outline once it is placed from vertex
  // `start` (to `next`, ending at `end`): the vertex the labels change from.
  using CallChange = std::function<list_item*(list_hdr* vertices, list_item* start, list_item* next,
                                              const SurveyCall& placed, const pnt_2d& end)>;
  // The steps an edit and an insert of call n share: the site plan had, the call asked for
  // (an edit shows call n), placed, the outline changed and everything after it updated.
  bool changeCall(const char* verb, const char* caption, std::int16_t n, SurveyCall& call,
                  bool editing, const CallChange& change);
  // The labels of the sides from the changed vertex on (and of the closing side) measure
  // their sides again; the size, the drawing and the drawing line of an outline being
  // drawn follow. Nothing changed without a vertex.
  void afterCallChange(TDrawableArea& area, list_item* changed);
};

// The area's definition is in the category of the code table, a missing table or
// definition counting as outside.
bool AreaInCategory(const TDrawableArea* area, int category);

}  // namespace vorn
