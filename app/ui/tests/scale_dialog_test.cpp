// "Scale": the preset a page's scale opens, typed and fitted scales, what OK does to
// the page, and the conversion between feet and metres.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/model/entity_records.h"
#include "app/program/program.h"
#include "app/model/sketch_page.h"
#include "app/model/unit_tables.h"
#include "app/output/page_printer.h"
#include "app/ui/modal_runner.h"
#include "app/ui/scale_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

// Drives the scale dialog by its controls' object names and checks what it shows, what Scale()
// answers, and what OK writes to page, sketch and settings. The page's scale and the sketch's unit
// are set before a dialog is constructed, because it opens on them. In feet the box shows the
// scale divided by 12, so 240 reads 20. In metres it shows the scale times this factor, so 100 /
// 3.2808391, about 30.48, reads 100. Nothing reaches the page until OK is clicked, and several
// tests open a second dialog to see what the first one left.
constexpr double kFeetPerMetre = 3.2808391;

// Adds to the sketch window fixture the few steps these tests share: drawing a line, finding a
// control and pressing OK.
class ScaleDialogTest : public SketchWindowFixture {
 protected:
  // The line lies at height zero in the current data area. The pointer returned is the entity in
  // the drawing, so a test can read its coordinates again after a conversion.
  static entity* addLine(double x1, double y1, double x2, double y2) {
    const pnt_3d start{x1, y1, 0}, end{x2, y2, 0};
    entity* line = kv_construct_line(CurrentDataArea(), &start, &end);
    kv_update_entity_list(CurrentDataArea(), 0, line);
    return line;
  }
  template <class Control>
  static Control* control(TScaleDialog& dialog, const char* name) {
    // The type has to match as well as the name. A miss is reported with the name, and null is
    // returned.
    auto* found = dialog.findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void ok(TScaleDialog& dialog) {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  }
};

TEST_F(ScaleDialogTest, ThePagesScaleOpensItsPreset) {
  struct Case {
    double scale;
    const char* checked;
    const char* custom;
  };
  // The box reads the scale over 12: 240 gives 20, 14400 gives 1200, and 48 gives 4, which has no
  // preset. 50 gives 4.1666..., shown to 15 digits. Reading that text back would miss 50 slightly,
  // so Scale() must hold the page's own value. Object names are no guide to the scale: rb2500
  // stands for 1200 feet.
  for (const Case& c : {Case{240, "rb1to240", "20"}, Case{14400, "rb2500", "1200"},
                        Case{48, "rbCustom", "4"}, Case{50, "rbCustom", "4.16666666666667"}}) {
    SCOPED_TRACE(c.scale);
    page().SetPrintScale(c.scale);
    TScaleDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Scale");
    EXPECT_TRUE(control<QRadioButton>(dialog, c.checked)->isChecked());
    EXPECT_EQ(dialog.eCustom->currentText(), c.custom);
    EXPECT_DOUBLE_EQ(dialog.Scale(), c.scale);
  }
  TScaleDialog dialog;
  // Captions are compared to the character, including the backquote that ends this one.
  EXPECT_EQ(control<QRadioButton>(dialog, "rb200")->text(), "1\" = 200`");
  EXPECT_EQ(control<QRadioButton>(dialog, "rb1to240")->text(), "1\" = &20'");
  EXPECT_EQ(control<QRadioButton>(dialog, "OneEighth")->text(), "1/8\" = 1'");
}

// A label shows its "&" as the underlined key of the box it names, never as a character.
TEST_F(ScaleDialogTest, EveryLabelWithAShortcutNamesTheBoxItFocuses) {
  TScaleDialog dialog;
  int labelled = 0;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->text().contains('&')) continue;
    SCOPED_TRACE(label->text().toStdString());
    ++labelled;
    EXPECT_NE(label->buddy(), nullptr);
  }
  // Guards against a loop that found no label with a shortcut and so checked nothing.
  EXPECT_GE(labelled, 2);
  const auto buddyOf = [&](const QString& text) -> QWidget* {
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      if (label->text() == text) return label->buddy();
    return nullptr;
  };
  EXPECT_EQ(buddyOf("&Area:"), control<QComboBox>(dialog, "AreaSuffix"));
  EXPECT_EQ(buddyOf("&Dimensions:"), control<QComboBox>(dialog, "DimensionSuffix"));
}

TEST_F(ScaleDialogTest, PlusAndMinusStepTheTypedValue) {
  page().SetPrintScale(240);
  TScaleDialog dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QLineEdit* edit = dialog.eCustom->lineEdit();
  // The key steps the value instead of being typed: 20 becomes 21, and 21 times 12 is 252.
  QTest::keyClick(edit, Qt::Key_Plus);
  EXPECT_EQ(dialog.eCustom->currentText(), "21");
  EXPECT_DOUBLE_EQ(dialog.Scale(), 252);
  QTest::keyClick(edit, Qt::Key_Minus);
  QTest::keyClick(edit, Qt::Key_Minus);
  EXPECT_EQ(dialog.eCustom->currentText(), "19");
  // Minus does not go below 1, so the scale stays at 12.
  dialog.eCustom->setEditText("1");
  QTest::keyClick(edit, Qt::Key_Minus);
  EXPECT_EQ(dialog.eCustom->currentText(), "1");
  EXPECT_DOUBLE_EQ(dialog.Scale(), 12);
}

TEST_F(ScaleDialogTest, TypedScalesOfZeroOrBelowAreUnreadable) {
  page().SetPrintScale(240);
  TScaleDialog dialog;
  struct Case {
    const char* typed;
    double scale;
  };
  // One dialog goes through all cases, so their order matters. 30 gives 360, and the next three
  // texts leave that scale standing. An empty text is not unreadable: it gives 600, as 50 would.
  // 2.5 gives 30.
  for (const Case& c : {Case{"30", 360}, Case{"0", 360}, Case{"-5", 360}, Case{"abc", 360},
                        Case{"", 600}, Case{"2.5", 30}}) {
    SCOPED_TRACE(c.typed);
    dialog.eCustom->setEditText(c.typed);
    EXPECT_DOUBLE_EQ(dialog.Scale(), c.scale);
  }
  dialog.eCustom->setEditText("0");
  // Typing unreadable text shows no message; choosing Custom does. That is why exactly one box is
  // recorded after several such texts.
  control<QRadioButton>(dialog, "rbCustom")->click();
  EXPECT_DOUBLE_EQ(dialog.Scale(), 30);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, "'0' is not a valid floating point value.");
  ok(dialog);
  // OK stores the last readable scale, 2.5 times 12, and not the "0" still in the box.
  EXPECT_DOUBLE_EQ(page().PrintScale, 30);
}

TEST_F(ScaleDialogTest, AnUnreadableScaleIsEchoedAsTyped) {
  TScaleDialog dialog;
  // The box opens with the page's scale in it, which has to go first so that the message quotes
  // only the typed characters.
  dialog.eCustom->clearEditText();
  // Typed key by key: the test keyboard knows no key for a letter beyond ASCII.
  for (const QChar typed : QStringLiteral("1\u00bd"))
    QTest::sendKeyEvent(QTest::Click, dialog.eCustom->lineEdit(), Qt::Key_unknown, QString(typed),
                        Qt::NoModifier);
  control<QRadioButton>(dialog, "rbCustom")->click();
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, "'1\u00bd' is not a valid floating point value.");
}

TEST_F(ScaleDialogTest, MetricSketchesOfferTenRatios) {
  sketch().Measurement = kUnitMetres;
  page().SetPrintScale(100 / kFeetPerMetre);
  TScaleDialog dialog;
  const char* const captions[] = {"1:25",  "1:50",  "1:75",  "1:100", "1:125",
                                  "1:200", "1:250", "1:300", "1:400", "1:500"};
  // The presets share one button group, so any one of them leads to the others. The captions above
  // follow the group's order.
  const auto buttons = dialog.findChild<QRadioButton*>("rb1to120")->group()->buttons();
  int enabled = 0, disabled = 0;
  for (QAbstractButton* button : buttons) {
    // These two stay out of the count, because they are choices without a ratio of their own.
    if (button->objectName() == "rbCustom" || button->objectName() == "rbToFit") continue;
    if (button->isEnabled()) {
      // Stops the test before an eleventh enabled button would read past the end of the captions.
      ASSERT_LT(enabled, 10);
      EXPECT_EQ(button->text(), captions[enabled]);
      ++enabled;
    } else {
      ++disabled;
    }
  }
  EXPECT_EQ(enabled, 10);
  EXPECT_EQ(disabled, 12);
  // A preset keeps its object name in metres but changes meaning: rb1to240 is now 1:100, and
  // rb1to480 is 1:200.
  EXPECT_TRUE(control<QRadioButton>(dialog, "rb1to240")->isChecked());
  EXPECT_EQ(dialog.eCustom->currentText(), "100");
  control<QRadioButton>(dialog, "rb1to480")->click();
  EXPECT_DOUBLE_EQ(dialog.Scale(), 200 / kFeetPerMetre);
}

// Custom and OK on the value the dialog shows, time after time, leave the page's scale
// as it was, in feet and in metres.
TEST_F(ScaleDialogTest, ConfirmingTheShownValueKeepsTheScale) {
  struct Case {
    std::int32_t unit;
    double scale;
  };
  // Two of these do not show as short numbers: 100 in feet reads 8.333..., and 100 in metres reads
  // about 328.08. Storing the shown text again would shift the scale.
  for (const Case& c : {Case{kUnitFeet, 240}, Case{kUnitFeet, 100},
                        Case{kUnitMetres, 315 / kFeetPerMetre}, Case{kUnitMetres, 100}}) {
    SCOPED_TRACE(testing::Message() << c.unit << " " << c.scale);
    sketch().Measurement = c.unit;
    page().SetPrintScale(c.scale);
    // Each round opens a new dialog on the scale the last one stored, so a small rounding error
    // would add up.
    for (int time = 0; time < 3; ++time) {
      TScaleDialog dialog;
      control<QRadioButton>(dialog, "rbCustom")->click();
      ok(dialog);
      // Compared exactly and not to within a few units, since the scale must come back unchanged.
      EXPECT_EQ(page().PrintScale, c.scale) << "time " << time;
    }
  }
}

// Each metric preset gives the page the ratio its caption names: the printed page's
// "Scale:" label reads it back.
TEST_F(ScaleDialogTest, AMetricPresetPrintsTheRatioItsCaptionNames) {
  sketch().Measurement = kUnitMetres;
  const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("page.pdf").toStdString();
  print::Printer& printer = print::ThePrinter();
  const auto& names = printer.Printers();
  // The page has to go to the PDF printer for its text to be read back.
  printer.SetPrinterIndex(int(std::ranges::find(names, print::kPdfPrinter) - names.begin()));
  for (const char* preset : {"rb1to120", "rb1to144", "rb80"}) {
    SCOPED_TRACE(preset);
    QString caption;
    {
      TScaleDialog dialog;
      QRadioButton* button = control<QRadioButton>(dialog, preset);
      caption = button->text();
      button->click();
      ok(dialog);
    }
    printer.SetOutputFile(pdf);
    const std::int16_t printed = PrintSketchPages(*form, 56, 0);
    // Cleared before the result is checked, since a failed ASSERT leaves the test and the printer
    // object is shared.
    printer.SetOutputFile("");
    ASSERT_EQ(printed, kPrintOk);
    const auto text = gdi::testing::runTool("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.started);
    // Dropping the first two characters of "1:50" leaves "50", and the label reads "1 : 50". The
    // line break at the end keeps 50 from matching the start of 500.
    const std::string ratio = "1 : " + caption.mid(2).toStdString() + "\n";
    EXPECT_NE(text.out.find(ratio), std::string::npos) << ratio << text.out;
  }
}

TEST_F(ScaleDialogTest, ToFitFitsTheDrawingIntoTheFormsSketchBlock) {
  // The width decides the fit: 100 over 7.8 is about 12.8, while 60 over 6.2 is about 9.7. The 14
  // that results is feet to the inch, so Scale() is 14 times 12.
  addLine(0, 0, 100, 60);
  TScaleDialog dialog;
  control<QRadioButton>(dialog, "rbToFit")->click();
  // The form's sketch block is 7.8 by 6.2 inches: 100 / 7.8 × 1.1 rounds to 14.
  EXPECT_DOUBLE_EQ(dialog.Scale(), 168);
}

TEST_F(ScaleDialogTest, OkScalesTheLabelFontsSetsThePageScaleAndSavesTheDefault) {
  page().SetPrintScale(240);
  page().TextFont.Size = 10;
  page().DimensionFont.Size = 10;
  // Differs from both the old and the new page scale, so the 480 found afterwards can only come
  // from OK.
  Program().VornwinRegistry->SetReal(setting::cad::Scale, 120);
  TScaleDialog dialog;
  control<QRadioButton>(dialog, "rb1to480")->click();
  control<QCheckBox>(dialog, "cbSaveDefault")->setChecked(true);
  ok(dialog);
  // Label sizes follow the old scale over the new: 10 times 240 / 480 is 5.
  EXPECT_EQ(page().TextFont.Size, 5);
  EXPECT_EQ(page().DimensionFont.Size, 5);
  EXPECT_DOUBLE_EQ(page().PrintScale, 480);
  EXPECT_DOUBLE_EQ(Program().VornwinRegistry->Real(setting::cad::Scale), 480);
  EXPECT_TRUE(Program().VornwinRegistry->Boolean(setting::cad::SaveScaleAsDefault));
}

// "Save Scale as Default" keeps each unit's default apart: a scale chosen on a metric page
// is what new metric sketches open at, and new sketches in feet keep theirs.
TEST_F(ScaleDialogTest, AMetricScaleSavedAsDefaultServesNewMetricSketchesOnly) {
  TVornwinRegistry& settings = *Program().VornwinRegistry;
  settings.SetReal(setting::cad::Scale, 240);
  settings.SetReal(setting::cad::MetricScale, 100 / kFeetPerMetre);
  settings.SetBoolean(setting::cad::SaveScaleAsDefault, true);
  sketch().Measurement = kUnitMetres;
  // The menu command opens the dialog itself, so the choices are made in a script, which hands
  // back the result that OK set.
  SetModalScript([](QDialog& shown) {
    auto& dialog = dynamic_cast<TScaleDialog&>(shown);
    EXPECT_TRUE(control<QCheckBox>(dialog, "cbSaveDefault")->isChecked());
    control<QRadioButton>(dialog, "rb1to144")->click();  // 1:50
    ok(dialog);
    return dialog.result();
  });
  form->Menus().Item("RescaleDrawing1")->trigger();
  // Removed before new sketches are made below, so that it cannot answer a dialog of theirs.
  SetModalScript({});
  EXPECT_DOUBLE_EQ(settings.Real(setting::cad::MetricScale), 50 / kFeetPerMetre);
  // The feet default keeps its seeded value although the save box was checked.
  EXPECT_DOUBLE_EQ(settings.Real(setting::cad::Scale), 240);

  const struct {
    std::int32_t unit;
    double scale;
    const char* caption;
  } news[] = {{kUnitFeet, 240, "Scale 1:20"}, {kUnitMetres, 50 / kFeetPerMetre, "Scale 1:50"}};
  for (const auto& made : news) {
    SCOPED_TRACE(made.caption);
    // This setting picks the unit of the next new sketch, and with it which of the two default
    // scales applies.
    settings.SetInteger(setting::cad::Measurement, made.unit);
    TSketchForm* fresh = frame->FormNewClick();
    ASSERT_NE(fresh, nullptr);
    EXPECT_DOUBLE_EQ(fresh->CurrentPage()->PrintScale, made.scale);
    EXPECT_TRUE(fresh->Window()->windowTitle().contains(made.caption))
        << fresh->Window()->windowTitle().toStdString();
  }
}

TEST_F(ScaleDialogTest, PerformChangeConvertsTheSketchAndOtherwiseOnlyTheUnitChanges) {
  entity* line = addLine(0, 0, 100, 60);
  Program().VornwinRegistry->SetInteger(setting::survey::SurveyUnitOfPrecision, 3);
  {
    // First only the unit is switched. The line must still end at 100, now read as metres.
    TScaleDialog dialog;
    EXPECT_TRUE(control<QCheckBox>(dialog, "cbPerformChange")->isEnabled());
    control<QRadioButton>(dialog, "rbMetric")->click();
    ok(dialog);
  }
  EXPECT_EQ(sketch().Measurement, kUnitMetres);
  EXPECT_DOUBLE_EQ(static_cast<line_ent*>(line->geometry)->end.x, 100);

  sketch().Measurement = kUnitFeet;
  // The unit was set directly on the sketch, so the caption has to be refreshed by hand.
  form->UpdateCaption(form->FileName());
  EXPECT_FALSE(caption().endsWith(" (Metric)")) << caption().toStdString();
  TScaleDialog dialog;
  // Asking for the conversion is enough to switch the sketch to metres; rbMetric is not clicked
  // here.
  control<QCheckBox>(dialog, "cbPerformChange")->setChecked(true);
  ok(dialog);
  EXPECT_EQ(sketch().Measurement, kUnitMetres);
  // 100 feet over 3.2808391 is 30.48 metres. The tolerance allows for the rounded factor.
  EXPECT_NEAR(static_cast<line_ent*>(line->geometry)->end.x, 30.48, 1e-4);
  EXPECT_EQ(Program().VornwinRegistry->Integer(setting::survey::SurveyUnitOfPrecision), 3);
  // The page keeps its paper ratio, 1 inch to 10 feet, and the caption reads it whole.
  EXPECT_TRUE(caption().endsWith("Scale 1:120 (Metric)")) << caption().toStdString();
}

// Switching the unit alone or with the drawing converted, the caption reads the new unit
// and the page's scale in it.
TEST_F(ScaleDialogTest, TheCaptionFollowsTheUnitChosen) {
  addLine(0, 0, 100, 60);
  page().SetPrintScale(120);
  for (const bool converted : {false, true}) {
    SCOPED_TRACE(converted);
    // The first round leaves the sketch in metres, so each round starts again from feet with a
    // fresh caption.
    sketch().Measurement = kUnitFeet;
    form->UpdateCaption(form->FileName());
    TScaleDialog dialog;
    control<QRadioButton>(dialog, "rbMetric")->click();
    control<QCheckBox>(dialog, "cbMetricTitle")->setChecked(true);
    // Set in both rounds, so each one states whether the line is converted too.
    control<QCheckBox>(dialog, "cbPerformChange")->setChecked(converted);
    ok(dialog);
    EXPECT_EQ(sketch().Measurement, kUnitMetres);
    EXPECT_TRUE(caption().endsWith(" (Metric)")) << caption().toStdString();
  }
}

// A user who never chose the metric suffixes converts with the lists' first items, which
// the converted sizes and lengths then print with; a suffix chosen before comes back.
TEST_F(ScaleDialogTest, TheMetricSuffixesAreItemsOfTheirLists) {
  // The page needs something drawn on it, because the conversion box is disabled on an empty one.
  addLine(0, 0, 100, 60);
  {
    TScaleDialog dialog;
    EXPECT_EQ(control<QComboBox>(dialog, "AreaSuffix")->currentText(), QStringLiteral("m\u00B2"));
    EXPECT_EQ(control<QComboBox>(dialog, "DimensionSuffix")->currentText(), QStringLiteral("m"));
    control<QCheckBox>(dialog, "cbPerformChange")->setChecked(true);
    ok(dialog);
  }
  EXPECT_EQ(sketch().Measurement, kUnitMetres);
  EXPECT_EQ(Program().VornwinRegistry->Text(setting::cad::ConvertAreaText), "m\u00B2");
  EXPECT_EQ(Program().VornwinRegistry->Text(setting::cad::ConvertDimensionText), "m");

  Program().VornwinRegistry->SetText(setting::cad::ConvertAreaText, "mc");
  // Stored with a leading space, this suffix still selects the list's "M".
  Program().VornwinRegistry->SetText(setting::cad::ConvertDimensionText, " M");
  TScaleDialog dialog;
  EXPECT_EQ(control<QComboBox>(dialog, "AreaSuffix")->currentText(), QStringLiteral("mc"));
  EXPECT_EQ(control<QComboBox>(dialog, "DimensionSuffix")->currentText(), QStringLiteral("M"));
}

TEST_F(ScaleDialogTest, AnEmptyPageCannotBeConverted) {
  TScaleDialog dialog;
  // This is why the tests that convert draw a line first.
  EXPECT_FALSE(control<QCheckBox>(dialog, "cbPerformChange")->isEnabled());
}

}  // namespace
}  // namespace vorn
