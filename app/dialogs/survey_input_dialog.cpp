// The survey input dialog: the controls of a line and a curve call, the keys that lead
// through them, the call read from them and shown as text, and the call loaded back.

#include "app/dialogs/survey_input_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

#include "app/model/advise.h"
#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/bulge_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/sketch_file.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/call_template.h"
#include "app/dialogs/survey_sketch.h"
#include "app/dialogs/survey_dialog_widgets.h"
#include "database/kventtypes.h"
#include "platform/win/beep.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {

namespace {

constexpr const char* kOkHint = "Review call and press ENTER to accept.  ESC to close dialog.";

// The bold font is the stored state of a choice: isSelected reads it back and fillCall builds the
// call from it. Any other change to a button's weight would change the call.
void setSelected(QPushButton* button, bool selected) {
  QFont font = button->font();
  font.setBold(selected);
  button->setFont(font);
}

bool isSelected(const QPushButton* button) { return button->font().bold(); }

// Selects the button and makes its partner plain.
void choose(QPushButton* button, QPushButton* partner) {
  setSelected(button, true);
  setSelected(partner, false);
}

// Text that is no number, an emptied field included, reads as 0, and the checks in this dialog
// take 0 to mean that nothing was given.
double number(const QLineEdit* field) { return field->text().toDouble(); }
std::int32_t whole(const QLineEdit* field) { return field->text().toInt(); }

// Twelve significant digits hide binary rounding: a value computed as 0.30000000000000004 shows as
// 0.3, with no trailing zeros.
void setNumber(QLineEdit* field, double value) { field->setText(QString::number(value, 'g', 12)); }

// A field taking the digits of its picture: `digits` before the point, `decimals` after.
QLineEdit* numericField(QWidget* parent, const char* name, int digits, int decimals) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  // With 7 digits and 3 decimals the field takes 1234567.125 and may also be empty. With no
  // decimals a point is not part of the number, which leaves that key free to move to the next
  // field in fieldKey.
  const QString pattern =
      decimals == 0 ? QStringLiteral("\\d{0,%1}").arg(digits)
                    : QStringLiteral("\\d{0,%1}(\\.\\d{0,%2})?").arg(digits).arg(decimals);
  field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
  field->setText(QStringLiteral("0"));
  return field;
}

std::size_t unitOfList(const QComboBox* list) {
  // A list without entries has index -1, which the clamp turns into the first unit, so the result
  // is an index below kSurveyUnitCount.
  return static_cast<std::size_t>(std::clamp<int>(list->currentIndex(), 0, kSurveyUnitCount - 1));
}

list_hdr* outlineVertices(const TArea* area) {
  return area && EntityType(area->Outline) == ENTITY_POLYLINE ? PolylineVertices(area->Outline)
                                                              : nullptr;
}

// A direction not chosen is 0 and gives an empty string, so Preview can join the letters without
// testing them.
const char* northSouthLetter(std::uint8_t value) {
  return value == kNorth ? "N" : value == kSouth ? "S" : "";
}
const char* eastWestLetter(std::uint8_t value) {
  return value == kEast ? "E" : value == kWest ? "W" : "";
}

}  // namespace

// The widgets are built first and the state is set after them: ClearFields and refreshFromArea
// reach into both pages and would meet unset pointers before buildLinePage and buildCurvePage have
// run. The area taken here is the current one; AskSurveyCall replaces it before it loads a call.
TSurveyInputDialog::TSurveyInputDialog(ProgramState& state, QWidget* parent)
    : TMyForm("TSurveyInputDialog", parent), state_(state) {
  setObjectName(QStringLiteral("TSurveyInputDialog"));
  setWindowTitle(QStringLiteral("Survey Input"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* grid = new QGridLayout(this);
  OvcNotebook1 = new QTabWidget(this);
  auto* linePage = new QWidget;
  auto* curvePage = new QWidget;
  OvcNotebook1->addTab(linePage, QStringLiteral("Line"));
  OvcNotebook1->addTab(curvePage, QStringLiteral("&Curve"));
  grid->addWidget(OvcNotebook1, 0, 0, 1, 3);
  buildLinePage(linePage);
  buildCurvePage(curvePage);

  auto* landmark = new QLabel(QStringLiteral("Co&rner Landmark:"), this);
  landmark->setEnabled(false);
  AtPoint = new QLineEdit(this);
  AtPoint->setObjectName(QStringLiteral("AtPoint"));
  AtPoint->setEnabled(false);
  landmark->setBuddy(AtPoint);
  grid->addWidget(landmark, 1, 0);
  grid->addWidget(AtPoint, 1, 1, 1, 2);
  AutoClose = new QCheckBox(QStringLiteral("Close dialog after selection."), this);
  AutoClose->setObjectName(QStringLiteral("AutoClose"));
  grid->addWidget(AutoClose, 2, 0);
  OKBtn = button(this, "OKBtn", "&OK");
  OKBtn->setToolTip(QString::fromLatin1(kOkHint));
  OKBtn->setAutoDefault(true);
  CancelBtn = button(this, "CancelBtn", "&Cancel");
  grid->addWidget(OKBtn, 2, 1);
  grid->addWidget(CancelBtn, 2, 2);
  connect(OKBtn, &QPushButton::clicked, this, &TSurveyInputDialog::okClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  // findChildren goes down through both pages but sees just the widgets that exist now, so this
  // has to follow the building of the pages. A control added later needs the filter installed by
  // hand, or its keys and focus changes pass eventFilter by.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  // Creation: an empty call of the current area, limited by the bearing type.
  Area = CurrentSurveyArea();
  ClearFields();
  refreshFromArea();
  // Azimuth and radian bearings are entered without quadrant letters, so those buttons go dead. A
  // radian bearing also leaves Seconds as its one open angle field, which is where
  // focusByBearingType starts it.
  if (SurveyBearingType(*state_.VornwinRegistry) == kAzimuthBearing ||
      SurveyBearingType(*state_.VornwinRegistry) == kRadianBearing)
    for (QPushButton* direction : {North, South, East, West}) direction->setEnabled(false);
  if (SurveyBearingType(*state_.VornwinRegistry) == kRadianBearing)
    for (QLineEdit* field : {Degrees, Minutes}) field->setEnabled(false);
  // The setting says that the dialog stays open and the box says that it closes, hence the
  // negation here and again where OKBtnNoPlaceClick stores it.
  AutoClose->setChecked(!state_.VornwinRegistry->Boolean(setting::always_show::SurveyInputDialog));
  ResetForNextCall();
  // unitOfList uses the list index as the unit, so the names must go in in the order of
  // SurveyUnits. They also go in before the index is set, since an empty list has no entry to
  // select.
  for (const SurveyUnit& unit : SurveyUnits()) Feet->addItem(QString::fromLatin1(unit.LongName));
  Feet->setCurrentIndex(static_cast<int>(SurveyCallUnit(ActiveSketchTerms(state_))));
  if (SurveySketch* sketch = ActiveSurveySketch()) sketch->ClearShortCuts();
}

void TSurveyInputDialog::buildLinePage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  North = button(page, "North", "&North");
  South = button(page, "South", "&South");
  East = button(page, "East", "&East");
  West = button(page, "West", "&West");
  CloseTract = button(page, "CloseTract", "Close Tr&act");
  // refreshFromArea enables this once the outline has two vertices.
  CloseTract->setEnabled(false);
  Deflection = button(page, "Deflection", "Deflection");
  Interior = button(page, "Interior", "Interior");
  // These two stay out of sight, yet LoadCall marks one of them when a computed line has neither
  // north nor south.
  Deflection->hide();
  Interior->hide();
  Degrees = numericField(page, "Degrees", 3, 0);
  Minutes = numericField(page, "Minutes", 3, 0);
  Seconds = numericField(page, "Seconds", 3, 0);
  Distance = numericField(page, "Distance", 7, 3);
  Feet = new QComboBox(page);
  Feet->setObjectName(QStringLiteral("Feet"));
  SurveyLabel = new QLabel(page);
  SurveyLabel->setObjectName(QStringLiteral("SurveyLabel"));
  SurveyLabel->setFrameShape(QFrame::Panel);
  SurveyLabel->setFrameShadow(QFrame::Sunken);
  grid->addWidget(North, 0, 0);
  grid->addWidget(South, 1, 0);
  grid->addWidget(Degrees, 0, 1);
  grid->addWidget(Minutes, 0, 2);
  grid->addWidget(Seconds, 0, 3);
  grid->addWidget(East, 0, 4);
  grid->addWidget(West, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("Distance:"), page), 2, 0);
  grid->addWidget(Distance, 2, 1, 1, 2);
  grid->addWidget(Feet, 2, 3);
  grid->addWidget(CloseTract, 2, 4);
  grid->addWidget(SurveyLabel, 3, 0, 1, 5);
  connect(North, &QPushButton::clicked, this, [this] { directionClick(North); });
  connect(South, &QPushButton::clicked, this, [this] { directionClick(South); });
  connect(East, &QPushButton::clicked, this, [this] { directionClick(East); });
  connect(West, &QPushButton::clicked, this, [this] { directionClick(West); });
  connect(Deflection, &QPushButton::clicked, this, [this] { directionClick(Deflection); });
  connect(Interior, &QPushButton::clicked, this, [this] { directionClick(Interior); });
  connect(CloseTract, &QPushButton::clicked, this, &TSurveyInputDialog::closeTractClick);
}

void TSurveyInputDialog::buildCurvePage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  Memo1 = new QPlainTextEdit(page);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Notebook1 = new QStackedWidget(page);
  layout->addWidget(Notebook1, 0, 0);
  layout->addWidget(Memo1, 1, 0);
  // The object name is what showCurvePage looks a page up by. The controls are created with the
  // outer page as parent and move under the new page when its layout takes them, which is how
  // focusOn can find the page of a control by climbing its parents.
  auto addPage = [&](const char* name) {
    auto* made = new QWidget;
    made->setObjectName(QString::fromLatin1(name));
    Notebook1->addWidget(made);
    return new QGridLayout(made);
  };
  QGridLayout* direction = addPage("Direction");
  Left = button(page, "Left", "&Left");
  Right = button(page, "Right", "&Right");
  Radius = numericField(page, "Radius", 7, 2);
  direction->addWidget(Left, 0, 0);
  direction->addWidget(Right, 0, 1);
  direction->addWidget(new QLabel(QStringLiteral("Radius:")), 1, 0);
  direction->addWidget(Radius, 1, 1);

  QGridLayout* arcAngle = addPage("ArcAngle");
  ArcAngleDegrees = numericField(page, "ArcAngleDegrees", 3, 0);
  ArcAngleMinutes = numericField(page, "ArcAngleMinutes", 3, 0);
  ArcAngleSeconds = numericField(page, "ArcAngleSeconds", 3, 0);
  arcAngle->addWidget(new QLabel(QStringLiteral("Arc Angle:")), 0, 0);
  arcAngle->addWidget(ArcAngleDegrees, 0, 1);
  arcAngle->addWidget(ArcAngleMinutes, 0, 2);
  arcAngle->addWidget(ArcAngleSeconds, 0, 3);

  QGridLayout* arcLength = addPage("ArcLength");
  ArcLengthCaption = new QLabel(QStringLiteral("Arc Length:"), page);
  ArcLengthCaption->setObjectName(QStringLiteral("ArcLengthCaption"));
  ArcLength = numericField(page, "ArcLength", 7, 2);
  // The captions the length and the bearing kinds cycle through underline their keys.
  ArcLengthCaption->setBuddy(ArcLength);
  arcLength->addWidget(ArcLengthCaption, 0, 0);
  arcLength->addWidget(ArcLength, 0, 1);

  QGridLayout* tangent = addPage("Tangent");
  Yes = button(page, "Yes", "&Yes");
  No = button(page, "No", "&No");
  Close = button(page, "Close", "C&lose");
  tangent->addWidget(new QLabel(QStringLiteral("Tangent:")), 0, 0);
  tangent->addWidget(Yes, 0, 1);
  tangent->addWidget(No, 0, 2);
  tangent->addWidget(Close, 0, 3);

  QGridLayout* chord = addPage("ChordBearing");
  ChordBearingCaption = new QLabel(QStringLiteral("Chord Bearing:"), page);
  ChordBearingCaption->setObjectName(QStringLiteral("ChordBearingCaption"));
  ChordNorth = button(page, "ChordNorth", "&North");
  ChordSouth = button(page, "ChordSouth", "&South");
  ChordEast = button(page, "ChordEast", "&East");
  ChordWest = button(page, "ChordWest", "&West");
  ChordBearingCaption->setBuddy(ChordNorth);
  BearingDegrees = numericField(page, "BearingDegrees", 3, 0);
  BearingMinutes = numericField(page, "BearingMinutes", 3, 0);
  BearingSeconds = numericField(page, "BearingSeconds", 3, 0);
  chord->addWidget(ChordBearingCaption, 0, 0, 1, 5);
  chord->addWidget(ChordNorth, 1, 0);
  chord->addWidget(ChordSouth, 2, 0);
  chord->addWidget(BearingDegrees, 1, 1);
  chord->addWidget(BearingMinutes, 1, 2);
  chord->addWidget(BearingSeconds, 1, 3);
  chord->addWidget(ChordEast, 1, 4);
  chord->addWidget(ChordWest, 2, 4);

  connect(Left, &QPushButton::clicked, this, [this] { directionClick(Left); });
  connect(Right, &QPushButton::clicked, this, [this] { directionClick(Right); });
  for (QPushButton* choice : {Yes, No, Close})
    connect(choice, &QPushButton::clicked, this, [this, choice] { tangencyClick(choice); });
  connect(ChordNorth, &QPushButton::clicked, this, [this] { chordDirectionClick(ChordNorth); });
  connect(ChordSouth, &QPushButton::clicked, this, [this] { chordDirectionClick(ChordSouth); });
  connect(ChordEast, &QPushButton::clicked, this, [this] { chordDirectionClick(ChordEast); });
  connect(ChordWest, &QPushButton::clicked, this, &TSurveyInputDialog::chordWestClick);
}

// Resets the widgets and the two kinds that the captions stand for, and leaves Call alone;
// ResetForNextCall makes the fresh one. The kinds must go back to 1 together with the captions, or
// the next Enter would continue a cycle the user no longer sees.
void TSurveyInputDialog::ClearFields() {
  for (QPushButton* choice : {North, South, East, West, Deflection, Interior, Left, Right, Yes, No,
                              Close, ChordNorth, ChordSouth, ChordEast, ChordWest})
    setSelected(choice, false);
  for (QLineEdit* field :
       {Degrees, Minutes, Seconds, Distance, Radius, ArcAngleDegrees, ArcAngleMinutes,
        ArcAngleSeconds, ArcLength, BearingDegrees, BearingMinutes, BearingSeconds})
    field->setText(QStringLiteral("0"));
  ChordBearingCaption->setText(QStringLiteral("Chord Bearing:"));
  ArcLengthCaption->setText(QStringLiteral("Arc Length:"));
  LengthKind = 1;
  BearingKind = 1;
}

// Goes back to the line page and the first curve page with an empty call. The texts and choices
// are not touched here, so the constructor and OKBtnNoPlaceClick run ClearFields first; otherwise
// the next fillCall would read the old entries back in.
void TSurveyInputDialog::ResetForNextCall() {
  OvcNotebook1->setCurrentIndex(0);
  Notebook1->setCurrentIndex(0);
  LengthKind = 1;
  BearingKind = 1;
  Call = SurveyCall();
  refreshFromArea();
}

void TSurveyInputDialog::refreshFromArea() {
  if (!Area || !Area->Outline) {
    // No area at all is titled as pen up; an area that has no outline yet keeps the title it had.
    if (!Area) setWindowTitle(QStringLiteral("Survey Input (Pen Up)"));
    return;
  }
  const std::int32_t count = ItemCount(PolylineVertices(Area->Outline));
  // A tangent curve needs a segment before it to be tangent to, and one vertex or none gives no
  // segment. From two vertices on the tract can be closed.
  if (count < 2)
    Yes->setEnabled(false);
  else
    CloseTract->setEnabled(true);
  setWindowTitle(QStringLiteral("Survey Input (%1)").arg(count));
}

// The focus events refresh the preview only while the dialog is visible, so the first text has to
// be made here.
void TSurveyInputDialog::showEvent(QShowEvent* event) {
  TMyForm::showEvent(event);
  Preview();
}

namespace {

// A control of a page not shown is shown before it takes the focus; a field's text is
// selected, so that typing replaces it.
void focusOn(QWidget* control) {
  // The climb passes every level, since a curve control sits in a page of Notebook1 and that in
  // turn in a tab. A QTabWidget keeps its pages in an inner stack, so the tab widget is the
  // grandparent of a page and is asked through parent->parentWidget(). For Radius this shows the
  // Direction page first and then the Curve tab.
  for (QWidget* w = control; w; w = w->parentWidget()) {
    QWidget* parent = w->parentWidget();
    if (auto* stack = qobject_cast<QStackedWidget*>(parent)) stack->setCurrentWidget(w);
    if (parent)
      if (auto* tabs = qobject_cast<QTabWidget*>(parent->parentWidget()))
        if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
  }
  control->setFocus();
  if (auto* field = qobject_cast<QLineEdit*>(control)) field->selectAll();
}

// The first control of a page that takes the focus.
QWidget* firstControl(const QWidget* page) {
  // Children come in the order in which the layout took them, and disabled ones are passed over:
  // on the Tangent page the focus lands on No while Yes is disabled.
  for (QWidget* child : page->findChildren<QWidget*>())
    if (child->focusPolicy() != Qt::NoFocus && child->isEnabled()) return child;
  return nullptr;
}

}  // namespace

// A modal instance has to end its exec() with a rejected result, on which AskSurveyCall leaves the
// caller's call unchanged. The modeless one is closed instead, and WA_DeleteOnClose then destroys
// it.
void TSurveyInputDialog::reject() {
  if (isModal())
    TMyForm::reject();
  else
    close();
}

// QDialog's own handler answers a close by calling reject(), which for the modeless dialog leads
// straight back to close(). Accepting the event here lets the close go through.
void TSurveyInputDialog::closeEvent(QCloseEvent* event) { event->accept(); }

void TSurveyInputDialog::showLinePage() { OvcNotebook1->setCurrentIndex(0); }

// The page is looked up by the object name given in buildCurvePage. With a name that matches none,
// the Curve tab is shown and its inner page and the focus stay as they are.
void TSurveyInputDialog::showCurvePage(const char* page) {
  OvcNotebook1->setCurrentIndex(1);
  if (auto* shown = Notebook1->findChild<QWidget*>(QString::fromLatin1(page))) {
    Notebook1->setCurrentWidget(shown);
    if (QWidget* first = firstControl(shown)) focusOn(first);
  }
}

void TSurveyInputDialog::OKBtnClick() { fillCall(true); }

void TSurveyInputDialog::okClick() {
  if (!isModal()) {
    OKBtnNoPlaceClick();
    return;
  }
  OKBtnClick();
  // A line of no length would put two corners of the outline on one point.
  if (Call.IsLine && Call.Distance == 0) {
    MessageBoxA(nullptr, "Call not complete.", "Call Error", MB_OK);
    focusOn(Distance);
    return;
  }
  accept();
}

// Reads the widgets into Call. Preview passes false and runs at focus changes, so whatever acts
// beyond Call, such as resetting the environment's ArcAngle or raising a message, is held back for
// applying. Just the members of the shown tab's kind are written; the rest keep what they had.
void TSurveyInputDialog::fillCall(bool applying) {
  Call.IsLine = OvcNotebook1->currentIndex() == 0;
  if (Call.IsLine) {
    if (applying && state_.EnvironmentObject) state_.EnvironmentObject->ArcAngle = 0;
    Call.NorthSouth = isSelected(North) ? kNorth : isSelected(South) ? kSouth : 0;
    Call.EastWest = isSelected(East) ? kEast : isSelected(West) ? kWest : 0;
    Call.Degrees = whole(Degrees);
    Call.Minutes = whole(Minutes);
    Call.Seconds = whole(Seconds);
    // The typed distance is in the unit picked in the list, while Call.Distance is in the sketch's
    // unit. LoadCall converts the other way with the same list, so both must use unitOfList(Feet).
    Call.Distance = number(Distance) * SurveyUnitToSketch(ActiveSketchUnit(), unitOfList(Feet));
    return;
  }
  // A curve's chord follows from its other parts, never from a line typed before.
  Call.Distance = 0;
  // With neither button chosen the curve counts as a right one. radiusEnter asks for a choice
  // before Enter leads past the radius.
  Call.CurveDir = isSelected(Left) ? kCurveLeft : kCurveRight;
  Call.Radius = number(Radius);
  Call.DeltaDegrees = whole(ArcAngleDegrees);
  Call.DeltaMinutes = whole(ArcAngleMinutes);
  Call.DeltaSeconds = whole(ArcAngleSeconds);
  Call.Length = number(ArcLength);
  Call.LengthKind = LengthKind;
  if (applying && Call.Radius == 0 && isSelected(Close) && Area &&
      EntityType(Area->Outline) == ENTITY_POLYLINE) {
    // The radius of a closing curve follows from its length between the last vertex
    // and the first; an outline without vertices has neither.
    const list_hdr* vertices = PolylineVertices(Area->Outline);
    if (ItemCount(vertices) > 0)
      Call.Radius = SolveArcByLength(VertexPoint(ItemEntity(LastItem(vertices))),
                                     VertexPoint(ItemEntity(FirstItem(vertices))), Call.Length);
    if (Call.Radius == 0) AdviseMessage("Unable to calculate arc radius.");
  }
  // 1 is tangent, 0 is not tangent, and 2 stands both for Close and for no choice made. LoadCall
  // reads the same codes back, so the two must change together.
  Call.Tangency = isSelected(Yes) ? 1 : isSelected(No) ? 0 : 2;
  Call.Deflection = isSelected(Interior) ? 0 : 1;
  Call.ChordDegrees = whole(BearingDegrees);
  Call.ChordMinutes = whole(BearingMinutes);
  Call.ChordSeconds = whole(BearingSeconds);
  // A curve keeps the quadrant of its chord in the same two members that a line uses for its
  // bearing; IsLine tells which is meant.
  Call.NorthSouth = isSelected(ChordNorth) ? kNorth : isSelected(ChordSouth) ? kSouth : 0;
  Call.EastWest = isSelected(ChordEast) ? kEast : isSelected(ChordWest) ? kWest : 0;
  Call.BearingKind = BearingKind;
}

// Complete is set by the steps that end an entry. Without it a line passes on its own parts, read
// from Call as the last fillCall left it. N 0 0 0 E with distance 100 fails that test because its
// angle is all zero, and so gets through only when Enter in Distance has set Complete.
bool TSurveyInputDialog::IsComplete() const {
  if (Complete) return true;
  return OvcNotebook1->currentIndex() == 0 && Call.NorthSouth != 0 && Call.EastWest != 0 &&
         (Call.Degrees != 0 || Call.Minutes != 0 || Call.Seconds != 0) && Call.Distance != 0;
}

// Applies the call from the modeless dialog and makes ready for the next. The completeness test
// stands before everything else, so a refused call leaves the fields, the unit and the sketch
// untouched. Area is taken anew because the current one may have changed since the dialog was
// opened.
void TSurveyInputDialog::OKBtnNoPlaceClick() {
  if (!IsComplete()) {
    MessageBoxA(nullptr, "Call not complete.", "Call Error", MB_OK);
    return;
  }
  Area = CurrentSurveyArea();
  SetSurveyCallUnit(ActiveSketchTerms(state_), unitOfList(Feet));
  OKBtnClick();
  if (SurveySketch* sketch = ActiveSurveySketch())
    sketch->ApplySurveyCall(Call, isSelected(CloseTract));
  // Left set, this would let the next, still empty call pass IsComplete.
  Complete = false;
  ClearFields();
  ResetForNextCall();
  focusByBearingType();
  state_.VornwinRegistry->SetBoolean(setting::always_show::SurveyInputDialog,
                                     !AutoClose->isChecked());
  // Yes is enabled after ResetForNextCall on purpose: refreshFromArea, which that calls, disables
  // it while the outline has fewer than two vertices.
  if (AutoClose->isChecked())
    close();
  else
    Yes->setEnabled(true);
}

// The focus goes to the first control that the bearing type leaves enabled; North is disabled for
// azimuth and radian bearings and could not take it.
void TSurveyInputDialog::focusByBearingType() {
  switch (SurveyBearingType(*state_.VornwinRegistry)) {
    case kAzimuthBearing: focusOn(Degrees); break;
    case kRadianBearing: focusOn(Seconds); break;
    default: focusOn(North); break;
  }
}

// Fills Call as well as the text, and IsComplete relies on that. A line's text is made from
// template words that ExpandCallTemplate replaces; the distance words are added only when there is
// a distance, so a half-typed call shows its bearing alone.
void TSurveyInputDialog::Preview() {
  fillCall(false);
  if (OvcNotebook1->currentIndex() == 0) {
    std::string text = "line.l.bearing";
    if (Call.Distance != 0) text += "  line.distance total.d_unit";
    SurveyLabel->setText(
        fromWindows(ExpandCallTemplate(text, Call, 0, 0, ActiveSketchTerms(state_))));
    return;
  }
  std::string text =
      isSelected(Yes) ? "THENCE along a tangent curve to the" : "THENCE along a curve to the";
  if (isSelected(Left)) text += " Left";
  if (isSelected(Right)) text += " Right";
  // Each part is added once it is given, and the radius appears as typed, not as converted from
  // the number. With Left chosen and 150.50 typed, the text so far is "THENCE along a curve to the
  // Left, said curve having a radius of 150.50" and the length suffix.
  if (Call.Radius != 0)
    text += ", said curve having a radius of " + Radius->text().toStdString() +
            LengthSuffix(ActiveSketchTerms(state_));
  if (Call.DeltaDegrees != 0 || Call.DeltaMinutes != 0 || Call.DeltaSeconds != 0) {
    text += ", a central angle of " +
            FormatDms(Call.DeltaDegrees, Call.DeltaMinutes, Call.DeltaSeconds);
  } else if (Call.Radius != 0) {
    const ArcSolution solved = SolveArc(Call);
    if (solved.CentralAngle > 0)
      text += ", a central angle of " +
              FormatDms(Call.DeltaDegrees, Call.DeltaMinutes, Call.DeltaSeconds);
  }
  if (Call.ChordDegrees != 0 || Call.ChordMinutes != 0 || Call.ChordSeconds != 0)
    text += std::string(", a chord which bears ") + northSouthLetter(Call.NorthSouth) + " " +
            FormatDms(Call.ChordDegrees, Call.ChordMinutes, Call.ChordSeconds) + " " +
            eastWestLetter(Call.EastWest);
  if (Call.Length != 0) text += ", a distance of " + ArcLength->text().toStdString() + ";";
  Memo1->setPlainText(fromWindows(ExpandCallTemplate(text, Call, 0, 0, ActiveSketchTerms(state_))));
}

// Marks the button, clears its partner and moves to what is entered next: the angle after North or
// South, the distance after East or West, the radius after Left or Right. Deflection and Interior
// take the place of North and South, so choosing from one pair clears the other. The last branch
// takes whatever button is left, which for the connections made here is Left or Right.
void TSurveyInputDialog::directionClick(QPushButton* button) {
  if (button == North || button == South) {
    choose(button, button == North ? South : North);
    setSelected(Deflection, false);
    setSelected(Interior, false);
    focusOn(Degrees);
  } else if (button == East || button == West) {
    choose(button, button == East ? West : East);
    focusOn(Distance);
  } else if (button == Deflection || button == Interior) {
    choose(button, button == Deflection ? Interior : Deflection);
    setSelected(North, false);
    setSelected(South, false);
    focusOn(Degrees);
  } else {
    choose(button, button == Left ? Right : Left);
    focusOn(Radius);
  }
}

void TSurveyInputDialog::closeTractClick() {
  if (isSelected(CloseTract)) {
    setSelected(CloseTract, false);
    return;
  }
  // The mark must be set before the focus moves: okEntered runs when OKBtn gains the focus and
  // sends it back to Distance if the distance is 0 and this button is not marked. Complete lets a
  // closing call through without a bearing or a distance.
  setSelected(CloseTract, true);
  Complete = true;
  focusOn(OKBtn);
}

// Runs on Enter in Radius. The direction is checked first, and the angle fields are reached only
// with a starting point to draw from; without one the dialog closes, so that the user can set the
// point in the sketch.
void TSurveyInputDialog::radiusEnter() {
  if (!isSelected(Left) && !isSelected(Right)) {
    MessageBoxA(nullptr, "You must specify a direction.", "Direction Error", MB_OK);
    focusOn(Left);
    return;
  }
  // A call being edited starts at a corner that is there already.
  SurveySketch* sketch = ActiveSurveySketch();
  if (isModal() || (sketch && sketch->OutlineStarted())) {
    focusOn(ArcAngleDegrees);
    return;
  }
  MessageBoxA(nullptr,
              "You must press ENTER or Left-Click to establish POB before entering curve data.",
              "Curve Error", MB_OK);
  close();
}

// Enter on a length of 0 offers the next kind of length instead of moving on. Three such presses
// go from arc to chord length, from chord to tangent length, and then to the Tangent page with no
// length given. A value other than 0 keeps the kind whose caption is showing and goes on at once.
void TSurveyInputDialog::arcLengthEnter() {
  if (number(ArcLength) != 0) {
    showCurvePage("Tangent");
    return;
  }
  switch (LengthKind) {
    case 1:
      ArcLengthCaption->setText(QStringLiteral("C&hord Length:"));
      LengthKind = 2;
      ArcLength->selectAll();
      break;
    case 2:
      ArcLengthCaption->setText(QStringLiteral("&Tangent Length:"));
      LengthKind = 3;
      ArcLength->selectAll();
      break;
    case 3:
      showCurvePage("Tangent");
      LengthKind = 4;
      break;
    default: break;
  }
}

// The radius is left out because it does not fix a curve by itself: a length or a central angle
// must say how far the arc runs.
bool TSurveyInputDialog::curveDataGiven() const {
  return number(ArcLength) != 0 || whole(ArcAngleDegrees) != 0 || whole(ArcAngleMinutes) != 0 ||
         whole(ArcAngleSeconds) != 0;
}

void TSurveyInputDialog::insufficientData() {
  MessageBoxA(nullptr, "Insufficient data to draw curve.", "Entry Error", MB_OK);
  // Only a modal instance ends; the modeless one stays for the next try.
  if (isModal()) reject();
}

// Yes, No and Close exclude one another, but choose handles just a pair, so the third is cleared
// by hand in both branches. Close skips the check for curve data and ends the entry.
void TSurveyInputDialog::tangencyClick(QPushButton* button) {
  if (button == Close) {
    setSelected(Close, true);
    setSelected(Yes, false);
    setSelected(No, false);
    Complete = true;
    focusOn(OKBtn);
    return;
  }
  choose(button, button == Yes ? No : Yes);
  setSelected(Close, false);
  if (!curveDataGiven()) {
    insufficientData();
    return;
  }
  // A tangent curve takes its direction from the segment before it, so the entry ends here. One
  // that is not tangent still needs a chord bearing to place it.
  if (button == Yes) {
    Call.ChordDegrees = Call.ChordMinutes = Call.ChordSeconds = 0;
    Call.BearingKind = 0;
    Complete = true;
    focusOn(OKBtn);
  } else {
    ChordBearingCaption->setText(QStringLiteral("&Chord Bearing:"));
    focusOn(ChordNorth);
  }
}

// North and South lead on to the angle, and East ends the entry. ChordWest is connected to
// chordWestClick instead, because West pressed without an angle has a second use.
void TSurveyInputDialog::chordDirectionClick(QPushButton* button) {
  if (button == ChordEast) {
    choose(ChordEast, ChordWest);
    Complete = true;
    focusOn(OKBtn);
    return;
  }
  choose(button, button == ChordNorth ? ChordSouth : ChordNorth);
  focusOn(BearingDegrees);
}

// With an angle typed, West ends the entry. With all three fields 0 it changes what the bearing
// means: the first press makes it radial in, the second radial out, the third a tangent bearing,
// and a fourth reports insufficient data. The third press also clears the chord letters and starts
// again at ChordNorth.
void TSurveyInputDialog::chordWestClick() {
  choose(ChordWest, ChordEast);
  if (whole(BearingDegrees) != 0 || whole(BearingMinutes) != 0 || whole(BearingSeconds) != 0) {
    Complete = true;
    focusOn(OKBtn);
    return;
  }
  switch (BearingKind) {
    case 1:
      ChordBearingCaption->setText(QStringLiteral("&Radial Bearing In:"));
      BearingKind = 2;
      break;
    case 2:
      ChordBearingCaption->setText(QStringLiteral("&Radial Bearing Out:"));
      BearingKind = 3;
      break;
    case 3:
      ChordBearingCaption->setText(QStringLiteral("&Tangent Bearing:"));
      BearingKind = 4;
      for (QPushButton* chord : {ChordNorth, ChordSouth, ChordEast, ChordWest})
        setSelected(chord, false);
      focusOn(ChordNorth);
      break;
    default: insufficientData(); break;
  }
}

// Turns the focus away from OKBtn while a line has no distance, unless the tract is being closed.
// Code that sends a line call to OKBtn must therefore have a distance or a marked CloseTract by
// then.
void TSurveyInputDialog::okEntered() {
  if (OvcNotebook1->currentIndex() == 0 && number(Distance) == 0 && !isSelected(CloseTract)) {
    MessageBeep(0);
    focusOn(Distance);
  }
}

// The keypad's asterisk starts a curve and its slash a line from any control, throwing away what
// was entered. The same characters from the main keyboard are not taken, as the modifier test
// comes first.
bool TSurveyInputDialog::formKey(int key, Qt::KeyboardModifiers modifiers) {
  if (!(modifiers & Qt::KeypadModifier)) return false;
  if (key == Qt::Key_Asterisk) {
    ClearFields();
    showCurvePage("Direction");
    focusOn(Left);
    return true;
  }
  if (key == Qt::Key_Slash) {
    ClearFields();
    showLinePage();
    focusOn(North);
    return true;
  }
  return false;
}

// Returns true when the key has been used up; the control then does not see it.
bool TSurveyInputDialog::fieldKey(QObject* field, int key, const QString& text) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  const QChar ch = text.isEmpty() ? QChar() : text.at(0).toUpper();
  const bool point = ch == u'.';
  const bool east = ch == u'E', west = ch == u'W';
  // The fields whose point goes on to the next field and whose E and W act at once.
  struct Step {
    QObject* field;
    QWidget* next;
    QPushButton* eastButton;
    QPushButton* westButton;
  };
  // The table lets a whole bearing be typed without Tab: from Degrees, the keys 45.30.15E fill 45,
  // 30 and 15, choose East and leave the focus in Distance. Each move selects the field's old 0,
  // so the first digit replaces it. The arc angle fields have no letters, hence their null
  // buttons.
  const Step steps[] = {{Degrees, Minutes, East, West},
                        {Minutes, Seconds, East, West},
                        {Seconds, East, East, West},
                        {BearingMinutes, BearingSeconds, ChordEast, ChordWest},
                        {BearingSeconds, ChordWest, ChordEast, ChordWest},
                        {ArcAngleDegrees, ArcAngleMinutes, nullptr, nullptr},
                        {ArcAngleMinutes, ArcAngleSeconds, nullptr, nullptr}};
  for (const Step& step : steps) {
    if (field != step.field) continue;
    if (point || (enter && field == BearingSeconds)) {
      focusOn(step.next);
      return true;
    }
    // click() does nothing on a disabled button, so for azimuth and radian bearings the letter is
    // swallowed and the focus stays.
    if ((east || west) && step.eastButton) {
      (east ? step.eastButton : step.westButton)->click();
      return true;
    }
  }
  if (field == North && ch == u'C') {
    showCurvePage("Direction");
    focusOn(Left);
    return true;
  }
  if (!enter) return false;
  // Enter ends a line entry once there is a distance. On 0 the focus stays, with the text selected
  // for typing over.
  if (field == Distance) {
    if (number(Distance) != 0) {
      Complete = true;
      focusOn(OKBtn);
    } else {
      Distance->selectAll();
    }
    return true;
  }
  if (field == Radius) {
    radiusEnter();
    return true;
  }
  if (field == ArcAngleSeconds) {
    const bool angle =
        whole(ArcAngleDegrees) != 0 || whole(ArcAngleMinutes) != 0 || whole(ArcAngleSeconds) != 0;
    // A central angle makes the length unnecessary, so its page is skipped.
    showCurvePage(angle ? "Tangent" : "ArcLength");
    return true;
  }
  if (field == ArcLength || field == BearingDegrees) {
    arcLengthEnter();
    return true;
  }
  // In the line edits not dealt with above, Enter acts like Tab. Let through, it would reach
  // QDialog, which answers Enter by clicking its default button.
  if (qobject_cast<QLineEdit*>(field)) {
    focusNextChild();
    return true;
  }
  return false;
}

// Sees events before the controls do. The keys that work all over the form are tried before those
// of a single field, so a keypad slash or asterisk does not end up in the field that has the
// focus.
bool TSurveyInputDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (formKey(key->key(), key->modifiers())) return true;
      if (watched == North && key->key() == Qt::Key_Plus &&
          (key->modifiers() & Qt::KeypadModifier)) {
        if (whole(BearingDegrees) == 0 && whole(BearingMinutes) == 0 && whole(BearingSeconds) == 0)
          chordWestClick();
        return true;
      }
      // The result is returned directly, so key presses do not go on to TMyForm's filter. False
      // hands the key to the control itself.
      return fieldKey(watched, key->key(), key->text());
    }
    case QEvent::FocusIn:
      if (watched == OKBtn) okEntered();
      // The memo is there to be read. Reaching it, for instance with Tab, counts as the end of the
      // entry and passes the focus on to OKBtn.
      if (watched == Memo1) {
        Complete = true;
        focusOn(OKBtn);
      }
      break;
    case QEvent::FocusOut:
      // Leaving a control brings Call and the shown text up to date with what was typed. The
      // visibility test keeps this from running before the dialog is shown or while it is hidden.
      if (watched != Memo1 && isVisible()) Preview();
      break;
    default: break;
  }
  return TMyForm::eventFilter(watched, event);
}

// n counts from 1. A number outside the outline changes the title but leaves the fields and Call
// as they were.
void TSurveyInputDialog::LoadCall(std::int16_t n) {
  setWindowTitle(QStringLiteral("Survey Input (%1)").arg(n));
  list_hdr* vertices = outlineVertices(Area);
  const std::int32_t count = ItemCount(vertices);
  if (n < 1 || n > count) return;
  list_item* item = FirstItem(vertices);
  for (std::int16_t i = 1; i < n; ++i) item = item->next;
  // The outline is taken as a ring: of four vertices, the first has the fourth before it and the
  // fourth has the first after it. The call depends on all three points, so both neighbours are
  // needed at the ends of the list too.
  const list_item* before = item == FirstItem(vertices) ? LastItem(vertices) : item->prev;
  const list_item* after = item->next ? item->next : FirstItem(vertices);
  const SurveyCall call = ComputeCall(ItemEntity(before), ItemEntity(item), ItemEntity(after));
  // Below, a chosen button is marked without clearing its partner, so old marks have to go first
  // or both could end up bold.
  ClearFields();
  if (call.IsLine) {
    showLinePage();
    if (call.NorthSouth)
      setSelected(call.NorthSouth == kNorth ? North : South, true);
    else
      setSelected(call.Deflection ? Deflection : Interior, true);
    if (call.EastWest) setSelected(call.EastWest == kWest ? West : East, true);
    // The reverse of the conversion in fillCall: from the sketch's unit to the one shown in the
    // list.
    setNumber(Distance, call.Distance * SketchToSurveyUnit(ActiveSketchUnit(), unitOfList(Feet)));
    Degrees->setText(QString::number(call.Degrees));
    Minutes->setText(QString::number(call.Minutes));
    Seconds->setText(QString::number(call.Seconds));
  } else {
    showCurvePage("Direction");
    setSelected(call.CurveDir == kCurveLeft ? Left : Right, true);
    setNumber(Radius, call.Radius);
    ArcAngleDegrees->setText(QString::number(call.DeltaDegrees));
    ArcAngleMinutes->setText(QString::number(call.DeltaMinutes));
    ArcAngleSeconds->setText(QString::number(call.DeltaSeconds));
    setSelected(call.Tangency == 0 ? No : call.Tangency == 1 ? Yes : Close, true);
    setNumber(ArcLength, call.Length);
    BearingDegrees->setText(QString::number(call.ChordDegrees));
    BearingMinutes->setText(QString::number(call.ChordMinutes));
    BearingSeconds->setText(QString::number(call.ChordSeconds));
    LengthKind = call.LengthKind;
    ArcLengthCaption->setText(call.LengthKind == 2   ? QStringLiteral("C&hord Length:")
                              : call.LengthKind == 3 ? QStringLiteral("&Tangent Length:")
                                                     : QStringLiteral("Arc Length:"));
    if (call.NorthSouth) setSelected(call.NorthSouth == kNorth ? ChordNorth : ChordSouth, true);
    if (call.EastWest) setSelected(call.EastWest == kWest ? ChordWest : ChordEast, true);
    BearingKind = call.BearingKind;
    // Indexed by the bearing kind, where 0 and 1 share the chord caption; a kind above 4, say 6,
    // is held to the last entry.
    constexpr const char* kBearingCaptions[] = {
        "&Chord Bearing:", "&Chord Bearing:", "&Radial Bearing In:", "&Radial Bearing Out:",
        "&Tangent Bearing:"};
    ChordBearingCaption->setText(
        QString::fromLatin1(kBearingCaptions[std::min<int>(call.BearingKind, 4)]));
  }
  // Called outright because the dialog is usually not visible yet, and the focus events would skip
  // it. It also fills Call from the fields just set.
  Preview();
}

namespace {

void showModeless(TSurveyInputDialog& dialog, QWidget* mainWindow) {
  // A dialog that stays open moves to the right edge of the main window, 2 pixels in: for a window
  // at x 100 that is 1000 wide and a dialog 300 wide, x becomes 798. One that closes after a call
  // keeps its place.
  if (!dialog.AutoClose->isChecked() && mainWindow)
    dialog.move(mainWindow->x() + mainWindow->width() - dialog.width() - 2, dialog.y());
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

}  // namespace

// Hands out one modeless dialog, made when there is none. Closing it destroys it, so dialog_ must
// read as null from then on, or the next call would use a dead object. The area is set at each
// call because an open dialog outlives a change of the current area.
TSurveyInputDialog& SurveyInputWindow::modelessDialog() {
  if (!dialog_) {
    dialog_ = new TSurveyInputDialog(state_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    // The counterpart of ClearShortCuts in the constructor. The handler captures nothing and looks
    // the sketch up when it runs, since by then the dialog is going away and another sketch may be
    // active.
    QObject::connect(dialog_, &QObject::destroyed, [] {
      if (SurveySketch* sketch = ActiveSurveySketch()) sketch->RestoreShortCuts();
    });
  }
  dialog_->Area = CurrentSurveyArea();
  return *dialog_;
}

// what picks the start: 0 opens the curve page at Left, 1 to 4 press North, South, East or West,
// and a higher value just opens the line page. With 3, directions[2] is East, so the focus goes on
// to Distance.
bool SurveyInputWindow::ShowSurveyInput(std::uint8_t what, QWidget* mainWindow) {
  TSurveyInputDialog& dialog = modelessDialog();
  dialog.OvcNotebook1->setCurrentIndex(0);
  QPushButton* directions[] = {dialog.North, dialog.South, dialog.East, dialog.West};
  if (what == 0) {
    dialog.OvcNotebook1->setCurrentIndex(1);
    dialog.Notebook1->setCurrentIndex(0);
    dialog.Left->setFocus();
  } else if (what <= 4) {
    directions[what - 1]->click();
  }
  showModeless(dialog, mainWindow);
  return true;
}

// Edits the nth call of the area in a modal dialog of its own. call is written only when the user
// accepts, so after a cancel the caller still has its old value.
bool SurveyInputWindow::AskSurveyCall(TArea* area, std::int16_t n, SurveyCall& call) {
  // Other events run during exec(), and the modeless dialog may be destroyed by one of them. The
  // QPointer then turns null, which is tested before the dialog is shown again.
  const QPointer<TSurveyInputDialog> modeless = dialog_;
  const bool hidden = modeless && modeless->isVisible();
  // Hiding, unlike closing, does not set off WA_DeleteOnClose, so a half-entered call is still
  // there afterwards.
  if (hidden) modeless->hide();
  bool accepted = false;
  {
    TSurveyInputDialog dialog(state_);
    // okClick, reject, radiusEnter and insufficientData choose their behaviour by isModal(): here
    // OK accepts the call and does not apply it to the sketch.
    dialog.setModal(true);
    dialog.Area = area;
    dialog.LoadCall(n);
    if (dialog.exec() == QDialog::Accepted) {
      // Copied inside the block, as the dialog and its Call end with it, before the modeless one
      // comes back.
      call = dialog.Call;
      accepted = true;
    }
  }
  if (hidden && modeless) modeless->show();
  return accepted;
}

bool SurveyInputWindow::ShowSurveyInputWithChar(char ch, QWidget* mainWindow) {
  TSurveyInputDialog& dialog = modelessDialog();
  dialog.OvcNotebook1->setCurrentIndex(0);
  QLineEdit* field = SurveyBearingType(*state_.VornwinRegistry) == kAzimuthBearing ? dialog.Degrees
                                                                                   : dialog.Seconds;
  // The character that opened the dialog becomes the start of the entry, in place of the 0.
  field->setText(QString(QChar::fromLatin1(ch)));
  showModeless(dialog, mainWindow);
  // Plain setFocus, not focusOn, which would select the text: after an opening 4, a typed 5 has to
  // give 45 and not replace the 4.
  field->setFocus();
  return true;
}

}  // namespace vorn
