// A site plan's survey calls edited, put in and taken out through the polyline command:
// the calls before and after, the labels that measure them and the area they enclose.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "app/model/entity_records.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/tests/command_driver.h"

namespace vorn {
namespace {

using TypeCall = std::function<void(TSurveyInputDialog&)>;

// A line call typed over whatever the dialog shows: bearing, distance, OK.
TypeCall line(const char* northSouth, int degrees, const char* eastWest, double distance) {
  // Captures by value because the returned function runs later, from a timer, when these arguments
  // are gone.
  return [=](TSurveyInputDialog& dialog) {
    dialog.OvcNotebook1->setCurrentIndex(0);
    (*northSouth == 'N' ? dialog.North : dialog.South)->click();
    dialog.Degrees->setText(QString::number(degrees));
    // Minutes and seconds are overwritten too, or those of a call being edited would add to the
    // typed degrees.
    dialog.Minutes->setText("0");
    dialog.Seconds->setText("0");
    (*eastWest == 'E' ? dialog.East : dialog.West)->click();
    // QString::number keeps six significant digits by default, so a longer distance would be typed
    // rounded.
    dialog.Distance->setText(QString::number(distance));
    dialog.OKBtn->click();
  };
}

// A curve of radius 100 and central angle 90 to the left or right, chord bearing N 45 W.
TypeCall curve(bool left) {
  // The chord is 2 * 100 * sin(45) = 141.42 long, so at N 45 W the call runs by (-100, 100)
  // whichever way it turns. Only the side of the bow differs between left and right.
  return [=](TSurveyInputDialog& dialog) {
    dialog.OvcNotebook1->setCurrentIndex(1);
    (left ? dialog.Left : dialog.Right)->click();
    dialog.Radius->setText("100");
    dialog.ArcAngleDegrees->setText("90");
    dialog.No->click();
    dialog.ChordNorth->click();
    dialog.BearingDegrees->setText("45");
    dialog.ChordWest->click();
    dialog.OKBtn->click();
  };
}

// Leaves the dialog without typing, for an operation that has to leave the outline as it was.
TypeCall cancel() {
  return [](TSurveyInputDialog& dialog) { dialog.CancelBtn->click(); };
}

// Tests draw a traverse, queue the typing, then call the operation. The order matters because the
// operation opens a modal dialog and doesn't return until that is answered. Calls are numbered
// from 1 and call n ends at vertex n, counted from 0 at the POB, so its label hangs on vertex n
// and its bulge on vertex n - 1.
class SurveyCallEditsTest : public CommandDriver {
 protected:
  void SetUp() override {
    // The base goes first, so that the settings below have the last word.
    CommandDriver::SetUp();
    placement(0);
    registry->SetBoolean(setting::cad::AutoCenterSketch, false);
    registry->SetInteger(setting::survey::SurveyUnitOfPrecision, 2);
  }
  TPolylineCommand& polyline() { return *commands().PolylineCommand; }

  // A SITE traverse through the points, still being drawn unless it ends on its POB.
  TDrawableArea* traverse(std::initializer_list<pnt_2d> points) {
    // The area must exist before the polyline command is fetched and started, and the clicks then
    // go to that command. A last point equal to the first closes the outline and adds no vertex of
    // its own: five points ending on the POB leave four vertices.
    TDrawableArea* area = addArea("Lot", "SITE");
    EXPECT_NE(commands().GetPolyline(), nullptr);
    polyline().StartPolyline();
    clickAll(points);
    return area;
  }
  // The call typed into the survey input dialog that the operation opens.
  void typing(TypeCall type) {
    // The zero timer fires once the operation's dialog runs its event loop, when that dialog is
    // the active modal widget. Queue it only for an operation that opens one: otherwise it stays
    // pending and fires in some later event loop, where the check below fails.
    QTimer::singleShot(0, [this, type] {
      auto* dialog = dynamic_cast<TSurveyInputDialog*>(QApplication::activeModalWidget());
      // A failed ASSERT leaves only this lambda, not the test that queued it.
      ASSERT_NE(dialog, nullptr);
      // Read before typing, since the typing ends with the click that closes the dialog.
      shownTitle = dialog->windowTitle().toStdString();
      type(*dialog);
    });
  }
  // Each call as the vector from its start to its end.
  std::vector<pnt_2d> calls(const TDrawableArea* area) const {
    // An outline of n vertices gives n - 1 vectors. The closing side of a closed area, from its
    // last vertex back to the POB, is not among them.
    std::vector<pnt_2d> vectors;
    for (int i = 1; i < vertexCount(area); ++i) {
      const pnt_2d a = VertexPoint(vertexAt(area, i - 1)), b = VertexPoint(vertexAt(area, i));
      vectors.push_back({b.x - a.x, b.y - a.y});
    }
    return vectors;
  }
  // The label of each call, from the second vertex on; "" for none.
  std::vector<std::string> callLabels(const TDrawableArea* area) const {
    // Vertex 0 is left out because its label, if it has one, measures the closing side.
    std::vector<std::string> texts;
    for (int i = 1; i < vertexCount(area); ++i)
      texts.push_back(labelAt(area, i) ? labelAt(area, i)->Text : "");
    return texts;
  }

  std::string shownTitle;
};

constexpr double kRoot = 70.71067811865476;  // 100 / sqrt(2)

// Each case draws its own traverse, runs one operation and abandons the outline. Comparing vectors
// and not positions shows that later calls are carried along: in the first case vertex 3 goes from
// (50, 150) to (29.29, 170.71), and the vertices after it shift by the same (-20.71, 20.71).
TEST_F(SurveyCallEditsTest, EachOperationChangesOneCallAndEveryOtherKeepsItsVector) {
  // Calls before: (100, 0), (0, 100), (-50, 50), (-50, 0), (-20, -70) from the POB (0, 0).
  struct Case {
    const char* name;
    char operation;
    // Counted from 1, while the indices in labels count from 0: call 3 is index 2.
    std::int16_t n;
    TypeCall type;  // for Edit and Insert
    std::vector<pnt_2d> after;
    // Of each call after: the index of the call whose label it keeps, -1 for a new text.
    std::vector<int> labels;
    // Empty where no dialog opens, as for a deletion.
    std::string title;
  };
  const std::vector<Case> cases = {
      {"edit call 3 longer",
       'E',
       3,
       line("N", 45, "W", 100),
       {{100, 0}, {0, 100}, {-kRoot, kRoot}, {-50, 0}, {-20, -70}},
       {0, 1, -1, 3, 4},
       "Survey Input (3)"},
      {"insert before call 2",
       'I',
       2,
       line("N", 90, "E", 10),
       {{100, 0}, {10, 0}, {0, 100}, {-50, 50}, {-50, 0}, {-20, -70}},
       {0, -1, 1, 2, 3, 4},
       "Survey Input (2)"},
      {"delete call 3",
       'D',
       3,
       nullptr,
       {{100, 0}, {0, 100}, {-50, 0}, {-20, -70}},
       {0, 1, 3, 4},
       ""},
      {"delete call 5",
       'D',
       5,
       nullptr,
       {{100, 0}, {0, 100}, {-50, 50}, {-50, 0}},
       {0, 1, 2, 3},
       ""},
      {"cancelled edit",
       'E',
       3,
       cancel(),
       {{100, 0}, {0, 100}, {-50, 50}, {-50, 0}, {-20, -70}},
       {0, 1, 2, 3, 4},
       "Survey Input (3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDrawableArea* area = traverse({{0, 0}, {100, 0}, {100, 100}, {50, 150}, {0, 150}, {-20, 80}});
    ASSERT_EQ(vertexCount(area), 6);
    const std::vector<std::string> before = callLabels(area);
    // The member outlives a case, so a deletion would otherwise see the title of the case before
    // it.
    shownTitle.clear();
    // Deleting asks for confirmation.
    answer(IDYES);
    bool result = false;
    SurveyCall call;
    // Queued before the switch, because EditCall and InsertCall block until their dialog is
    // closed.
    if (c.type) typing(c.type);
    switch (c.operation) {
      case 'E': result = polyline().EditCall(c.n, call); break;
      case 'I': result = polyline().InsertCall(c.n, call); break;
      default: result = polyline().DeleteCall(c.n); break;
    }
    // A cancelled edit returns true as well, so the result alone doesn't tell whether the outline
    // changed.
    EXPECT_TRUE(result);
    EXPECT_EQ(shownTitle, c.title);
    const pnt_2d pob = VertexPoint(vertexAt(area, 0));
    EXPECT_EQ(pob.x, 0);
    EXPECT_EQ(pob.y, 0) << "the POB stays";
    const std::vector<pnt_2d> after = calls(area);
    ASSERT_EQ(after.size(), c.after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i].x, c.after[i].x, 1e-6) << "call " << i + 1;
      EXPECT_NEAR(after[i].y, c.after[i].y, 1e-6) << "call " << i + 1;
    }
    const std::vector<std::string> labels = callLabels(area);
    ASSERT_EQ(labels.size(), c.labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_FALSE(labels[i].empty()) << "call " << i + 1;
      // A kept label must have exactly its old text, and a new one must match no earlier text.
      // After the insertion before call 2, index 1 is new and index 2 carries what index 1 had.
      if (c.labels[i] >= 0)
        EXPECT_EQ(labels[i], before[c.labels[i]]) << "call " << i + 1;
      else
        EXPECT_EQ(std::count(before.begin(), before.end(), labels[i]), 0) << labels[i];
    }
    // Counts the labels on the whole page, so one that was replaced or belonged to a deleted call
    // must have left TextList and not just its vertex.
    EXPECT_EQ(CountDimensions(page->TextList), int(labels.size())) << "no label left behind";
    EXPECT_EQ(panel->CurveTangentMode, 0);
    EXPECT_EQ(polyline().Step, 4) << "drawing goes on";
    // Drawing goes on from the last vertex, which may have moved.
    const pnt_2d last = VertexPoint(vertexAt(area, vertexCount(area) - 1));
    // The click adds one vertex to the calls + 1 there are. After deleting call 3, four calls have
    // five vertices and this makes six.
    click({last.x, last.y + 30});
    EXPECT_EQ(vertexCount(area), int(c.after.size()) + 2);
    win::setMessagePresenter({});
    answer(IDYES);
    // Escape asks whether to give up the outline, and Yes empties the area list for the next case.
    key(VK_ESCAPE);
    ASSERT_EQ(page->AreaList.Count, 0);
  }
}

TEST_F(SurveyCallEditsTest, AnInsertedStraightCallTakesOverTheCurveOfTheCallItPrecedes) {
  TDrawableArea* area = traverse({{0, 0}, {100, 0}, {100, 100}});
  // A bulge belongs to the vertex its call starts from, so call 2 keeps its curve on vertex 1. The
  // inserted call will start at that same vertex, which is why the bulge has to move on to vertex
  // 2.
  SetVertexBulge(vertexAt(area, 1), 0.5);
  answer(IDYES);
  typing(line("N", 90, "E", 10));
  SurveyCall call;
  ASSERT_TRUE(polyline().InsertCall(2, call));
  ASSERT_EQ(vertexCount(area), 4);
  EXPECT_EQ(VertexBulge(vertexAt(area, 1)), 0) << "the new call is straight";
  EXPECT_EQ(VertexBulge(vertexAt(area, 2)), 0.5) << "the old call 2 keeps its curve";
  // The new call runs from (100, 0) to (110, 0), and the old call 2 follows from there to (110,
  // 100).
  EXPECT_NEAR(VertexPoint(vertexAt(area, 2)).x, 110, 1e-9);
  EXPECT_NEAR(VertexPoint(vertexAt(area, 3)).x, 110, 1e-9);
  EXPECT_NEAR(VertexPoint(vertexAt(area, 3)).y, 100, 1e-9);
}

TEST_F(SurveyCallEditsTest, TheModelessSurveyInputHidesWhileACallIsEditedAndShowsAgain) {
  TDrawableArea* area = traverse({{0, 0}, {100, 0}, {100, 100}});
  frame.surveyInput.ShowSurveyInput(1, nullptr);
  ASSERT_NE(frame.surveyInput.SurveyInputDialog(), nullptr);
  // Starts as true, so the test also fails if the typing never runs.
  bool shownMeanwhile = true;
  // Capturing by reference works because the lambda runs inside EditCall, while these locals are
  // alive. Two survey input dialogs exist at that moment: the modal one passed in and the modeless
  // one asked for its visibility.
  typing([&](TSurveyInputDialog& dialog) {
    shownMeanwhile = frame.surveyInput.SurveyInputDialog()->isVisible();
    line("N", 0, "E", 60)(dialog);
  });
  SurveyCall call;
  ASSERT_TRUE(polyline().EditCall(2, call));
  EXPECT_FALSE(shownMeanwhile);
  ASSERT_NE(frame.surveyInput.SurveyInputDialog(), nullptr);
  EXPECT_TRUE(frame.surveyInput.SurveyInputDialog()->isVisible());
  EXPECT_NEAR(VertexPoint(vertexAt(area, 2)).y, 60, 1e-9);
  delete frame.surveyInput.SurveyInputDialog();
  answer(IDYES);
  key(VK_ESCAPE);
}

TEST_F(SurveyCallEditsTest, ACurveTurningLeftGivesItsStartAPositiveBulgeAndToTheRightANegative) {
  for (bool left : {true, false}) {
    SCOPED_TRACE(left ? "left" : "right");
    TDrawableArea* area = traverse({{0, 0}, {100, 0}, {100, 100}, {50, 150}});
    answer(IDYES);
    typing(curve(left));
    SurveyCall call;
    ASSERT_TRUE(polyline().EditCall(2, call));
    // A bulge is the tangent of a quarter of the central angle: tan(22.5 degrees) = 0.4142.
    const double bulge = std::tan(90.0 / 4 * 3.14159265358979 / 180);
    EXPECT_NEAR(VertexBulge(vertexAt(area, 1)), left ? bulge : -bulge, 1e-9);
    // The chord bears N 45 W, 100 sqrt(2) long; call 3 follows it unchanged.
    EXPECT_NEAR(VertexPoint(vertexAt(area, 2)).x, 0, 1e-6);
    // From (100, 0) the chord (-100, 100) ends at (0, 100), and call 3 adds (-50, 50) to reach
    // (-50, 150).
    EXPECT_NEAR(VertexPoint(vertexAt(area, 2)).y, 100, 1e-6);
    EXPECT_NEAR(VertexPoint(vertexAt(area, 3)).x, -50, 1e-6);
    EXPECT_NEAR(VertexPoint(vertexAt(area, 3)).y, 150, 1e-6);
    EXPECT_EQ(panel->CurveTangentMode, 0);
    win::setMessagePresenter({});
    answer(IDYES);
    key(VK_ESCAPE);
  }
}

// The exception passes out through EditCall, so the tangent mode has to be put back on that path
// too, and no vertex or bulge may have been changed by then.
TEST_F(SurveyCallEditsTest, APlacementThatRaisesLeavesTheTangentModeAtZeroAndTheOutlineAsItWas) {
  TDrawableArea* area = traverse({{0, 0}, {100, 0}, {100, 100}});
  // A curve without a radius cannot be solved; the advice raises.
  typing([](TSurveyInputDialog& dialog) {
    dialog.OvcNotebook1->setCurrentIndex(1);
    dialog.Left->click();
    dialog.ArcAngleDegrees->setText("90");
    dialog.OKBtn->click();
  });
  std::vector<std::string> advised;
  win::setMessagePresenter([&](const win::MessageBoxRequest& request) -> int {
    advised.push_back(request.text);
    throw std::runtime_error("advice refused");
  });
  SurveyCall call;
  EXPECT_THROW(polyline().EditCall(2, call), std::runtime_error);
  // Taken off before Escape, whose question would otherwise reach this presenter and throw again.
  win::setMessagePresenter({});
  EXPECT_EQ(advised, std::vector<std::string>{"Insufficient data to calculate arc."});
  EXPECT_EQ(panel->CurveTangentMode, 0);
  EXPECT_EQ(VertexPoint(vertexAt(area, 2)).y, 100);
  EXPECT_EQ(VertexBulge(vertexAt(area, 1)), 0);
  answer(IDYES);
  key(VK_ESCAPE);
}

// The fifth point closes the tract, so the side from (0, 50) to the POB has no call of its own and
// its label hangs on vertex 0. With call 2 at 80 feet the far corners become (100, 80) and (0,
// 80), the closing side measures 80 and the area is 100 * 80 = 8000.
TEST_F(SurveyCallEditsTest, OnAClosedTractTheSizeAndTheClosingLabelFollow) {
  TDrawableArea* area = traverse({{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}});
  ASSERT_TRUE(area->Closed);
  // Appended by hand, to give the edit a size label to rewrite.
  area->SizeLabel = page->TextList.Append(new TDrawableWindowsText);
  ASSERT_EQ(labelAt(area, 0)->Text, "Due S  50.0'");
  answer(IDYES);
  typing(line("N", 0, "E", 80));
  SurveyCall call;
  EXPECT_TRUE(polyline().EditCall(2, call)) << "the closed area is offered for reopening";
  EXPECT_EQ(asked, std::vector<std::string>{"Do you wish to reopen area Lot?"});
  EXPECT_NEAR(VertexPoint(vertexAt(area, 3)).y, 80, 1e-9);
  EXPECT_EQ(labelAt(area, 2)->Text, "Due N  80.0'");
  EXPECT_EQ(labelAt(area, 0)->Text, "Due S  80.0'") << "the closing side";
  EXPECT_DOUBLE_EQ(area->SqFt, 8000);
  // rfind with position 0 tests for a prefix, so whatever follows the number is left open.
  EXPECT_EQ(static_cast<TWindowsText*>(area->SizeLabel->Data)->Text.rfind("8000.00", 0), 0u);
  // Unlike an open traverse, which stays at step 4, the tract isn't left being drawn.
  EXPECT_EQ(polyline().Step, 0);

  // Without the call (100, 0) everything after it shifts by -100, giving (0, 0), (0, 80) and
  // (-100, 80). Three labels remain: two calls and the closing side.
  EXPECT_TRUE(polyline().DeleteCall(1));
  ASSERT_EQ(vertexCount(area), 3);
  EXPECT_EQ(VertexPoint(vertexAt(area, 0)).x, 0) << "vertex 1 moved onto the POB";
  EXPECT_EQ(VertexPoint(vertexAt(area, 0)).y, 0);
  EXPECT_NEAR(VertexPoint(vertexAt(area, 2)).x, -100, 1e-9);
  EXPECT_NE(labelAt(area, 0), nullptr) << "it measures the closing side";
  EXPECT_EQ(CountDimensions(page->TextList), 3);
}

// The corners become (0, 0), (0, 100) and (-50, 150). The label of the deleted call hung on the
// vertex that is now the first, so it has to go, or it would pass for the label of a closing side.
TEST_F(SurveyCallEditsTest, DeletingTheFirstCallOfAnOpenTraverseMovesVertexOneOntoThePob) {
  TDrawableArea* area = traverse({{0, 0}, {100, 0}, {100, 100}, {50, 150}});
  answer(IDYES);
  ASSERT_TRUE(polyline().DeleteCall(1));
  EXPECT_EQ(asked, std::vector<std::string>{"Delete call?"});
  ASSERT_EQ(vertexCount(area), 3);
  const std::vector<pnt_2d> after = calls(area);
  EXPECT_EQ(VertexPoint(vertexAt(area, 0)).x, 0);
  EXPECT_NEAR(after[0].y, 100, 1e-9);
  EXPECT_NEAR(after[1].x, -50, 1e-9);
  EXPECT_EQ(labelAt(area, 0), nullptr) << "an open traverse's first vertex has no label";
  EXPECT_EQ(CountDimensions(page->TextList), 2);
}

// With no area, each operation shows one message and returns false before opening a dialog, so no
// typing is queued. With an area, answering No to the deletion must keep all three vertices and
// both labels.
TEST_F(SurveyCallEditsTest, WithoutAnAreaOrAConfirmationNothingChanges) {
  struct Case {
    char operation;
    std::string box;
  };
  for (const Case& c : {Case{'E', "Re-open site plan to edit calls.|Edit Call"},
                        Case{'I', "Re-open site plan to insert calls.|Insert Call"},
                        Case{'D', "Re-open site plan to delete calls.|Delete Call"}}) {
    std::vector<std::string> boxes;
    win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
      // Text and caption are joined, so one comparison checks both and also that just one box came
      // up.
      boxes.push_back(request.text + "|" + request.caption);
      return IDOK;
    });
    SurveyCall call;
    const bool result = c.operation == 'E'   ? polyline().EditCall(1, call)
                        : c.operation == 'I' ? polyline().InsertCall(1, call)
                                             : polyline().DeleteCall(1);
    EXPECT_FALSE(result);
    EXPECT_EQ(boxes, std::vector<std::string>{c.box});
  }
  TDrawableArea* area = traverse({{0, 0}, {100, 0}, {100, 100}});
  answer(IDNO);
  EXPECT_FALSE(polyline().DeleteCall(2));
  EXPECT_EQ(vertexCount(area), 3);
  EXPECT_EQ(CountDimensions(page->TextList), 2);
}

}  // namespace
}  // namespace vorn
