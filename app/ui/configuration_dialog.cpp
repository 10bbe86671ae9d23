// "Configuration": the pages of the notebook, and the settings read into and written
// back from their controls.

#include "app/ui/configuration_dialog.h"

#include <QScrollArea>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/model/engine_colors.h"
#include "app/model/play_wave_file.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_window.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/help.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "app/dialogs/screen_fit.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// `thresholdOf` turns "<never>" into this value and `thresholdText` compares with it exactly, so
// both directions must use this one constant.
constexpr double kNever = 1.7e200;
// A set bit means survey breakdowns are on. The box that shows it is captioned "Disable", so
// `FormCreate` checks it when the bit is clear, and `store` clears the bit when it is checked.
constexpr std::uint32_t kBreakdownsBit = 0x2000;
constexpr double kStepTolerance = 1e-5;
// The position of a value is the id of its radio button in `steps_`. The names and captions in
// `buildPrecision` follow the same order, and `kCustomStep` must stay equal to the number of
// values here, so that it is the first id without a value.
constexpr double kStepValues[] = {0.01, 0.1, 0.25, 0.5, 1.0, 2.0};
constexpr int kCustomStep = 6;

// A check box and the Boolean setting it shows; an inverted box is checked when the
// setting is false.
struct BoxSetting {
  const char* control;
  Setting<bool> key;
  // Comparing with `!=` applies the inversion in both directions. For DragEnabled, a `DragOn` of
  // true gives true != true, a cleared box; on OK, false != true stores true again.
  bool inverted = false;
};

// `FormCreate` and `store` look each control up by name and use the result unchecked, so a name
// listed here needs a check box made in one of the build methods. Disabled and hidden boxes such
// as "cbSeeThru" and "InvertArea" are loaded and written back like the others.
constexpr BoxSetting kBoxes[] = {
    {"AlignmentXY", setting::cad::HorizontalGeometrics},
    {"AlignmentDiagonal", setting::cad::DiagonalGeometrics},
    {"Midpoint", setting::cad::MidpointGeometrics},
    {"Perpendicular", setting::cad::PerpendicularGeometrics},
    {"Center", setting::cad::CenterGeometrics},
    {"BeepAtPob", setting::cad::BeepWhenAtPob},
    {"BeepOnItemEdit", setting::cad::BeepWhenEditingEntity},
    {"cbSeeThru", setting::cad::DimOpaque, true},
    {"cbFollowCursor", setting::cad::DimensionsFollowCursor},
    {"cbInline", setting::cad::DimInline},
    {"StripDimensions", setting::cad::DimensionStripping},
    {"AutoClosed", setting::cad::DrawPolylinesClosed},
    {"CursorWithCrosshair", setting::cad::ShowMouseCursorWithCrosshairs},
    {"AutoScale", setting::survey::SurveyAutoRescaleSketch},
    {"AutoCenter", setting::survey::SurveyAutoCenterSketch},
    {"PromptForRescale", setting::survey::SurveyPromptForRescale},
    {"MoveState", setting::cad::MoveState},
    {"DefineAreaOnStartup", setting::cad::ShowDefineAreaDialogOnStartup},
    {"OrthoRelative", setting::cad::OrthoRelativeToLastLine},
    {"CtrlEnhanced", setting::cad::ControlForcedEnhancedPop},
    {"SelectThru", setting::cad::SelectTopItemOnly, true},
    {"DragEnabled", setting::cad::DragOn, true},
    {"InvertArea", setting::cad::InvertAreaOnSelection},
    {"SurveyAutoScale", setting::cad::AutoRescaleSketch},
    {"SurveyAutoCenter", setting::cad::AutoCenterSketch},
    {"SurveyPromptForRescale", setting::cad::PromptForRescale},
    {"Enumerated", setting::printing::Enumerated},
    {"AutoPostName", setting::cad::AutoPostAreaName},
    {"AutoPostSqft", setting::cad::AutoPostAreaSqft},
    {"SaveAllPages", setting::directories::SaveAllPages},
};

// Radio buttons that each stand for one value of a setting (a Boolean setting's
// values are 0 and 1). A value no button stands for checks the fallback button, or
// none; with none checked OK stores `unchecked`, or leaves the setting.
struct Choice {
  const char* control;
  int value;
};
struct RadioSetting {
  // `NumberSetting` lets one table hold Boolean and integer settings, which are both read and
  // written as numbers.
  NumberSetting key;
  std::vector<Choice> choices;
  // The value, not the position, of the choice to check when the stored value matches none.
  std::optional<int> fallback;
  std::optional<int> unchecked;
};

// The table is built on the first call and shared afterwards. For example, a
// `SurveyUnitOfPrecision` of 9 has no button and checks "Places0", while an unknown
// `DimensionPlacement` checks nothing and, having no `unchecked` value, is left alone by `store`.
const std::vector<RadioSetting>& radioSettings() {
  static const std::vector<RadioSetting> settings = {
      {setting::cad::HandleType, {{"GeoHandles", 0}, {"GeoLines", 1}, {"GeoBoth", 2}}, 2, {}},
      {setting::survey::SurveyUnitOfPrecision,
       {{"Places0", 0},
        {"Places1", 1},
        {"Places2", 2},
        {"Places3", 3},
        {"Places4", 4},
        {"Places5", 5}},
       0,
       2},
      {setting::cad::DimensionPlacement,
       {{"PlacementAutomatic", 0}, {"PlacementManual", 1}, {"PlacementNone", 2}},
       {},
       {}},
      {setting::cad::DimensionsInside, {{"Outside", 0}, {"Inside", 1}}, {}, {}},
      {setting::cad::Clockwise, {{"CCW", 0}, {"Clockwise", 1}}, {}, {}},
      {setting::cad::AutoRotate, {{"AllHorz", 0}, {"AutoRotate", 1}}, {}, 0},
      {setting::survey::SurveyBearingType,
       {{"Bearing", 1}, {"Azimuth", 2}, {"Radians", 3}},
       {},
       {}},
      {setting::cad::SurveyDecimalPrecision,
       {{"SurveyZero", 0}, {"SurveyOne", 1}, {"SurveyTwo", 2}, {"SurveyThree", 3}},
       2,
       2},
  };
  return settings;
}

// Combo boxes whose item index is the setting; a value without an item selects none
// and is kept.
struct IndexSetting {
  const char* control;
  Setting<std::int32_t> key;
};
// The order of the items added in the build methods is the meaning of the stored number, so
// inserting or reordering items there changes what existing settings select.
constexpr IndexSetting kIndexes[] = {
    {"AutoSaveCombobox", setting::cad::SaveStatus},
    {"POBTolerance", setting::cad::POBTolerance},
    {"MeasurementComboBox", setting::cad::UnitOfMeasure},
    {"SummaryComboBox", setting::cad::Summary},
    {"Trazel", setting::v2::TrazelMode},
};

// Each number is also part of a control name, "Spacing1" to "Spacing10", put together in the same
// way in `buildGrid`, `FormShow` and `store`.
constexpr int kGridSpacings[] = {1, 2, 4, 5, 8, 10};
// Must be one of `kGridSpacings`, because `FormShow` builds a button name from it and uses the
// button without a check.
constexpr int kFallbackSpacing = 5;
// Runs parallel to the items of "SummaryComboBox": `summaryChanged` indexes it with the chosen
// item. The text is UTF-8 and has to be read as such for the superscript.
const char* const kSummaryUnits[] = {"ft²", "ac", "sm", "h", "sk"};

TVornwinRegistry& settings() { return *Program().VornwinRegistry; }

// Stands for an empty suffix. It is both shown and recognised again when storing, so the text has
// to be the same in both places.
QString none() { return QStringLiteral("<none>"); }

// The whole trimmed text must be one number that fits 32 bits. " 10 " gives 10; an empty text,
// "10x" and "3000000000" give no value, the last because `from_chars` reports it as out of range.
std::optional<std::int32_t> wholeNumber(const QString& text) {
  const std::string digits = text.trimmed().toStdString();
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The check of `end` is what refuses trailing characters: `from_chars` itself succeeds on "10x"
  // and stops at the x.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return value;
}

// A comma counts as the decimal point, so "0,5" and "0.5" both give 0.5, whatever the locale.
std::optional<double> realNumber(QString text) {
  bool ok = false;
  const double value = text.trimmed().replace(',', '.').toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

// The "when over:" text as a threshold; what does not convert is 0.
double thresholdOf(const QString& text) {
  if (text == QStringLiteral("<always>")) return 0;
  if (text == QStringLiteral("<never>")) return kNever;
  // The fraction signs ¼, ½ and ¾ are matched at the start because `summaryChanged` appends the
  // unit, as in "¼ ac".
  if (text.startsWith(QChar(0xBC))) return 0.25;
  if (text.startsWith(QChar(0xBD))) return 0.5;
  if (text.startsWith(QChar(0xBE))) return 0.75;
  // Without a decimal point the unit has to be cut off: "5 ac" leaves "5 ", trimmed to 5, and "10
  // ac" leaves "10". Two characters cover the listed numbers 1 to 10. Texts from `thresholdText`
  // have a point and no unit, and are converted whole.
  const QString number = text.contains('.') ? text : text.left(2);
  return realNumber(number).value_or(0);
}

// The inverse of `thresholdOf` for the first display. The two decimals put a point into the text,
// so 12 becomes "12.00" and is read back whole instead of being cut to two characters.
QString thresholdText(double value) {
  if (value == 0) return QStringLiteral("<always>");
  if (value == kNever) return QStringLiteral("<never>");
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return QString::fromLatin1(text);
}

// A suffix as stored: words get a space in front, marks stay as they are.
std::string storedSuffix(const QString& shown) {
  if (shown == none()) return {};
  const std::string text = shown.toStdString();
  // Only the first character decides, and only ASCII letters count: "ft" is stored as " ft", while
  // "'" is stored unchanged.
  const bool word =
      !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  return word ? " " + text : text;
}

// Undoes `storedSuffix` by dropping one leading space. A word stored without the space is shown
// the same way, and gets the space when the dialog is confirmed.
QString shownSuffix(const std::string& stored) {
  if (stored.empty()) return none();
  return QString::fromStdString(stored[0] == ' ' ? stored.substr(1) : stored);
}

// A page's controls from the top, column by column: a page in one column would be taller
// than the smallest screens.
class PageBuilder {
 public:
  // The page becomes a tab at once, so the order in which builders are created is the order of the
  // tabs. The first column is opened here, which gives `add` and `group` a layout from the start.
  PageBuilder(QTabWidget* notebook, const char* caption)
      : page_(new QWidget(notebook)), columns_(new QHBoxLayout(page_)) {
    notebook->addTab(ScrollingContent(page_), QString::fromUtf8(caption));
    nextColumn();
  }
  QWidget* page() const { return page_; }
  // What follows goes into a column right of the last.
  void nextColumn() {
    if (layout_) layout_->addStretch();
    layout_ = new QVBoxLayout;
    columns_->addLayout(layout_);
  }
  // The box goes into the current column, not into a group that is still open, and then receives
  // what `add` creates. Radio buttons exclude each other within one parent widget, so each set of
  // alternatives needs a group of its own.
  QGroupBox* group(const char* caption, const char* name = "") {
    auto* box = new QGroupBox(QString::fromUtf8(caption), page_);
    box->setObjectName(name);
    new QVBoxLayout(box);
    layout_->addWidget(box);
    parent_ = box;
    return box;
  }
  void endGroup() { parent_ = nullptr; }
  template <class Control>
  Control* add(Control* control, const char* name, bool enabled = true) {
    // The object name is the key by which `findChild` and the setting tables reach the control
    // later. Adding it to the layout also gives it its parent, and with that its place below the
    // dialog and its owner.
    control->setObjectName(name);
    control->setEnabled(enabled);
    (parent_ ? parent_->layout() : layout_)->addWidget(control);
    return control;
  }
  QCheckBox* box(const char* name, const char* caption, bool enabled = true) {
    return add(new QCheckBox(QString::fromUtf8(caption)), name, enabled);
  }
  QRadioButton* radio(const char* name, const char* caption, bool enabled = true) {
    return add(new QRadioButton(QString::fromUtf8(caption)), name, enabled);
  }
  QPushButton* button(const char* name, const char* caption, bool enabled = true) {
    return add(new QPushButton(QString::fromUtf8(caption)), name, enabled);
  }
  QComboBox* combo(const char* name, const QStringList& items, bool editable = false) {
    auto* combo = add(new QComboBox, name);
    combo->setEditable(editable);
    // Done before the items are added, and for editable boxes only, since these are the ones with
    // typed text.
    if (editable) KeepTypedCase(*combo);
    combo->addItems(items);
    return combo;
  }
  QLabel* label(const char* caption) { return add(new QLabel(QString::fromUtf8(caption)), ""); }
  // Called last on a page; it does for the final column what `nextColumn` does for the earlier
  // ones.
  void finish() { layout_->addStretch(); }

 private:
  QWidget* page_;
  QHBoxLayout* columns_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* parent_ = nullptr;
};

}  // namespace

TConfigurationDialog::TConfigurationDialog(QWidget* parent)
    : QDialog(parent), tNoteConfig(new QTabWidget(this)) {
  setObjectName("ConfigurationDialog");
  setWindowTitle(QStringLiteral("Configuration"));
  tNoteConfig->setObjectName("tNoteConfig");
  // Fixed for the life of the dialog and needed before `buildDimensions`, which picks the suffix
  // list by it. `FormCreate` and `store` use the same flag, so the suffix is written to the
  // setting it was read from.
  metric_ = ActiveSketchUnit() == kUnitMetres;
  // These calls create the tabs, so their order gives the page indices that `ShowPage` and the
  // `System` constant below refer to. Alignment is 0, System 7 and Misc. 8.
  buildAlignment();
  buildPrecision();
  buildDimensions();
  buildDrawing();
  buildMouse();
  buildGrid();
  buildSurvey();
  buildSystem();
  buildMisc();
  // Only the tab is hidden. Its controls still exist, and `FormCreate` and `store` go on using
  // them for the form colour and "Trazel".
  tNoteConfig->setTabVisible(System, false);

  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  QPushButton* reset =
      buttons->addButton(QStringLiteral("&Reset All"), QDialogButtonBox::ResetRole);
  reset->setObjectName("Button2");
  // OK goes through `OKBtnClick` and not straight to `accept`, so that an invalid number can keep
  // the dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(reset, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpIndex(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tNoteConfig);
  layout->addWidget(buttons);
  SizeWithinScreen(*this, sizeHint());
  // The tab pages would take Ctrl+Tab themselves: the dialog's own key comes first.
  auto* nextPage = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
  connect(nextPage, &QShortcut::activated, this,
          [this] { FormKeyDown(Qt::Key_Tab, Qt::ControlModifier); });
  // Runs after the controls exist and their signals are connected: it finds them by name, and
  // checking a button here also runs handlers such as `stepClicked`.
  FormCreate();
}

// Returns whether the key was used. The modifiers must be exactly Ctrl, so Ctrl+Shift+Tab is not
// taken.
bool TConfigurationDialog::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (key != Qt::Key_Tab || modifiers != Qt::ControlModifier) return false;
  ShowNextPage();
  return true;
}

// `FormCreate` has already called `FormShow` once; calling it again here brings the Grid page up
// to date with the settings when the dialog appears. The other pages keep what they were given at
// construction.
void TConfigurationDialog::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TConfigurationDialog::buildAlignment() {
  PageBuilder page(tNoteConfig, "Alignment");
  page.box("AlignmentXY", "Horizontal/Vertical to point");
  page.box("AlignmentDiagonal", "Diagonal to point");
  page.box("Midpoint", "include Midpoints");
  page.box("Perpendicular", "Perpendicular to point");
  page.box("Center", "Center of circle");
  // This box and the four after it are disabled and have no entry in `kBoxes`, so they are neither
  // loaded nor stored.
  page.box("Parallel", "Parallel", false);
  page.box("Tangent", "Tangent", false);
  page.box("ChordMidpoint", "Chord Midpoint", false);
  page.box("Quadrants", "Quadrants", false);
  page.box("Endpoint", "Endpoint", false);
  page.nextColumn();
  page.box("BeepAtPob", "Beep @ POB");
  page.box("BeepOnItemEdit", "Beep on Item Edit");
  connect(page.button("BeepProperties", "Pr&operties..."), &QPushButton::clicked, this,
          [this] { chooseSound(); });
  // Plays the file currently chosen in the dialog, which lets a new sound be heard before OK
  // stores it.
  connect(page.button("SpeedButton1", "\u25B6"), &QPushButton::clicked, this,
          [this] { PlayWaveFile(nullptr, soundFile_); });
  page.group("Geometrics");
  page.radio("GeoHandles", "Handles");
  page.radio("GeoLines", "Lines");
  page.radio("GeoBoth", "Both");
  page.endGroup();
  page.button("GeoProperties", "Pro&perties...", false);
  page.finish();
}

void TConfigurationDialog::buildPrecision() {
  PageBuilder page(tNoteConfig, "Precision");
  page.group("Step");
  steps_ = new QButtonGroup(this);
  const char* const captions[] = {"0.01", "0.1", "0.25", "0.50", "1.0", "2.0", "Custom"};
  const char* const names[] = {"Step001", "Step01", "Step025",   "Step050",
                               "Step1",   "Step2",  "StepCustom"};
  // The loop includes `kCustomStep`, so the ids run from 0 to 6 and the first six are indices into
  // `kStepValues`.
  for (int i = 0; i <= kCustomStep; ++i) steps_->addButton(page.radio(names[i], captions[i]), i);
  stepField_ = page.add(new QDoubleSpinBox, "StepField", false);
  // The spin box clamps to this range. A stored custom step of 80 would be shown as 50, and OK
  // would then store 50.
  stepField_->setRange(0.01, 50.0);
  stepField_->setDecimals(3);
  stepField_->setToolTip(QStringLiteral("Must be between 0.01 and 50.0"));
  // The signal comes for the button being released as well as for the one being pressed; without
  // the test, `stepClicked` would run for both.
  connect(steps_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) stepClicked(id);
  });
  page.endGroup();
  page.nextColumn();
  page.group("Decimal Places");
  for (int places = 0; places <= 5; ++places) {
    const std::string name = "Places" + std::to_string(places);
    const std::string caption = "&" + std::to_string(places) + " places";
    // "Places5" cannot be picked by the user, but a stored 5 still checks it. `store` looks at the
    // checked state and not at whether the button is enabled, so the 5 is kept.
    page.radio(name.c_str(), caption.c_str(), places != 5);
  }
  page.endGroup();
  page.finish();
}

void TConfigurationDialog::buildDimensions() {
  PageBuilder page(tNoteConfig, "Dimensions");
  page.group("Placement Mode", "rgPlacementMode");
  page.radio("PlacementAutomatic", "&Automatic");
  page.radio("PlacementManual", "&Manual");
  page.radio("PlacementNone", "&None");
  page.endGroup();
  page.group("Orientation", "rgPlacementPos")->setEnabled(false);
  page.endGroup();
  page.box("cbSeeThru", "&Opaque", false);
  page.box("cbFollowCursor", "&Follow Cursor");
  page.box("cbInline", "M&id-Line");
  page.label("Suffix");
  const QStringList suffixes =
      metric_ ? QStringList{none(), "m", "M"}
              : QStringList{none(), "'", "\"", "ft", "FT", "ft.", "FT.", "m", "M"};
  suffix_ = page.combo("TickMarkComboBox", suffixes, true);
  // `lineEdit` exists only because the combo box was made editable.
  suffix_->lineEdit()->setMaxLength(10);
  page.group("Side");
  for (const char* name : {"Outside", "Inside"}) page.radio(name, name);
  page.endGroup();
  page.nextColumn();
  page.group("Direction");
  page.radio("Clockwise", "Clockwise");
  page.radio("CCW", "CCW");
  page.endGroup();
  // The order is the index computed in `sideClicked`: add 1 for outside and 2 for
  // counter-clockwise.
  const char* const sides[] = {"Inside, clockwise", "Outside, clockwise",
                               "Inside, counter-clockwise", "Outside, counter-clockwise"};
  for (int i = 0; i < 4; ++i) {
    sidePictures_[i] = page.label(sides[i]);
    sidePictures_[i]->setObjectName(QStringLiteral("SidePicture%1").arg(i));
    sidePictures_[i]->hide();
  }
  // Must follow the creation of the four buttons, which are looked up by name. A change of side
  // releases one button and presses another, so `sideClicked` may run twice; it works from the
  // current state, and the last run settles the picture.
  for (const char* name : {"Outside", "Inside", "Clockwise", "CCW"})
    connect(findChild<QRadioButton*>(name), &QRadioButton::toggled, this,
            [this] { sideClicked(); });
  page.group("Rotation");
  page.radio("AutoRotate", "Auto-Rotate");
  // Has no entry in `radioSettings`, so it stands for no stored value.
  page.radio("MixedHorzVert", "Mixed", false);
  page.radio("AllHorz", "All Hori&zontal");
  page.endGroup();
  page.group("Trailing Zeroes");
  page.box("StripDimensions", "Strip Trailing Zeroes");
  QRadioButton* always = page.radio("StripAlways", "Always");
  QRadioButton* sometimes = page.radio("StripSometimes", "Only If >");
  stripIfOver_ =
      page.combo("StripIfOver", {"10", "100", "500", "1000", "10000", "50000", "100000"}, true);
  // `store` reads only the text of `stripIfOver_`, not these two buttons. "Always" is therefore
  // expressed as the number 0, and "Only If >" replaces a 0 by 10 so that the two stay
  // distinguishable. Another number, such as 250, is left as it is.
  connect(always, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) stripIfOver_->setEditText(QStringLiteral("0"));
  });
  connect(sometimes, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked && stripIfOver_->currentText() == QStringLiteral("0"))
      stripIfOver_->setEditText(QStringLiteral("10"));
  });
  page.endGroup();
  page.finish();
}

void TConfigurationDialog::buildDrawing() {
  PageBuilder page(tNoteConfig, "Drawing");
  page.box("AutoClosed", "Closed Polyline Drawing");
  page.box("CursorWithCrosshair", "Show Cursor w/Crosshair");
  page.box("RiseRun", "Show Rise && Run", false);
  page.button("Button1", "P&roperties...", false);
  page.group("Screen");
  QCheckBox* autoScale = page.box("AutoScale", "Auto Rescale Sketch");
  page.box("AutoCenter", "Auto-Center Sketch");
  QCheckBox* prompt = page.box("PromptForRescale", "Prompt for Rescale");
  // A disabled prompt box keeps its check mark and is still stored. It starts enabled, which is
  // right for an unchecked "Auto Rescale Sketch", for which no signal arrives.
  connect(autoScale, &QCheckBox::toggled, prompt, [prompt](bool on) { prompt->setEnabled(!on); });
  page.endGroup();
  page.nextColumn();
  page.box("MoveState", "Move from Last Point");
  page.box("DefineAreaOnStartup", "Define Area on Startup");
  page.box("OrthoRelative", "Make Ortho relative");
  page.label("Auto-Save");
  page.combo("AutoSaveCombobox", {"<Never>", " Area"});
  page.label("POB Tolerance");
  page.combo("POBTolerance", {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
  page.box("CtrlEnhanced", "Swap Pop and Enhanced Pop");
  page.finish();
}

void TConfigurationDialog::buildMouse() {
  PageBuilder page(tNoteConfig, "Mouse");
  page.box("SelectThru", "Select Top Item Only");
  page.box("DragEnabled", "Enable Click Lock");
  page.group("Right Click Mode", "RightClickRadioGroup")->setEnabled(false);
  page.endGroup();
  // Hidden but still needed, because `kBoxes` names it.
  page.box("InvertArea", "Invert Area selection")->hide();
  page.finish();
}

void TConfigurationDialog::buildGrid() {
  PageBuilder page(tNoteConfig, "Grid");
  page.group("Spacing");
  // Name and caption are derived from the number, for example "Spacing4" and "&4 units", so a new
  // entry in `kGridSpacings` gets its button without further code.
  for (int spacing : kGridSpacings) {
    const std::string name = "Spacing" + std::to_string(spacing);
    const std::string caption = "&" + std::to_string(spacing) + (spacing == 1 ? " unit" : " units");
    page.radio(name.c_str(), caption.c_str());
  }
  page.endGroup();
  page.nextColumn();
  page.group("Style");
  page.radio("NoneButton", "O&ff");
  page.radio("DotsButton", "&Light");
  page.radio("LineButton", "&Dark");
  page.endGroup();
  page.group("Template");
  page.radio("ArchitecturalGrid", "Architectural", false);
  page.radio("EngineeringGrid", "Engineering", false);
  page.endGroup();
  page.label("Grid Color:");
  QStringList colours;
  // The items keep the order of `ColorListNames`, since the grid colour is converted from and to
  // an index in this list.
  for (const char* name : ColorListNames) colours << name;
  gridColor_ = page.combo("GridColor", colours);
  page.finish();
}

void TConfigurationDialog::buildSurvey() {
  PageBuilder page(tNoteConfig, "Survey");
  QLabel* unit = page.label("&Unit of Measurement:");
  unit->setBuddy(
      page.combo("MeasurementComboBox", {"Feet", "Varas", "Chains", "Rods", "Arpents", "Meters"}));
  page.label("Convert to:");
  summary_ = page.combo("SummaryComboBox",
                        {"Square Feet", "Acres", "Square Miles", "Hectares", "Square Kilometers"});
  page.label("when over:");
  // Created empty: `summaryChanged` fills the list, because its text depends on the chosen unit.
  threshold_ = page.combo("Threshhold", {}, true);
  // Connected after both combo boxes exist and the units have been added. The first item added
  // selects itself, and that change should not run the handler yet.
  connect(summary_, &QComboBox::currentIndexChanged, this, [this] { summaryChanged(); });
  page.group("Call Type");
  page.radio("Bearing", "&Bearing");
  page.radio("Azimuth", "&Azimuth");
  page.radio("Radians", "&Radians");
  page.endGroup();
  page.label("Segments");
  QStringList chords;
  // Gives ten choices, 64, 96 and so on up to 352. Here the displayed number is stored, not the
  // index.
  for (int count = 64; count <= 352; count += 32) chords << QString::number(count);
  chords_ = page.combo("ConicChords", chords);
  page.nextColumn();
  page.group("Screen");
  QCheckBox* autoScale = page.box("SurveyAutoScale", "Auto-Rescale Sketch");
  page.box("SurveyAutoCenter", "Auto-Center Sketch");
  QCheckBox* prompt = page.box("SurveyPromptForRescale", "Prompt for Rescale");
  connect(autoScale, &QCheckBox::toggled, prompt, [prompt](bool on) { prompt->setEnabled(!on); });
  page.endGroup();
  page.box("SurveyBreakdowns", "Disable &Survey Breakdowns");
  page.box("Enumerated", "Display Call &Number");
  page.group("Decimal Precision");
  page.radio("SurveyZero", "0");
  page.radio("SurveyOne", "1");
  page.radio("SurveyTwo", "2");
  page.radio("SurveyThree", "3");
  page.endGroup();
  page.finish();
}

void TConfigurationDialog::buildSystem() {
  PageBuilder page(tNoteConfig, "System");
  page.label("Look and Feel:")->hide();
  // Hidden, but `kIndexes` still loads and stores it.
  page.combo("Trazel", {"Default", "Dovadudovu", "Expert"})->hide();
  connect(page.button("Button3", "&Form Color"), &QPushButton::clicked, this,
          [this] { chooseFormColor(); });
  formColorPanel_ = page.add(new QLabel(QStringLiteral("Current Color")), "Panel5");
  // A label does not paint its background by itself; without this the palette colour set in
  // `showFormColor` would not be seen.
  formColorPanel_->setAutoFillBackground(true);
  page.finish();
}

void TConfigurationDialog::buildMisc() {
  PageBuilder page(tNoteConfig, "Misc.");
  page.box("AutoPostName", "Auto-Post Area Name", false);
  page.box("AutoPostSqft", "Auto-Post Area Square Footage", false);
  page.label("Area Suffix");
  areaSuffix_ = page.combo("SuffixCombo",
                           {none(), "sf", "ft²", "SF", "FT²", "s.f.", "S.F.", "sq. ft.", "Sq. Ft.",
                            "m", "m²", "sq. m", "Sq. M"},
                           true);
  areaSuffix_->lineEdit()->setMaxLength(255);
  page.box("SaveAllPages", "Save All Pages");
  page.finish();
}

// Fills the controls from the settings, first through the tables and then the special cases one by
// one. Nothing is written here; changes stay in the controls and in `soundFile_` and `formColor_`
// until `store`.
void TConfigurationDialog::FormCreate() {
  const TVornwinRegistry& values = settings();
  for (const BoxSetting& box : kBoxes)
    findChild<QCheckBox*>(box.control)->setChecked(values.Boolean(box.key) != box.inverted);
  for (const RadioSetting& radio : radioSettings()) {
    const int value = values.Number(radio.key);
    const Choice* checked = nullptr;
    for (const Choice& choice : radio.choices)
      if (choice.value == value || (!checked && radio.fallback && choice.value == *radio.fallback))
        checked = &choice;
    if (checked) findChild<QRadioButton*>(checked->control)->setChecked(true);
  }
  for (const IndexSetting& index : kIndexes) {
    auto* combo = findChild<QComboBox*>(index.control);
    const int value = values.Integer(index.key);
    // An index of -1 shows nothing, and `store` skips it, so an unknown value survives OK.
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
  }

  // Only the height is read, though `store` writes the same step to height and width.
  const double step = values.Real(setting::cad::StepHeight);
  int stepButton = kCustomStep;
  // A step of zero is shown as the first button, so OK turns it into 0.01.
  if (std::abs(step) < kStepTolerance) stepButton = 0;
  // The tolerance absorbs rounding in the stored number: 0.2500001 selects "0.25" with id 2, while
  // 0.3 matches none and stays custom.
  for (int i = 0; i < kCustomStep && stepButton == kCustomStep; ++i)
    if (std::abs(step - kStepValues[i]) < kStepTolerance) stepButton = i;
  if (stepButton == kCustomStep) stepField_->setValue(step);
  steps_->button(stepButton)->setChecked(true);

  suffix_->setEditText(shownSuffix(
      values.Text(metric_ ? setting::cad::ConvertDimensionText : setting::cad::DimensionSuffix)));
  const std::int32_t stripIfOver = values.Integer(setting::cad::StripIfOver);
  // Set before the button is checked, since the handlers look at this text. With 250, "Only If >"
  // finds a text other than "0" and leaves it.
  stripIfOver_->setEditText(QString::number(stripIfOver));
  findChild<QRadioButton*>(stripIfOver == 0 ? "StripAlways" : "StripSometimes")->setChecked(true);
  // Called directly because the settings may have checked no side button at all, in which case no
  // signal would have chosen a picture.
  sideClicked();
  FormShow();

  // Must come before the threshold text is set: it rebuilds the list and writes its own text with
  // the unit, which would replace the stored value.
  summaryChanged();
  threshold_->setEditText(thresholdText(values.Real(setting::cad::Threshhold)));
  const int chords = values.Integer(setting::survey::SurveyConicChords);
  // A number not in the list gives index -1, and `store` then leaves the setting unchanged.
  chords_->setCurrentIndex(chords_->findText(QString::number(chords)));
  findChild<QCheckBox*>("SurveyBreakdowns")
      ->setChecked((values.Integer(setting::printing::PrintOptionBits) & kBreakdownsBit) == 0);

  soundFile_ = values.Text(setting::sound::AtPobSound);
  formColor_ = COLORREF(values.Integer(setting::v2::FormColor));
  showFormColor();
  const std::string& areaSuffix = values.Text(setting::cad::AreaSqftSuffix);
  areaSuffix_->setEditText(areaSuffix.empty() ? none() : QString::fromStdString(areaSuffix));
}

// Loads the Grid page alone. A spacing that is not listed, such as 3, checks "Spacing5", so a
// later OK stores 5.
void TConfigurationDialog::FormShow() {
  const TVornwinRegistry& values = settings();
  const int spacing = values.Integer(setting::cad::GridSpacing);
  const bool listed = std::find(std::begin(kGridSpacings), std::end(kGridSpacings), spacing) !=
                      std::end(kGridSpacings);
  const std::string spacingButton = "Spacing" + std::to_string(listed ? spacing : kFallbackSpacing);
  findChild<QRadioButton*>(QString::fromStdString(spacingButton))->setChecked(true);
  const int style = values.Integer(setting::cad::GridStyle);
  if (style == 0) findChild<QRadioButton*>("LineButton")->setChecked(true);
  if (style == 2) findChild<QRadioButton*>("DotsButton")->setChecked(true);
  // Comes last so that "Off" wins over the style button just checked. `store` then finds neither
  // style button checked and leaves `GridStyle`, so the style is still there when the grid is
  // turned on again.
  if (!values.Boolean(setting::cad::GridOn))
    findChild<QRadioButton*>("NoneButton")->setChecked(true);
  findChild<QRadioButton*>(spacing == 8 ? "EngineeringGrid" : "ArchitecturalGrid")->hide();
  gridColor_->setCurrentIndex(ColorCodeToListIndex(values.Integer(setting::cad::GridColor)));
}

// Writes all pages at once. The caller must have checked that `stripIfOver_` holds a whole number,
// because its value is taken here without a test; `OKBtnClick` does this.
void TConfigurationDialog::store() {
  TVornwinRegistry& values = settings();
  for (const BoxSetting& box : kBoxes)
    values.SetBoolean(box.key, findChild<QCheckBox*>(box.control)->isChecked() != box.inverted);
  for (const RadioSetting& radio : radioSettings()) {
    std::optional<int> value = radio.unchecked;
    for (const Choice& choice : radio.choices)
      if (findChild<QRadioButton*>(choice.control)->isChecked()) value = choice.value;
    // No button is checked and the table names no replacement, so the stored value stays.
    if (!value) continue;
    values.SetNumber(radio.key, *value);
  }
  for (const IndexSetting& index : kIndexes) {
    const int chosen = findChild<QComboBox*>(index.control)->currentIndex();
    if (chosen >= 0) values.SetInteger(index.key, chosen);
  }

  const int stepButton = steps_->checkedId();
  // `checkedId` is a valid index here: `FormCreate` checks one button, and an exclusive button
  // group does not let the user clear it.
  const double step = stepButton == kCustomStep ? stepField_->value() : kStepValues[stepButton];
  values.SetReal(setting::cad::StepHeight, step);
  values.SetReal(setting::cad::StepWidth, step);

  values.SetText(metric_ ? setting::cad::ConvertDimensionText : setting::cad::DimensionSuffix,
                 storedSuffix(suffix_->currentText()));
  values.SetInteger(setting::cad::StripIfOver, *wholeNumber(stripIfOver_->currentText()));

  for (int spacing : kGridSpacings) {
    const std::string name = "Spacing" + std::to_string(spacing);
    if (!findChild<QRadioButton*>(QString::fromStdString(name))->isChecked()) continue;
    values.SetInteger(setting::cad::GridSpacing, spacing);
    // The snap distances follow the grid spacing and have no controls of their own here.
    values.SetReal(setting::cad::SnapWidth, spacing);
    values.SetReal(setting::cad::SnapHeight, spacing);
  }
  if (findChild<QRadioButton*>("LineButton")->isChecked())
    values.SetInteger(setting::cad::GridStyle, 0);
  if (findChild<QRadioButton*>("DotsButton")->isChecked())
    values.SetInteger(setting::cad::GridStyle, 2);
  values.SetBoolean(setting::cad::GridOn, !findChild<QRadioButton*>("NoneButton")->isChecked());
  values.SetInteger(setting::cad::GridColor, ListIndexToColorCode(gridColor_->currentIndex()));

  values.SetReal(setting::cad::Threshhold, thresholdOf(threshold_->currentText()));
  if (chords_->currentIndex() >= 0)
    values.SetInteger(setting::survey::SurveyConicChords, chords_->currentText().toInt());
  // Reads the current bits and changes one, so the other print options are kept: 0x2001 with the
  // box checked becomes 0x0001, and unchecking it gives 0x2001 again.
  std::int32_t options = values.Integer(setting::printing::PrintOptionBits);
  if (findChild<QCheckBox*>("SurveyBreakdowns")->isChecked())
    options &= ~std::int32_t(kBreakdownsBit);
  else
    options |= std::int32_t(kBreakdownsBit);
  values.SetInteger(setting::printing::PrintOptionBits, options);

  values.SetText(setting::sound::AtPobSound, soundFile_);
  values.SetInteger(setting::v2::FormColor, std::int32_t(formColor_));
  const QString areaSuffix = areaSuffix_->currentText();
  values.SetText(setting::cad::AreaSqftSuffix,
                 areaSuffix == none() ? "" : areaSuffix.toStdString());
}

void TConfigurationDialog::ShowPage(int index) { tNoteConfig->setCurrentIndex(index); }

// Steps to the next visible tab and wraps at the end: with tab 7 hidden, page 6 goes to 8 and 8
// goes to 0. The loop needs at least one visible tab to end.
void TConfigurationDialog::ShowNextPage() {
  int page = tNoteConfig->currentIndex();
  do page = (page + 1) % tNoteConfig->count();
  while (!tNoteConfig->isTabVisible(page));
  tNoteConfig->setCurrentIndex(page);
}

void TConfigurationDialog::OKBtnClick() {
  // Checked before anything is written, so that a bad number leaves every setting.
  const QString stripIfOver = stripIfOver_->currentText();
  if (!wholeNumber(stripIfOver)) {
    const std::string message = "'" + stripIfOver.toStdString() + "' is not a valid integer value.";
    // The typed text is UTF-8 inside the message, but `MessageBoxA` takes the ANSI code page,
    // hence the conversion.
    MessageBoxA(nullptr, win::utf8ToCp1252(message).c_str(), "Error", MB_OK | MB_ICONERROR);
    return;
  }
  store();
  accept();
}

// The defaults take effect as soon as the question is answered with Yes. Closing through `reject`
// avoids `store`, which would write the old values still in the controls over them.
void TConfigurationDialog::Button2Click() {
  if (MessageBoxA(nullptr, "Reset entire configuration?", "Reset", MB_YESNO) != IDYES) return;
  settings().SetDefaults();
  reject();
}

// Enables the custom field for its own button only. It keeps its number while disabled, so going
// back to "Custom" shows it again.
void TConfigurationDialog::stepClicked(int button) {
  stepField_->setEnabled(button == kCustomStep);
  if (button == kCustomStep) stepField_->setFocus();
}

void TConfigurationDialog::sideClicked() {
  const bool inside = findChild<QRadioButton*>("Inside")->isChecked();
  const bool clockwise = findChild<QRadioButton*>("Clockwise")->isChecked();
  for (QLabel* picture : sidePictures_) picture->hide();
  // Inside and clockwise is 0, outside and clockwise 1, inside and counter-clockwise 2, outside
  // and counter-clockwise 3. A button that is not checked counts as outside or counter-clockwise,
  // so one picture is shown in each case.
  sidePictures_[(inside ? 0 : 1) + (clockwise ? 0 : 2)]->show();
}

// Rebuilds the threshold list and puts the new unit behind the number. Changing to acres turns "5
// ft²" into "5 ac"; an empty text becomes "1 ac".
void TConfigurationDialog::summaryChanged() {
  const int unit = summary_->currentIndex();
  const QString abbreviation = unit >= 0 ? QString::fromUtf8(kSummaryUnits[unit]) : QString();
  // Taken before the list is cleared, since clearing also empties the edit field. Two characters
  // hold the listed numbers without their unit.
  const QString kept = threshold_->currentText().left(2).trimmed();
  threshold_->clear();
  threshold_->addItems(
      {"<always>", "<never>", QString(QChar(0xBC)), QString(QChar(0xBD)), QString(QChar(0xBE))});
  for (int count = 1; count <= 10; ++count) threshold_->addItem(QString::number(count));
  // Has to be last: adding to an empty combo box selects its first item and would leave "<always>"
  // in the field.
  threshold_->setEditText((kept.isEmpty() ? QStringLiteral("1") : kept) + ' ' + abbreviation);
}

// Changes only the dialog's copy of the file name. When no file is chosen the previous one stays,
// and Cancel in the configuration dialog discards a new one.
void TConfigurationDialog::chooseSound() {
  const std::optional<std::string> chosen =
      RunWaveFileDialog(this, settings().Text(setting::directories::ProgramDirectory), soundFile_);
  if (chosen) soundFile_ = *chosen;
}

void TConfigurationDialog::chooseFormColor() {
  if (const std::optional<COLORREF> chosen = RunColorDialog(this, formColor_)) {
    formColor_ = *chosen;
    showFormColor();
  }
}

void TConfigurationDialog::showFormColor() {
  QPalette palette = formColorPanel_->palette();
  // `COLORREF` and `QColor` pack their channels differently, so the colour is passed on channel by
  // channel.
  palette.setColor(QPalette::Window,
                   QColor(GetRValue(formColor_), GetGValue(formColor_), GetBValue(formColor_)));
  formColorPanel_->setPalette(palette);
}

// Returns true only when the settings were stored with OK. A confirmed reset closes through
// `reject` and gives false, like Cancel, although the settings have changed.
bool RunConfigurationDialog(QWidget* parent, int pageIndex) {
  TConfigurationDialog dialog(parent);
  dialog.SetTarget(ActiveSketchWindow());
  dialog.ShowPage(pageIndex);
  return RunModal(dialog) == QDialog::Accepted;
}

}  // namespace vorn
