// The sketch window's survey entry points: F9's test close of an open site outline, the
// survey input dialog and the deed-call window opened on the window, and their calls
// drawn on its outline.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/unit_tables.h"
#include "app/dialogs/deed_call_dialog.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/dialogs/survey_test_close_dialog.h"
#include "app/output/page_printer.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "display/kvzoom.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"
#include "platform/win/message_box.h"
#include "platform/win/messages.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

class SurveyEntryTest : public SketchFixture {
 protected:
  void SetUp() override {
    SketchFixture::SetUp();
    useDefaultTable();
    registry->SetInteger(setting::cad::DimensionPlacement, 2);
    win::clearRecordedMessageBoxes();
    kv_zoom_vport_center(CurrentDrawing(), 0, {0, 0}, 400);
    form.SetPanel(panel.get());
    panel->Form = &form;
    form.Activate();
  }
  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == "TSurveyInputDialog" ||
          window->objectName() == "TViewDeedCallDialog")
        delete window;
    panel->Form = nullptr;
    form.SetPanel(nullptr);
    win::clearRecordedMessageBoxes();
    state.DDAList = nullptr;
    SketchFixture::TearDown();
  }
  void press(WORD key) { form.FormKeyDown(key, Qt::NoModifier, 0); }
  // A SITE outline begun with a corner at each point, picked by Enter.
  TDrawableArea* siteOutline(std::initializer_list<pnt_2d> corners) {
    TDrawableArea* area = addArea("Tract", "SITE");
    EXPECT_NE(commands().GetPolyline(), nullptr);
    commands().PolylineCommand->StartPolyline();
    for (const pnt_2d& corner : corners) {
      panel->Input.NoSnapOnce = true;
      panel->MoveCursorEx(corner);
      press(VK_RETURN);
    }
    return area;
  }
  static int vertexCount(const TDrawableArea* area) {
    return ItemCount(PolylineVertices(area->Outline));
  }
  static pnt_2d lastVertex(const TDrawableArea* area) {
    return VertexPoint(ItemEntity(LastItem(PolylineVertices(area->Outline))));
  }
  // The texts of the outline's side labels, in the order of their vertices.
  static std::vector<std::string> labelTexts(const TDrawableArea* area) {
    std::vector<std::string> texts;
    for (list_item* item : ListItems(PolylineVertices(area->Outline)))
      if (const TStListNode* node = VertexLabelNode(ItemEntity(item)))
        texts.push_back(static_cast<const TWindowsText*>(node->Data)->Text);
    return texts;
  }
  // One call typed into the open survey input dialog in the unit picked from its list,
  // Enter in the distance and OK.
  void typeCall(const char* unit, QPushButton* northSouth, QPushButton* eastWest,
                const char* degrees, const char* distance) {
    TSurveyInputDialog* dialog = frame.surveyInput.SurveyInputDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Feet->setCurrentIndex(dialog->Feet->findText(QString::fromLatin1(unit)));
    northSouth->click();
    if (eastWest) eastWest->click();
    dialog->Degrees->setText(QString::fromLatin1(degrees));
    dialog->Distance->setText(QString::fromLatin1(distance));
    QTest::keyClick(dialog->Distance, Qt::Key_Return);
    dialog->OKBtn->click();
  }
  // Esc and Yes: the outline being drawn is given up.
  void abandonArea() {
    delete frame.surveyInput.SurveyInputDialog();
    win::setMessagePresenter([](const win::MessageBoxRequest&) { return IDYES; });
    press(27);
    win::setMessagePresenter({});
  }

  TSketchForm form{state};
};

TEST_F(SurveyEntryTest, F9OnAnOpenSiteOutlineAsksHowToCloseIt) {
  // Close With Error finishes the outline where it ends, the gap its error of closure.
  struct Row {
    const char* button;
    bool closed, finished;
  };
  for (const Row& row : {Row{"OKBtn", true, true}, Row{"CloseWithErrorBtn", false, true},
                         Row{"CancelBtn", false, false}}) {
    SCOPED_TRACE(row.button);
    TDrawableArea* area = siteOutline({{0, 0}, {100, 0}, {30, 40}});
    QString title, call;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TSurveyTestCloseDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      title = dialog->windowTitle();
      call = dialog->CallString->text();
      dialog->findChild<QPushButton*>(QString::fromLatin1(row.button))->click();
    });
    press(VK_F9);
    EXPECT_EQ(title, "Survey Test Close");
    EXPECT_EQ(call, QString::fromUtf8("S 36° 52' 12\" W   50.0 Feet"));
    EXPECT_EQ(area->Closed, row.closed);
    EXPECT_EQ(commands().ActiveCommand() == commands().PolylineCommand.get(), !row.finished);
    if (!row.finished) {
      EXPECT_EQ(vertexCount(area), 3) << "Cancel changes nothing";
      win::setMessagePresenter([](const win::MessageBoxRequest&) { return IDYES; });
      press(27);  // abandons the area
      win::setMessagePresenter({});
    }
  }
}

TEST_F(SurveyEntryTest, TheSurveyInputDialogOpensOnTheWindowAndDrawsItsCall) {
  TDrawableArea* area = siteOutline({{0, 0}});
  registry->SetBoolean(setting::always_show::SurveyInputDialog, true);
  form.ShowSurveyInput(2);
  TSurveyInputDialog* dialog = frame.surveyInput.SurveyInputDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->South->font().bold());
  EXPECT_EQ(dialog->windowTitle(), "Survey Input (1)");
  dialog->Degrees->setText("90");
  dialog->West->click();
  dialog->Distance->setText("50");
  QTest::keyClick(dialog->Distance, Qt::Key_Return);
  dialog->OKBtn->click();
  ASSERT_EQ(vertexCount(area), 2);
  EXPECT_NEAR(lastVertex(area).x, -50, 1e-4);
  EXPECT_NEAR(lastVertex(area).y, 0, 1e-4);
  EXPECT_EQ(dialog->windowTitle(), "Survey Input (2)");
  form.ShowSurveyInput(0);
  EXPECT_EQ(frame.surveyInput.SurveyInputDialog(), dialog) << "one instance";
  EXPECT_EQ(dialog->OvcNotebook1->currentIndex(), 1);
}

// The first call of a site plan runs off the window and the sketch is rescaled to fit,
// and the second rescales it again: the first label keeps the size of the later one, on
// the screen and on paper, whether the labels are placed at once or each by a click.
TEST_F(SurveyEntryTest, TheLabelOfTheCallThatRescalesKeepsItsSize) {
  for (const std::int32_t placement : {0, 1}) {
    SCOPED_TRACE(placement);
    registry->SetInteger(setting::cad::DimensionPlacement, placement);
    registry->SetBoolean(setting::cad::AutoRescaleSketch, true);
    page->SetPrintScale(120);
    kv_zoom_vport_center(CurrentDrawing(), 0, {0, 0}, 400);
    TDrawableArea* area = siteOutline({{0, 0}});
    form.ShowSurveyInput(2);
    TSurveyInputDialog* dialog = frame.surveyInput.SurveyInputDialog();
    ASSERT_NE(dialog, nullptr);
    auto call = [&](QPushButton* northSouth, QPushButton* eastWest, const char* degrees,
                    const char* distance) {
      northSouth->click();
      eastWest->click();
      dialog->Degrees->setText(QString::fromLatin1(degrees));
      dialog->Distance->setText(QString::fromLatin1(distance));
      QTest::keyClick(dialog->Distance, Qt::Key_Return);
      dialog->OKBtn->click();
      if (placement == 1 && commands().ActiveCommand() == commands().TextCommand.get()) {
        // The label is placed where it waits.
        SketchCursor cursor = panel->Input.CurrentCursor;
        SketchMessage record{};
        record.message = WM_LBUTTONDOWN;
        commands().ProcessMessage(record, cursor);
      }
    };
    call(dialog->North, dialog->East, "0", "2000");
    ASSERT_EQ(vertexCount(area), 2);
    const double firstScale = page->PrintScale;
    EXPECT_GT(firstScale, 240) << "the first call rescaled the sketch";
    call(dialog->South, dialog->East, "45", "6000");
    ASSERT_EQ(vertexCount(area), 3);
    EXPECT_GT(page->PrintScale, 2 * firstScale) << "the second call rescaled it again";
    std::vector<const TWindowsText*> labels;
    for (list_item* item : ListItems(PolylineVertices(area->Outline)))
      if (const TStListNode* node = VertexLabelNode(ItemEntity(item)))
        labels.push_back(static_cast<const TWindowsText*>(node->Data));
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NEAR(labels[0]->Height, labels[1]->Height, 1e-9 * labels[1]->Height);
    EXPECT_NEAR(labels[0]->Width, labels[1]->Width, 1e-9 * std::max(1.0, labels[1]->Width));
    delete frame.surveyInput.SurveyInputDialog();
    win::setMessagePresenter([](const win::MessageBoxRequest&) { return IDYES; });
    press(27);
    win::setMessagePresenter({});
  }
}

// Ten of each survey unit, typed into the survey input dialog, is drawn at the unit's
// length in feet and labelled as ten of the unit again.
TEST_F(SurveyEntryTest, EachSurveyUnitDrawsAndLabelsItsOwnLength) {
  registry->SetInteger(setting::cad::DimensionPlacement, 0);
  registry->SetInteger(setting::cad::SurveyDecimalPrecision, 4);
  kv_zoom_vport_center(CurrentDrawing(), 0, {0, 0}, 5000);
  struct Row {
    const char* unit;
    double feet;
    const char* label;
  };
  for (const Row& row :
       {Row{"Feet", 10, "Due N  10.0000'"}, Row{"Varas", 27.77777777, "Due N  10.0000v"},
        Row{"Chains", 660, "Due N  10.0000c"}, Row{"Rods", 165, "Due N  10.0000r"},
        Row{"Arpents", 1918.3, "Due N  10.0000a"}, Row{"Meters", 32.808391, "Due N  10.0000m"}}) {
    SCOPED_TRACE(row.unit);
    TDrawableArea* area = siteOutline({{0, 0}});
    form.ShowSurveyInput(1);
    typeCall(row.unit, frame.surveyInput.SurveyInputDialog()->North, nullptr, "0", "10");
    ASSERT_EQ(vertexCount(area), 2);
    EXPECT_NEAR(lastVertex(area).y, row.feet, 1e-4);
    EXPECT_EQ(labelTexts(area), std::vector<std::string>{row.label});
    abandonArea();
  }
}

// In a sketch measured in metres the survey input dialog starts on metres; a call typed
// in metres or in feet is drawn at its length in metres, and its side label gives the
// distance in the unit it was typed in. Points are kept to a ten-thousandth.
TEST_F(SurveyEntryTest, AMetricSitePlanTakesCallsInMetresOrFeet) {
  sketch->Measurement = kUnitMetres;
  registry->SetInteger(setting::cad::DimensionPlacement, 0);
  registry->SetInteger(setting::cad::SurveyDecimalPrecision, 2);
  registry->SetText(setting::cad::ConvertDimensionText, "m");
  // A side picked before any call is typed reads in metres with the length suffix.
  TDrawableArea* area = siteOutline({{0, 0}, {0, 20}});
  EXPECT_EQ(labelTexts(area), std::vector<std::string>{"Due N  20.00 m"});
  form.ShowSurveyInput(1);
  TSurveyInputDialog* dialog = frame.surveyInput.SurveyInputDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Feet->currentText(), "Meters");

  typeCall("Meters", dialog->North, nullptr, "0", "10");
  ASSERT_EQ(vertexCount(area), 3);
  EXPECT_NEAR(lastVertex(area).y, 30, 1e-9);
  EXPECT_EQ(labelTexts(area), (std::vector<std::string>{"Due N  20.00 m", "Due N  10.00m"}));

  typeCall("Feet", dialog->South, dialog->East, "90", "100");
  ASSERT_EQ(vertexCount(area), 4);
  EXPECT_NEAR(lastVertex(area).x, 30.48000738591539, 1e-4);
  EXPECT_NEAR(lastVertex(area).y, 30, 1e-9);
  EXPECT_EQ(labelTexts(area).back(), "Due E  100.00ft");

  typeCall("Meters", dialog->South, dialog->West, "90", "10");
  ASSERT_EQ(vertexCount(area), 5);
  EXPECT_NEAR(lastVertex(area).x, 20.48000738591539, 1e-4);
  EXPECT_EQ(labelTexts(area), (std::vector<std::string>{"Due N  20.00 m", "Due N  10.00m",
                                                        "Due E  100.00ft", "Due W  10.00m"}));
  delete frame.surveyInput.SurveyInputDialog();
  form.ShowSurveyInput(1);
  EXPECT_EQ(frame.surveyInput.SurveyInputDialog()->Feet->currentText(), "Meters")
      << "the unit of the last call";
}

// The deed-call window of a site plan in metres: a call typed in feet lands at its
// length in metres, and a call edited in metres and left as it is keeps its length.
TEST_F(SurveyEntryTest, AMetricSitePlansDeedCallsKeepTheirLengths) {
  sketch->Measurement = kUnitMetres;
  registry->SetInteger(setting::cad::UnitOfMeasure, 0x80);  // feet, abbreviated
  TDrawableArea* area = siteOutline({{0, 0}, {0, 50}});
  form.ShowDeedCallTable(true);
  TViewDeedCallDialog* dialog = frame.deedCalls.DeedCallDialog();
  ASSERT_NE(dialog, nullptr);
  for (const char* entry : {"E", "100"}) {
    dialog->Input->setText(QString::fromLatin1(entry));
    QTest::keyClick(dialog->Input, Qt::Key_Return);
  }
  ASSERT_EQ(vertexCount(area), 3);
  EXPECT_NEAR(lastVertex(area).x, 30.48000738591539, 1e-4);
  EXPECT_NEAR(lastVertex(area).y, 50, 1e-9);

  registry->SetInteger(setting::cad::UnitOfMeasure, 5);
  QString unit, distance;
  QTimer::singleShot(0, [&] {
    auto* modal = dynamic_cast<TSurveyInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(modal, nullptr);
    unit = modal->Feet->currentText();
    distance = modal->Distance->text();
    modal->OKBtn->click();
  });
  dialog->OvcTable1->setCurrentCell(2, 0);
  dialog->EditCall->click();
  EXPECT_EQ(unit, "Meters");
  EXPECT_EQ(distance, "50");
  const pnt_2d secondVertex =
      VertexPoint(ItemEntity(FirstItem(PolylineVertices(area->Outline))->next));
  EXPECT_NEAR(secondVertex.y, 50, 1e-9) << "call 1 kept its 50 m";
  EXPECT_NEAR(lastVertex(area).x, 30.48000738591539, 1e-4) << "call 2 stayed where it was";
}

// A call typed as 150.25 feet lands on corners, kept to a ten-thousandth, that lie
// 150.24996 feet apart; its label and its printed description give the call as typed,
// to their one decimal, as the survey input dialog's preview does.
TEST_F(SurveyEntryTest, ACallIsLabelledAndPrintedAsTyped) {
  registry->SetInteger(setting::cad::DimensionPlacement, 0);
  registry->SetInteger(setting::cad::SurveyDecimalPrecision, 1);
  registry->SetInteger(setting::survey::SurveyUnitOfPrecision, 1);
  kv_zoom_vport_center(CurrentDrawing(), 0, {1000, 2000}, 800);
  TDrawableArea* area = siteOutline({{1000.3, 2000.7}});
  form.ShowSurveyInput(1);
  TSurveyInputDialog* dialog = frame.surveyInput.SurveyInputDialog();
  ASSERT_NE(dialog, nullptr);
  typeCall("Feet", dialog->North, dialog->East, "18", "150.25");
  ASSERT_EQ(vertexCount(area), 2);
  const pnt_2d start = VertexPoint(ItemEntity(FirstItem(PolylineVertices(area->Outline))));
  EXPECT_LT(PointDistance(start, lastVertex(area)), 150.25) << "corners kept to a ten-thousandth";
  EXPECT_EQ(labelTexts(area), std::vector<std::string>{"N 18\u00b0 0' 0\" E  150.3'"});

  QTemporaryDir dir;
  const std::string pdf = dir.filePath("site.pdf").toStdString();
  print::Printer& printer = print::ThePrinter();
  const auto& names = printer.Printers();
  printer.SetPrinterIndex(int(std::ranges::find(names, print::kPdfPrinter) - names.begin()));
  printer.SetOutputFile(pdf);
  const ScopedEnvironment link("KVLINK", VORN_BINARY_DIR "/data");
  const std::int16_t printed = PrintSketchPages(form, 56, 0);
  printer.SetOutputFile("");
  ASSERT_EQ(printed, kPrintOk);
  const auto text = gdi::testing::runTool("pdftotext", {QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(text.started);
  EXPECT_NE(text.out.find("a distance of 150.3 Feet"), std::string::npos) << text.out;
  abandonArea();
}

TEST_F(SurveyEntryTest, ADigitOnASitePlanIsABearingForTheSurveyInputDialog) {
  struct Row {
    const char* code;
    int bearingType;
    bool opens;
  };
  for (const Row& row : {Row{"SITE", 2, true}, Row{"SITE", 1, false}, Row{"GLA1", 2, false}}) {
    SCOPED_TRACE(testing::Message() << row.code << " " << row.bearingType);
    registry->SetInteger(setting::survey::SurveyBearingType, row.bearingType);
    addArea("Area", row.code);
    WORD key = '7';
    form.FormKeyDown(key, Qt::NoModifier, '7');
    EXPECT_EQ(frame.surveyInput.SurveyInputDialog() != nullptr, row.opens);
    if (frame.surveyInput.SurveyInputDialog()) {
      EXPECT_EQ(frame.surveyInput.SurveyInputDialog()->Degrees->text(), "7");
      EXPECT_EQ(form.CommandLine().GetText(), "") << "the digit went to the dialog";
      delete frame.surveyInput.SurveyInputDialog();
    }
    form.ClearCommandLine();
  }
}

TEST_F(SurveyEntryTest, TheDeedCallWindowDrawsTypedCallsAndListsThem) {
  TDrawableArea* area = siteOutline({{0, 0}, {0, 50}});
  form.ShowDeedCallTable(true);
  TViewDeedCallDialog* dialog = frame.deedCalls.DeedCallDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->Expand());
  const int rows = dialog->OvcTable1->rowCount();
  for (const char* entry : {"N", "45", "", "", "E", "100"}) {
    dialog->Input->setText(QString::fromLatin1(entry));
    QTest::keyClick(dialog->Input, Qt::Key_Return);
  }
  ASSERT_EQ(vertexCount(area), 3);
  EXPECT_NEAR(lastVertex(area).x, 100 / std::sqrt(2.0), 1e-4);
  EXPECT_NEAR(lastVertex(area).y, 50 + 100 / std::sqrt(2.0), 1e-4);
  EXPECT_EQ(dialog->OvcTable1->rowCount(), rows + 1) << "refilled with the new call";
  form.ShowDeedCallTable(false);
  EXPECT_EQ(frame.deedCalls.DeedCallDialog(), dialog) << "one window, brought forward";

  // The table's call commands change the outline and the table shows the changed calls.
  win::setMessagePresenter([](const win::MessageBoxRequest&) { return IDYES; });
  dialog->OvcTable1->setCurrentCell(3, 0);
  dialog->DeleteCall->click();
  EXPECT_EQ(vertexCount(area), 2) << "call 2 deleted";
  EXPECT_EQ(dialog->OvcTable1->rowCount(), rows);
  EXPECT_EQ(dialog->OvcTable1->currentRow(), 3) << "the same row again";
  const QString firstCall = dialog->OvcTable1->item(2, 1)->text();
  QTimer::singleShot(0, [] {
    auto* modal = dynamic_cast<TSurveyInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(modal, nullptr);
    modal->Distance->setText("80");
    modal->OKBtn->click();
  });
  dialog->OvcTable1->setCurrentCell(2, 0);
  dialog->EditCall->click();
  EXPECT_NEAR(lastVertex(area).y, 80, 1e-6);
  EXPECT_NE(dialog->OvcTable1->item(2, 1)->text(), firstCall);
  EXPECT_TRUE(dialog->OvcTable1->item(2, 1)->text().contains("80")) << firstCall.toStdString();
  EXPECT_TRUE(dialog->Idle());
  dialog->OvcTable1->setCurrentCell(2, 0);
  EXPECT_TRUE(dialog->EditCall->isEnabled());
  win::setMessagePresenter({});
}

}  // namespace
}  // namespace vorn
