// "Configuration": every control against its setting, the special mappings, the
// checks before OK, "Reset All", the page keys and the sound and colour dialogs.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/settings_table.h"
#include "app/model/sketch_window.h"
#include "app/sketch/sketch_form.h"
#include "app/ui/configuration_dialog.h"
#include "app/ui/delete_dialog.h"
#include "app/ui/directory_dialog.h"
#include "app/ui/edit_combo_box_dialog.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/help.h"
#include "app/ui/my_controls.h"
#include "app/ui/modal_runner.h"
#include "app/ui/tests/ui_fixture.h"
#include "app/ui/tests/url_recorder.h"
#include "platform/settings/tests/settings_folder.h"
#include "platform/win/message_box.h"
#include "platform/win/wave_audio.h"

namespace vorn::configuration_dialog_test {
namespace {

// Drives the configuration dialog through its named child controls and checks what it shows for
// given settings and what it writes back. A typical test seeds the registry, builds a dialog,
// which reads the settings as it is built, works some controls, presses OK or Cancel and reads the
// registry again. The fixture owns that registry and publishes it through Program(), which is how
// a dialog built without arguments comes to share it with the test. File choices, message boxes
// and sound go through process-wide hooks that tests replace with lambdas and the fixture empties
// afterwards. A second, smaller fixture covers the case of an active metric sketch window.
class ConfigurationDialogTest : public SettingsFolder {
 protected:
  // The base set-up runs first and the base tear-down last, so the registry lives entirely inside
  // the span in which the settings folder is ready.
  void SetUp() override {
    SettingsFolder::SetUp();
    registry = std::make_unique<TVornwinRegistry>();
    Program().VornwinRegistry = registry.get();
  }
  void TearDown() override {
    // Program() holds only a raw pointer, so it is cleared before the registry is destroyed and
    // never points at a dead object.
    Program().VornwinRegistry = nullptr;
    registry.reset();
    // The lambdas that tests install capture their locals by reference. Those locals are gone once
    // the test body returns, so the hooks are emptied before a later test can call into them.
    SetFileDialogRunner({});
    win::setMessagePresenter({});
    win::setWaveOutput({});
    // Recorded boxes would otherwise carry over, and some tests expect exactly one.
    win::clearRecordedMessageBoxes();
    SettingsFolder::TearDown();
  }
  // Every setting as text, to see that nothing changed.
  std::map<std::string, TVornwinRegistry::Value> snapshot() const {
    std::map<std::string, TVornwinRegistry::Value> values;
    for (const SettingDefinition& d : SettingDefinitions()) {
      // Settings of this group are left out, so two equal snapshots say nothing about them.
      if (d.group == "Restricted") continue;
      // The group is part of the key, so that equal names in two groups do not overwrite each
      // other.
      values[std::string(d.group) + "\\" + std::string(d.name)] = registry->ValueOf(d);
    }
    return values;
  }
  // Clicks the real button instead of calling accept(), so the dialog's own checks run too. The
  // click is handled before this returns, so the result and the registry can be read straight
  // after it.
  static void ok(TConfigurationDialog& dialog) {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  }
  // Finds a child by object name and type; a control of another type counts as not found. Asking
  // for a base class such as QWidget or QAbstractButton lets one loop handle mixed controls. A
  // miss only records a failure and returns null, so a caller that uses the pointer unchecked
  // would then crash.
  template <class Control>
  static Control* control(TConfigurationDialog& dialog, const char* name) {
    auto* found = dialog.findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // The owner of the registry; Program() merely borrows it between SetUp and TearDown.
  std::unique_ptr<TVornwinRegistry> registry;
};

// A check box or radio button shows 1 when checked and is clicked before OK; a combo
// box shows its item index and is left alone.
struct Row {
  const char* control;
  NumberSetting key;
  // May lie outside the values the dialog offers, to pin down what it falls back to.
  int stored;
  // For a combo box, -1 means that no item matches the stored number.
  int shown;
  // The value after the click and OK. A click flips a check box but can only select a radio
  // button, so clicking a radio button that is already checked keeps its choice.
  int afterOk;
  // Qt ignores click() on a disabled button, so the row then shows what OK writes for the
  // untouched state: "cbSeeThru" with 0 stored opens checked and 0 is written again.
  bool enabled = true;
};

TEST_F(ConfigurationDialogTest, EveryControlShowsItsSettingAndOkStoresItBack) {
  // Several rows pin mappings that are not one to one. HandleType 7 opens as "GeoBoth" and OK
  // turns it into 2; SurveyUnitOfPrecision 9 opens as "Places0" and becomes 0. "SelectThru" and
  // "DragEnabled" are inverted: a stored 0 opens checked, and the click stores 1. A combo box
  // without a matching item keeps the old number, so POBTolerance 12 shows index -1 and is still
  // 12 after OK.
  const Row rows[] = {
      {"AlignmentXY", setting::cad::HorizontalGeometrics, 1, 1, 0},
      {"AlignmentDiagonal", setting::cad::DiagonalGeometrics, 0, 0, 1},
      {"Midpoint", setting::cad::MidpointGeometrics, 1, 1, 0},
      {"Perpendicular", setting::cad::PerpendicularGeometrics, 0, 0, 1},
      {"Center", setting::cad::CenterGeometrics, 1, 1, 0},
      {"BeepAtPob", setting::cad::BeepWhenAtPob, 0, 0, 1},
      {"BeepOnItemEdit", setting::cad::BeepWhenEditingEntity, 1, 1, 0},
      {"GeoHandles", setting::cad::HandleType, 0, 1, 0},
      {"GeoLines", setting::cad::HandleType, 2, 0, 1},
      {"GeoBoth", setting::cad::HandleType, 7, 1, 2},
      {"Places3", setting::survey::SurveyUnitOfPrecision, 3, 1, 3},
      {"Places0", setting::survey::SurveyUnitOfPrecision, 9, 1, 0},
      {"Places5", setting::survey::SurveyUnitOfPrecision, 5, 1, 5, false},
      {"Places4", setting::survey::SurveyUnitOfPrecision, 1, 0, 4},
      {"PlacementNone", setting::cad::DimensionPlacement, 2, 1, 2},
      {"PlacementAutomatic", setting::cad::DimensionPlacement, 1, 0, 0},
      {"cbSeeThru", setting::cad::DimOpaque, 0, 1, 0, false},
      {"cbSeeThru", setting::cad::DimOpaque, 1, 0, 1, false},
      {"cbFollowCursor", setting::cad::DimensionsFollowCursor, 0, 0, 1},
      {"cbInline", setting::cad::DimInline, 1, 1, 0},
      {"Inside", setting::cad::DimensionsInside, 0, 0, 1},
      {"Outside", setting::cad::DimensionsInside, 1, 0, 0},
      {"CCW", setting::cad::Clockwise, 1, 0, 0},
      {"Clockwise", setting::cad::Clockwise, 0, 0, 1},
      {"AllHorz", setting::cad::AutoRotate, 1, 0, 0},
      {"AutoRotate", setting::cad::AutoRotate, 0, 0, 1},
      {"MixedHorzVert", setting::cad::AutoRotate, 1, 0, 1, false},
      {"StripDimensions", setting::cad::DimensionStripping, 1, 1, 0},
      {"AutoClosed", setting::cad::DrawPolylinesClosed, 0, 0, 1},
      {"CursorWithCrosshair", setting::cad::ShowMouseCursorWithCrosshairs, 1, 1, 0},
      {"AutoScale", setting::survey::SurveyAutoRescaleSketch, 0, 0, 1},
      {"AutoCenter", setting::survey::SurveyAutoCenterSketch, 1, 1, 0},
      {"PromptForRescale", setting::survey::SurveyPromptForRescale, 0, 0, 1},
      {"MoveState", setting::cad::MoveState, 1, 1, 0},
      {"DefineAreaOnStartup", setting::cad::ShowDefineAreaDialogOnStartup, 0, 0, 1},
      {"OrthoRelative", setting::cad::OrthoRelativeToLastLine, 1, 1, 0},
      {"AutoSaveCombobox", setting::cad::SaveStatus, 0, 0, 0},
      {"AutoSaveCombobox", setting::cad::SaveStatus, 2, -1, 2},
      {"POBTolerance", setting::cad::POBTolerance, 4, 4, 4},
      {"POBTolerance", setting::cad::POBTolerance, 12, -1, 12},
      {"CtrlEnhanced", setting::cad::ControlForcedEnhancedPop, 0, 0, 1},
      {"SelectThru", setting::cad::SelectTopItemOnly, 1, 0, 0},
      {"SelectThru", setting::cad::SelectTopItemOnly, 0, 1, 1},
      {"DragEnabled", setting::cad::DragOn, 0, 1, 1},
      {"DragEnabled", setting::cad::DragOn, 1, 0, 0},
      {"InvertArea", setting::cad::InvertAreaOnSelection, 1, 1, 0},
      {"Spacing10", setting::cad::GridSpacing, 10, 1, 10},
      {"Spacing2", setting::cad::GridSpacing, 1, 0, 2},
      {"GridColor", setting::cad::GridColor, 1, 9, 1},
      {"GridColor", setting::cad::GridColor, 9004, 4, 9004},
      {"MeasurementComboBox", setting::cad::UnitOfMeasure, 5, 5, 5},
      {"MeasurementComboBox", setting::cad::UnitOfMeasure, 9, -1, 9},
      {"SummaryComboBox", setting::cad::Summary, 3, 3, 3},
      {"SummaryComboBox", setting::cad::Summary, -1, -1, -1},
      {"Azimuth", setting::survey::SurveyBearingType, 2, 1, 2},
      {"Radians", setting::survey::SurveyBearingType, 1, 0, 3},
      {"ConicChords", setting::survey::SurveyConicChords, 128, 2, 128},
      {"ConicChords", setting::survey::SurveyConicChords, 100, -1, 100},
      {"SurveyAutoScale", setting::cad::AutoRescaleSketch, 0, 0, 1},
      {"SurveyAutoCenter", setting::cad::AutoCenterSketch, 1, 1, 0},
      {"SurveyPromptForRescale", setting::cad::PromptForRescale, 0, 0, 0, false},
      {"Enumerated", setting::printing::Enumerated, 1, 1, 0},
      {"SurveyTwo", setting::cad::SurveyDecimalPrecision, 8, 1, 2},
      {"SurveyZero", setting::cad::SurveyDecimalPrecision, 1, 0, 0},
      {"Trazel", setting::v2::TrazelMode, 2, 2, 2},
      {"Trazel", setting::v2::TrazelMode, 3, -1, 3},
      {"AutoPostName", setting::cad::AutoPostAreaName, 0, 0, 0, false},
      {"AutoPostSqft", setting::cad::AutoPostAreaSqft, 1, 1, 1, false},
      {"SaveAllPages", setting::directories::SaveAllPages, 0, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.control) + " " + std::to_string(row.stored));
    // Undoes what OK wrote for the previous row, which keeps the rows independent. It has to come
    // before SetNumber, or it would wipe out the value under test.
    registry->SetDefaults();
    registry->SetNumber(row.key, row.stored);
    // A new dialog for each row, built after the setting is stored, because the controls are
    // filled from the registry at construction.
    TConfigurationDialog dialog;
    QWidget* widget = control<QWidget>(dialog, row.control);
    // The lines below use the pointer, so a missing control ends the whole test here and the
    // remaining rows are not run.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->isEnabled(), row.enabled);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      EXPECT_EQ(int(button->isChecked()), row.shown);
      button->click();
    } else {
      // The cast is unchecked: a row may name only a button or a combo box.
      EXPECT_EQ(static_cast<QComboBox*>(widget)->currentIndex(), row.shown);
    }
    ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(registry->Number(row.key), row.afterOk);
  }
}

// The dialog keeps the window it is opened for, the active sketch window.
TEST_F(ConfigurationDialogTest, TheActiveWindowIsTheDialogsTarget) {
  TSketchForm window(Program());
  SketchWindow* target = nullptr;
  // RunConfigurationDialog makes its own dialog, so the script is the one place where the test can
  // reach it. The script's return value serves as the dialog's result, and Rejected comes back as
  // false below.
  SetModalScript([&](QDialog& shown) {
    target = static_cast<TConfigurationDialog&>(shown).Target;
    return int(QDialog::Rejected);
  });
  // The window has to be active before the dialog is run, since that is when the target is taken.
  SetActiveSketchWindow(&window);
  EXPECT_FALSE(RunConfigurationDialog(nullptr, TConfigurationDialog::Grid));
  // Cleared before the local window is destroyed, so that no pointer to it stays behind.
  SetActiveSketchWindow(nullptr);
  EXPECT_EQ(target, &window);
}

// Looked up as plain widgets because the list mixes kinds of control. Both grid choices are
// disabled here, although the grid spacing still decides which of the two is shown, as
// GridSpacingAndStyle checks.
TEST_F(ConfigurationDialogTest, ControlsWithoutASettingAreDisabled) {
  TConfigurationDialog dialog;
  for (const char* name : {"Parallel", "Tangent", "ChordMidpoint", "Quadrants", "Endpoint",
                           "GeoProperties", "rgPlacementPos", "RiseRun", "Button1",
                           "RightClickRadioGroup", "ArchitecturalGrid", "EngineeringGrid"})
    EXPECT_FALSE(control<QWidget>(dialog, name)->isEnabled()) << name;
}

TEST_F(ConfigurationDialogTest, CaptionPagesAndPageKeys) {
  TConfigurationDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), "Configuration");
  const char* const pages[] = {"Alignment", "Precision", "Dimensions", "Drawing", "Mouse",
                               "Grid",      "Survey",    "System",     "Misc."};
  // The count includes the hidden "System" tab, so the page constants stay equal to the tab
  // indexes.
  ASSERT_EQ(dialog.tNoteConfig->count(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(dialog.tNoteConfig->tabText(i), pages[i]);
    EXPECT_EQ(dialog.tNoteConfig->isTabVisible(i), i != TConfigurationDialog::System) << i;
  }
  // Starts just before the hidden page, so the first Ctrl+Tab must jump over "System" to reach
  // "Misc.", and the second must wrap round from the last page to the first.
  dialog.ShowPage(TConfigurationDialog::Survey);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::keyClick(&dialog, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(dialog.tNoteConfig->currentIndex(), TConfigurationDialog::Misc);
  QTest::keyClick(&dialog, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(dialog.tNoteConfig->currentIndex(), TConfigurationDialog::Alignment);
}

TEST_F(ConfigurationDialogTest, StepOpensItsButtonAndOkCopiesItToTheWidth) {
  struct Case {
    double stored;
    const char* button;
    bool custom;
    double afterOk;
  };
  for (const Case& c : {Case{0.3, "StepCustom", true, 0.3}, Case{0, "Step001", false, 0.01},
                        Case{0.250001, "Step025", false, 0.25}, Case{2, "Step2", false, 2}}) {
    SCOPED_TRACE(c.stored);
    registry->SetReal(setting::cad::StepHeight, c.stored);
    // A width that differs from each case's height, so the check after OK proves that the height
    // was copied over it.
    registry->SetReal(setting::cad::StepWidth, 7);
    TConfigurationDialog dialog;
    EXPECT_TRUE(control<QRadioButton>(dialog, c.button)->isChecked());
    auto* field = control<QDoubleSpinBox>(dialog, "StepField");
    EXPECT_EQ(field->isEnabled(), c.custom);
    EXPECT_DOUBLE_EQ(field->minimum(), 0.01);
    EXPECT_DOUBLE_EQ(field->maximum(), 50.0);
    if (c.custom) {
      EXPECT_DOUBLE_EQ(field->value(), c.stored);
    }
    ok(dialog);
    EXPECT_DOUBLE_EQ(registry->Real(setting::cad::StepHeight), c.afterOk);
    EXPECT_DOUBLE_EQ(registry->Real(setting::cad::StepWidth), c.afterOk);
  }
  // Opens on the last case's step of 2, so the custom field starts disabled and the two clicks
  // switch it on and off without OK.
  TConfigurationDialog dialog;
  control<QRadioButton>(dialog, "StepCustom")->click();
  EXPECT_TRUE(control<QDoubleSpinBox>(dialog, "StepField")->isEnabled());
  control<QRadioButton>(dialog, "Step1")->click();
  EXPECT_FALSE(control<QDoubleSpinBox>(dialog, "StepField")->isEnabled());
}

TEST_F(ConfigurationDialogTest, GridSpacingAndStyle) {
  // No button stands for 3: the dialog opens on "Spacing5", and OK then stores 5 as the spacing
  // and as both snap distances, even though no spacing button was clicked.
  registry->SetInteger(setting::cad::GridSpacing, 3);
  registry->SetInteger(setting::cad::GridStyle, 2);
  registry->SetBoolean(setting::cad::GridOn, true);
  TConfigurationDialog dialog;
  EXPECT_TRUE(control<QRadioButton>(dialog, "Spacing5")->isChecked());
  EXPECT_TRUE(control<QRadioButton>(dialog, "DotsButton")->isChecked());
  // isHidden() reads the explicit hide flag. isVisible() would be false for both buttons, as this
  // dialog is never shown on screen.
  EXPECT_FALSE(control<QRadioButton>(dialog, "EngineeringGrid")->isHidden());
  EXPECT_TRUE(control<QRadioButton>(dialog, "ArchitecturalGrid")->isHidden());
  control<QRadioButton>(dialog, "LineButton")->click();
  ok(dialog);
  EXPECT_EQ(registry->Integer(setting::cad::GridSpacing), 5);
  EXPECT_DOUBLE_EQ(registry->Real(setting::cad::SnapWidth), 5);
  EXPECT_DOUBLE_EQ(registry->Real(setting::cad::SnapHeight), 5);
  EXPECT_EQ(registry->Integer(setting::cad::GridStyle), 0);
  EXPECT_TRUE(registry->Boolean(setting::cad::GridOn));

  // With a spacing of 8 the other of the two grid choices is shown.
  registry->SetInteger(setting::cad::GridSpacing, 8);
  TConfigurationDialog off;
  EXPECT_FALSE(control<QRadioButton>(off, "ArchitecturalGrid")->isHidden());
  // Choosing no grid clears GridOn; the style keeps the 0 that the line button stored before.
  control<QRadioButton>(off, "NoneButton")->click();
  ok(off);
  EXPECT_FALSE(registry->Boolean(setting::cad::GridOn));
  EXPECT_EQ(registry->Integer(setting::cad::GridStyle), 0);
}

TEST_F(ConfigurationDialogTest, AutoRescaleDisablesItsPrompt) {
  registry->SetBoolean(setting::cad::AutoRescaleSketch, true);
  registry->SetBoolean(setting::survey::SurveyAutoRescaleSketch, false);
  TConfigurationDialog dialog;
  // Control names and setting groups run crosswise here: "SurveyPromptForRescale" depends on the
  // cad setting and its box "SurveyAutoScale", while "PromptForRescale" depends on the survey
  // setting and its box "AutoScale". The prompt is enabled only while its automatic rescale is
  // off.
  EXPECT_FALSE(control<QCheckBox>(dialog, "SurveyPromptForRescale")->isEnabled());
  EXPECT_TRUE(control<QCheckBox>(dialog, "PromptForRescale")->isEnabled());
  // The prompt follows the box at once, without OK.
  control<QCheckBox>(dialog, "AutoScale")->click();
  EXPECT_FALSE(control<QCheckBox>(dialog, "PromptForRescale")->isEnabled());
  control<QCheckBox>(dialog, "SurveyAutoScale")->click();
  EXPECT_TRUE(control<QCheckBox>(dialog, "SurveyPromptForRescale")->isEnabled());
}

// A limit of 0 is the same as "StripAlways". That button writes 0 into the field, and
// "StripSometimes" replaces it with 10.
TEST_F(ConfigurationDialogTest, TrailingZeroButtonsSetTheLimit) {
  registry->SetInteger(setting::cad::StripIfOver, 0);
  TConfigurationDialog dialog;
  auto* limit = control<QComboBox>(dialog, "StripIfOver");
  EXPECT_TRUE(control<QRadioButton>(dialog, "StripAlways")->isChecked());
  EXPECT_EQ(limit->currentText(), "0");
  control<QRadioButton>(dialog, "StripSometimes")->click();
  EXPECT_EQ(limit->currentText(), "10");
  // This 500 is lost on purpose: the next two clicks set the field to 0 and then to 10, which is
  // why it is typed again before OK.
  limit->setEditText("500");
  control<QRadioButton>(dialog, "StripAlways")->click();
  EXPECT_EQ(limit->currentText(), "0");
  control<QRadioButton>(dialog, "StripSometimes")->click();
  limit->setEditText("500");
  ok(dialog);
  EXPECT_EQ(registry->Integer(setting::cad::StripIfOver), 500);
}

TEST_F(ConfigurationDialogTest, AnUnreadableLimitWritesNothingAndKeepsTheDialog) {
  const auto before = snapshot();
  TConfigurationDialog dialog;
  // A valid change made beside the bad one. It would show up in the snapshot if settings were
  // written before the limit had been read.
  control<QCheckBox>(dialog, "AlignmentDiagonal")->click();
  control<QComboBox>(dialog, "StripIfOver")->setEditText("12x");
  ok(dialog);
  // Still the starting value, since OK did not get as far as accepting the dialog.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(snapshot(), before);
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "'12x' is not a valid integer value.");
}

TEST_F(ConfigurationDialogTest, AnUnreadableLimitIsEchoedAsTyped) {
  TConfigurationDialog dialog;
  control<QRadioButton>(dialog, "StripSometimes")->click();
  auto* limit = control<QComboBox>(dialog, "StripIfOver");
  // "StripSometimes" has just put 10 into the field, and the typed letters would be added to it.
  limit->clearEditText();
  // Typed key by key: the test keyboard knows no key for a letter beyond ASCII.
  for (const QChar typed : QStringLiteral("f\u00fcnf"))
    QTest::sendKeyEvent(QTest::Click, limit->lineEdit(), Qt::Key_unknown, QString(typed),
                        Qt::NoModifier);
  ok(dialog);
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "'f\u00fcnf' is not a valid integer value.");
}

TEST_F(ConfigurationDialogTest, DimensionSuffixInFeet) {
  struct Case {
    const char* stored;
    const char* shown;
    const char* typed;
    const char* afterOk;
  };
  for (const Case& c :
       {Case{" ft", "ft", "ft", " ft"}, Case{"'", "'", "'", "'"}, Case{"", "<none>", "<none>", ""},
        Case{"'", "'", "\"", "\""}, Case{"'", "'", "FT.", " FT."}}) {
    SCOPED_TRACE(c.typed);
    registry->SetText(setting::cad::DimensionSuffix, c.stored);
    TConfigurationDialog dialog;
    auto* suffix = control<QComboBox>(dialog, "TickMarkComboBox");
    // The full list, offered when no metric sketch is active; the metric test at the end finds
    // three items.
    EXPECT_EQ(suffix->count(), 9);
    EXPECT_EQ(suffix->currentText(), c.shown);
    suffix->setEditText(c.typed);
    ok(dialog);
    EXPECT_EQ(registry->Text(setting::cad::DimensionSuffix), c.afterOk);
  }
}

TEST_F(ConfigurationDialogTest, ThresholdFollowsTheSummaryUnitAndIsReadOnOk) {
  registry->SetReal(setting::cad::Threshhold, 10);
  TConfigurationDialog dialog;
  auto* threshold = control<QComboBox>(dialog, "Threshhold");
  EXPECT_EQ(threshold->currentText(), "10.00");
  // Changing the summary unit rewrites the displayed threshold at once, from "10.00" to "10 ac".
  // The number stays 10, as the check after OK confirms.
  control<QComboBox>(dialog, "SummaryComboBox")->setCurrentIndex(1);
  EXPECT_EQ(threshold->currentText(), "10 ac");
  EXPECT_EQ(threshold->count(), 15);
  ok(dialog);
  EXPECT_DOUBLE_EQ(registry->Real(setting::cad::Threshhold), 10);

  struct Case {
    const char* typed;
    double stored;
  };
  // The cases share one registry, so each dialog opens on the value the case before it stored.
  // "<always>" is stored as 0 and "<never>" as 1.7e200, a limit no real area reaches. Fraction
  // characters are read as numbers and a unit after them is ignored, so "¾ ac" gives 0.75. Text
  // without a number, or none at all, gives 0, the same as "<always>".
  for (const Case& c :
       {Case{"100", 10}, Case{"<always>", 0}, Case{"<never>", 1.7e200}, Case{"\u00BD", 0.5},
        Case{"\u00BE ac", 0.75}, Case{"abc", 0}, Case{"2.5", 2.5}, Case{"", 0}}) {
    SCOPED_TRACE(c.typed);
    TConfigurationDialog typed;
    // The fraction characters are not ASCII, so the bytes are explicitly decoded as UTF-8.
    control<QComboBox>(typed, "Threshhold")->setEditText(QString::fromUtf8(c.typed));
    ok(typed);
    EXPECT_DOUBLE_EQ(registry->Real(setting::cad::Threshhold), c.stored);
  }
  registry->SetReal(setting::cad::Threshhold, 0);
  TConfigurationDialog always;
  EXPECT_EQ(control<QComboBox>(always, "Threshhold")->currentText(), "<always>");
}

TEST_F(ConfigurationDialogTest, SurveyBreakdownsBitFollowsTheBoxOnOkOnly) {
  // The box is the inverse of bit 0x2000. That bit is clear in 56 (0x38), so the box opens
  // checked; unchecking it and pressing OK sets the bit and gives 8248, with the other bits kept.
  registry->SetInteger(setting::printing::PrintOptionBits, 56);
  {
    TConfigurationDialog dialog;
    auto* box = control<QCheckBox>(dialog, "SurveyBreakdowns");
    EXPECT_TRUE(box->isChecked());
    box->click();
    // Leaves the dialog without OK, after the box was changed, to show that the click alone does
    // not touch the bits.
    dialog.reject();
  }
  EXPECT_EQ(registry->Integer(setting::printing::PrintOptionBits), 56);
  TConfigurationDialog dialog;
  control<QCheckBox>(dialog, "SurveyBreakdowns")->click();
  ok(dialog);
  EXPECT_EQ(registry->Integer(setting::printing::PrintOptionBits), 56 | 0x2000);
  TConfigurationDialog again;
  EXPECT_FALSE(control<QCheckBox>(again, "SurveyBreakdowns")->isChecked());
}

// Changes a check box, radio buttons and an editable combo box before Cancel, so that a control
// which wrote its setting directly would show up in the snapshot.
TEST_F(ConfigurationDialogTest, CancelWritesNothing) {
  const auto before = snapshot();
  TConfigurationDialog dialog;
  for (const char* name : {"AlignmentXY", "SelectThru", "Spacing10", "StepCustom", "Bearing"})
    control<QAbstractButton>(dialog, name)->click();
  control<QComboBox>(dialog, "SuffixCombo")->setEditText("sq. m");
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ConfigurationDialogTest, ResetAllAsksAndLeavesTheDefaults) {
  std::vector<std::pair<std::string, std::string>> asked;
  // Captured by reference, so the one presenter answers No to the first click and Yes to the
  // second.
  int answer = IDNO;
  win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
    asked.push_back({request.text, request.caption});
    // The mask keeps only the button set, so an icon or default-button flag in the style does not
    // matter.
    EXPECT_EQ(request.style & MB_TYPEMASK, MB_YESNO);
    return answer;
  });
  registry->SetDefaults();
  const auto defaults = snapshot();
  registry->SetBoolean(setting::cad::DimInline, true);
  registry->SetInteger(setting::cad::GridSpacing, 10);
  TConfigurationDialog dialog;
  // A pending change that must not survive the reset. After Yes the dialog closes as rejected, so
  // its controls are not written over the restored defaults.
  control<QCheckBox>(dialog, "AlignmentDiagonal")->click();
  control<QPushButton>(dialog, "Button2")->click();
  // After No the dialog has no result yet and the registry keeps its values.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_TRUE(registry->Boolean(setting::cad::DimInline));
  answer = IDYES;
  control<QPushButton>(dialog, "Button2")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(snapshot(), defaults);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1],
            std::make_pair(std::string("Reset entire configuration?"), std::string("Reset")));
}

TEST_F(ConfigurationDialogTest, SoundFileIsStoredAsTheFileDialogHoldsItAndPlayed) {
  registry->SetText(setting::directories::ProgramDirectory, "/opt/vorn/");
  registry->SetText(setting::sound::AtPobSound, "/opt/vorn/DINK.WAV");
  const std::string chosen = (root / "ding.wav").string();
  std::vector<std::string> starts;
  // Empty stands for a cancelled file dialog. The runner reads this variable by reference, so
  // resetting it below makes the second click a cancelled one.
  std::optional<std::string> answer = chosen;
  FileDialogRunner runner;
  runner.Wave = [&](QWidget*, const std::string& folder, const std::string& current) {
    starts.push_back(folder + "|" + current);
    return answer;
  };
  SetFileDialogRunner(runner);
  TConfigurationDialog dialog;
  auto* properties = control<QPushButton>(dialog, "BeepProperties");
  properties->click();
  answer.reset();
  properties->click();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0], "/opt/vorn/|/opt/vorn/DINK.WAV");
  // The second file dialog starts from the file chosen in the first, although OK has not been
  // pressed: the dialog itself holds the choice, and cancelling leaves it in place, as the text
  // stored at the end shows.
  EXPECT_EQ(starts[1], "/opt/vorn/|" + chosen);

  // One 8-bit mono sample, so that the play button has a sound to play.
  const unsigned char wave[] = {'R',  'I',  'F', 'F', 38,   0,    0, 0, 'W',  'A', 'V', 'E',
                                'f',  'm',  't', ' ', 16,   0,    0, 0, 1,    0,   1,   0,
                                0x40, 0x1F, 0,   0,   0x40, 0x1F, 0, 0, 1,    0,   8,   0,
                                'd',  'a',  't', 'a', 1,    0,    0, 0, 0x80, 0};
  // Choosing the file did not need it to exist, but playing does, so it is written before the play
  // button is clicked.
  std::ofstream(chosen, std::ios::binary).write(reinterpret_cast<const char*>(wave), sizeof wave);
  int played = 0;
  win::setWaveOutput([&](const win::WaveSound& sound) {
    // Adds up samples instead of calls, so a total of 1 shows both that this one-sample file was
    // the sound used and that it was played once.
    played += int(sound.samples.size());
    return true;
  });
  control<QPushButton>(dialog, "SpeedButton1")->click();
  EXPECT_EQ(played, 1);
  ok(dialog);
  EXPECT_EQ(registry->Text(setting::sound::AtPobSound), chosen);
}

TEST_F(ConfigurationDialogTest, FormColorTakesTheColourDialogsColour) {
  registry->SetInteger(setting::v2::FormColor, 8421504);
  std::vector<COLORREF> starts;
  // Empty stands for a cancelled colour dialog, as with the sound file.
  std::optional<COLORREF> answer = RGB(10, 20, 30);
  FileDialogRunner runner;
  runner.Color = [&](QWidget*, COLORREF current) {
    starts.push_back(current);
    return answer;
  };
  SetFileDialogRunner(runner);
  TConfigurationDialog dialog;
  control<QPushButton>(dialog, "Button3")->click();
  answer.reset();
  control<QPushButton>(dialog, "Button3")->click();
  // The first click starts from the stored colour, 8421504 or 0x808080, a medium grey. The second
  // starts from the colour just picked, before any OK, and its cancellation leaves that colour in
  // place.
  EXPECT_EQ(starts, (std::vector<COLORREF>{8421504, RGB(10, 20, 30)}));
  EXPECT_EQ(control<QLabel>(dialog, "Panel5")->palette().color(QPalette::Window),
            QColor(10, 20, 30));
  ok(dialog);
  // A COLORREF keeps red in the low byte, so the stored number is 10 + 20 * 256 + 30 * 65536 =
  // 1971210.
  EXPECT_EQ(registry->Integer(setting::v2::FormColor), std::int32_t(RGB(10, 20, 30)));
}

TEST_F(ConfigurationDialogTest, AreaSuffix) {
  struct Case {
    const char* stored;
    const char* shown;
    const char* typed;
    const char* afterOk;
  };
  for (const Case& c : {Case{"", "<none>", "sq. ft.", "sq. ft."}, Case{"sf", "sf", "<none>", ""}}) {
    registry->SetText(setting::cad::AreaSqftSuffix, c.stored);
    TConfigurationDialog dialog;
    auto* suffix = control<QComboBox>(dialog, "SuffixCombo");
    EXPECT_EQ(suffix->currentText(), c.shown);
    suffix->setEditText(c.typed);
    ok(dialog);
    EXPECT_EQ(registry->Text(setting::cad::AreaSqftSuffix), c.afterOk);
  }
}

// The Help of the configuration dialog and of the small dialogs that other commands open
// shows the program's help, "Set Directory" at its own context.
TEST_F(ConfigurationDialogTest, EachHelpButtonOpensTheHelp) {
  const std::filesystem::path help = root / kHelpFileName;
  // The dialogs look for the help file in the program directory, so both the file and the setting
  // have to be in place before the first click.
  std::ofstream(help) << "help";
  registry->SetText(setting::directories::ProgramDirectory, root.string() + "/");
  // Collects the file addresses that the dialogs open, so that the test can compare them.
  UrlRecorder desktop(QStringLiteral("file"));
  // The button is found by its role and not by its label. A failed ASSERT inside the lambda leaves
  // only the lambda, so the remaining dialogs are still tried.
  const auto clickHelp = [](QDialog& dialog) {
    auto* bar = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(bar, nullptr) << dialog.windowTitle().toStdString();
    const auto buttons = bar->buttons();
    const auto found = std::ranges::find_if(buttons, [bar](QAbstractButton* b) {
      return bar->buttonRole(b) == QDialogButtonBox::HelpRole;
    });
    ASSERT_NE(found, buttons.end()) << dialog.windowTitle().toStdString();
    (*found)->click();
  };
  TConfigurationDialog configuration;
  clickHelp(configuration);
  TDeleteDialog deletion;
  clickHelp(deletion);
  TDirectoryDialog directory;
  clickHelp(directory);
  // Declared before the dialog that is given its address, so it outlives that dialog.
  TMyComboBox combo;
  TEditComboBoxDialog items(&combo);
  clickHelp(items);
  const QUrl opened = QUrl::fromLocalFile(QString::fromStdString(help.string()));
  // One entry for each of the four dialogs, all with the same address.
  EXPECT_EQ(desktop.opened, std::vector<QUrl>(4, opened));
}

// A metric sketch window is active: the suffix list and setting change.
class MetricConfigurationTest : public SketchWindowFixture {};

TEST_F(MetricConfigurationTest, SuffixEditsTheConvertedTextInAMetricSketch) {
  // Set before the dialog is built, because the unit decides which suffixes the list offers and
  // which setting it edits.
  sketch().Measurement = kUnitMetres;
  // Both texts are seeded so that the end shows which one was written: OK puts " m", again with a
  // leading space, into the converted text and leaves the foot mark alone.
  Program().VornwinRegistry->SetText(setting::cad::DimensionSuffix, "'");
  Program().VornwinRegistry->SetText(setting::cad::ConvertDimensionText, "");
  TConfigurationDialog dialog;
  auto* suffix = dialog.findChild<QComboBox*>("TickMarkComboBox");
  ASSERT_EQ(suffix->count(), 3);
  EXPECT_EQ(suffix->itemText(0), "<none>");
  EXPECT_EQ(suffix->itemText(1), "m");
  EXPECT_EQ(suffix->itemText(2), "M");
  suffix->setCurrentIndex(1);
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(Program().VornwinRegistry->Text(setting::cad::ConvertDimensionText), " m");
  EXPECT_EQ(Program().VornwinRegistry->Text(setting::cad::DimensionSuffix), "'");
}

}  // namespace
}  // namespace vorn::configuration_dialog_test
