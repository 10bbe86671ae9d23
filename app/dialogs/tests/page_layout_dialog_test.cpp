// The page layout dialog and its advanced page on a sketch with one drawn area.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_form_layout.h"
#include "app/dialogs/page_advanced_dialog.h"
#include "app/dialogs/page_dialog_lookups.h"
#include "app/dialogs/page_layout_dialog.h"
#include "app/dialogs/print_preview.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_records.h"
#include "platform/win/message_box.h"

using namespace vorn;

namespace {

// Drives TPageLayout and TPgAdvanced through their own buttons and edits, then checks what
// accept() and reject() leave in the sketch and in the stored printing settings. SetUp draws one
// area and installs a presenter that records message boxes in questions and returns answer, so a
// box does not wait for a user. Tests that loop over replies share one registry between passes,
// which makes the order of the passes matter. A modal dialog opened by a click is reached from a
// zero timer queued before that click.
class PageLayoutDialog : public PagePrinterTest {
 protected:
  void SetUp() override {
    PagePrinterTest::SetUp();
    drawArea({{10, 10}, {40, 10}, {40, 30}, {10, 30}}, true);
    win::setMessagePresenter([this](const win::MessageBoxRequest& request) {
      questions.push_back(request.caption + ": " + request.text);
      return answer;
    });
  }
  void TearDown() override {
    win::setMessagePresenter({});
    PagePrinterTest::TearDown();
  }

  // Reads the stored text and not the caption shown: a caption still unsaved is "" here while its
  // edit shows a default such as "IMPROVEMENTS SKETCH".
  std::string printingText(Setting<std::string> key) const { return registry->Text(key); }

  // Types over the whole text of the edit, as a user does.
  static void retype(QLineEdit* edit, const QString& text) {
    // Selecting the whole text lets one Backspace empty the edit, so retyping with "" leaves it
    // blank.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  std::vector<std::string> questions;
  int answer = IDYES;
};

TEST_F(PageLayoutDialog, ASketchOnALetterFormOpensOnItsPaperAndOkWithoutChangesAsksNothing) {
  sketch->FormId = 259;
  TPageLayout dialog(state, chosenPrinter);
  dialog.SetSketchForm(window);
  EXPECT_TRUE(dialog.Letter->isChecked());
  EXPECT_EQ(dialog.cbFormList->currentText(), "Full Page Letter - Vrn7200-w Vorn2");
  EXPECT_EQ(dialog.cbFormList->count(), 3);
  // 187 is 11 inches of letter paper at 17 pixels to the inch; the 238 expected for legal paper is
  // 14 inches at the same scale.
  EXPECT_EQ(dialog.pImage->height(), 187);
  dialog.accept();
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(sketch->FormId, 259);
  EXPECT_EQ(printing(state, setting::printing::InitialFormID), 256);
}

TEST_F(PageLayoutDialog, ANewFormIsOfferedAsDefaultAndTheSketchTakesItWithAFittedScale) {
  // No comes before Yes because a Yes stores 262 as the default, and the 256 expected after a No
  // would then be gone.
  for (int reply : {IDNO, IDYES}) {
    SCOPED_TRACE(reply);
    questions.clear();
    answer = reply;
    // The pass before left the sketch on form 262 with a fitted scale; both are set back so that
    // 262 is again a new form and the fall below 1200 belongs to this pass.
    sketch->FormId = 259;
    page->SetPrintScale(1200);
    TPageLayout dialog(state, chosenPrinter);
    dialog.SetSketchForm(window);
    dialog.Legal->click();
    EXPECT_EQ(dialog.cbFormList->count(), 5);
    EXPECT_EQ(dialog.pImage->height(), 238);
    dialog.cbFormList->setCurrentIndex(3);
    EXPECT_EQ(dialog.ChosenFormId, 262);
    EXPECT_EQ(sketch->FormId, 259) << "only OK gives the sketch the form";
    dialog.accept();
    EXPECT_EQ(questions, std::vector<std::string>{"Notice: Save new form as default?"});
    EXPECT_EQ(printing(state, setting::printing::InitialFormID), reply == IDYES ? 262 : 256);
    EXPECT_EQ(sketch->FormId, 262);
    EXPECT_EQ(state.CurrentFormId, 262);
    EXPECT_LT(page->PrintScale, 1200) << "the scale is fitted to the area on the new form";
  }
}

TEST_F(PageLayoutDialog, LabelsAFormDoesNotHaveCannotBeEditedNorSaved) {
  sketch->FormId = UniversalStandardPageFormId();
  // This form has no bar for the sketch label, so its edit stays empty; storing that empty text on
  // OK would wipe out "DRAWING".
  state.VornwinRegistry->SetText(setting::printing::FormSketchLabel, "DRAWING");
  TPageLayout dialog(state, chosenPrinter);
  dialog.SetSketchForm(window);
  const bool titled[] = {true, false, false, false, true, false};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    QLineEdit* edit = dialog.CaptionEdits[i];
    EXPECT_EQ(edit->isEnabled(), titled[i]);
    EXPECT_EQ(edit->palette().color(QPalette::Base),
              titled[i] ? QColor(Qt::white) : QColor(192, 192, 192));
    if (!titled[i]) {
      EXPECT_TRUE(edit->text().isEmpty());
    }
  }
  EXPECT_EQ(dialog.CaptionEdits[0]->text(), "SKETCH  ADDENDUM");
  retype(dialog.CaptionEdits[0], "PLAN");
  dialog.accept();
  EXPECT_EQ(questions.back(), "Notice: Save changes to Form Captions?");
  EXPECT_EQ(printingText(setting::printing::FormTitle), "PLAN");
  EXPECT_EQ(printingText(setting::printing::FormSketchLabel), "DRAWING")
      << "the standard forms keep their sketch bar";
  // The subject edit is empty because it is disabled, which is not the same as blanked by the
  // user: no blank mark may be stored for it.
  EXPECT_EQ(printingText(setting::printing::FormSubjectLabel), "");
}

TEST_F(PageLayoutDialog, ABlankedCaptionIsStoredAsTheBlankMarkAndShownEmpty) {
  // The No pass has to leave the registry untouched, as the Yes pass again expects the default
  // caption when its dialog opens.
  for (int reply : {IDNO, IDYES}) {
    SCOPED_TRACE(reply);
    answer = reply;
    TPageLayout dialog(state, chosenPrinter);
    dialog.SetSketchForm(window);
    EXPECT_EQ(dialog.CaptionEdits[2]->text(), "IMPROVEMENTS SKETCH");
    retype(dialog.CaptionEdits[2], "");
    dialog.accept();
    EXPECT_EQ(printingText(setting::printing::FormSketchLabel),
              reply == IDYES ? kBlankCaption : "");
    // Yes stores more than the edited caption: the subject was not touched, yet its shown text is
    // written too.
    EXPECT_EQ(printingText(setting::printing::FormSubjectLabel), reply == IDYES ? "SUBJECT" : "");
  }
  const auto printed = textsOf(recordedBy([&](HDC dc) {
    TPagePrinter printer(dc, kStandardLegal, state);
    printer.SetPrintOptions(56);
    printer.AttachSketch(window);
    EXPECT_EQ(printer.DrawPageFrame(), kPrintOk);
  }));
  EXPECT_NE(findText(printed, "SUBJECT"), nullptr);
  EXPECT_EQ(findText(printed, "IMPROVEMENTS SKETCH"), nullptr);
  EXPECT_EQ(findText(printed, "?"), nullptr) << "the blank sketch bar prints its box alone";
  TPageLayout again(state, chosenPrinter);
  again.SetSketchForm(window);
  EXPECT_TRUE(again.CaptionEdits[2]->text().isEmpty());
  EXPECT_EQ(again.CaptionEdits[1]->text(), "SUBJECT");

  // Reset fills in the default captions, and the question on OK shows that they still count as
  // unsaved changes. Yes then stores the default text itself in place of the blank mark.
  again.ResetButton->click();
  EXPECT_EQ(again.CaptionEdits[2]->text(), "IMPROVEMENTS SKETCH");
  questions.clear();
  again.accept();
  EXPECT_EQ(questions, std::vector<std::string>{"Notice: Save changes to Form Captions?"});
  EXPECT_EQ(printingText(setting::printing::FormSketchLabel), "IMPROVEMENTS SKETCH");
}

TEST_F(PageLayoutDialog, CancelKeepsTheSketchFormAndTheCaptions) {
  TPageLayout dialog(state, chosenPrinter);
  dialog.SetSketchForm(window);
  dialog.Letter->click();
  retype(dialog.CaptionEdits[0], "X");
  dialog.reject();
  EXPECT_EQ(sketch->FormId, 256);
  EXPECT_EQ(printingText(setting::printing::FormTitle), "");
  EXPECT_TRUE(questions.empty());
}

// The picture panel shows the page; without the sketch, the area's outline is left out.
TEST_F(PageLayoutDialog, ThePictureShowsThePageWithOrWithoutTheSketch) {
  TPageLayout dialog(state, chosenPrinter);
  dialog.SetSketchForm(window);
  dialog.show();
  // Each call grabs the box anew, so the count follows the checkbox. Gray below 128 counts as
  // dark, which leaves out white paper at 255.
  auto darkPixels = [&] {
    const QImage image = dialog.Box->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
  };
  const QImage shown = dialog.Box->grab().toImage();
  EXPECT_EQ(shown.height(), 238);
  EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() - 3)), QColor(Qt::white))
      << "the paper";
  const int withSketch = darkPixels();
  EXPECT_GT(withSketch, 0) << "the frame and the headings";
  dialog.cbShowSketch->click();
  const int without = darkPixels();
  EXPECT_GT(without, 0);
  EXPECT_LT(without, withSketch);
}

class PageAdvancedDialog : public PageLayoutDialog {};

TEST_F(PageAdvancedDialog, TheLabelStyleAndTheShadowFollowTheSettings) {
  struct Case {
    int style;
    bool shadow;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.style);
    state.VornwinRegistry->SetInteger(setting::printing::TextLabelStyle, c.style);
    // 56 sets the bits 32, 16 and 8, apart from the shadow bit, so the checks below also show that
    // the shadow box leaves those three alone.
    state.VornwinRegistry->SetInteger(setting::printing::PrintOptionBits,
                                      c.shadow ? 56 | kOptionShadow : 56);
    TPgAdvanced dialog(state);
    QRadioButton* const byStyle[] = {dialog.rbWhiteOnBlack, dialog.rbBlackOnGray,
                                     dialog.rbNoLabels};
    for (int style = 0; style < 3; ++style)
      EXPECT_EQ(byStyle[style]->isChecked(), style == c.style);
    EXPECT_EQ(dialog.cb3DShading->isChecked(), c.shadow);
    EXPECT_FALSE(dialog.rbCommentTable->isEnabled());
    EXPECT_FALSE(dialog.rbBreakdown->isEnabled());

    byStyle[(c.style + 1) % 3]->click();
    dialog.cb3DShading->click();
    dialog.accept();
    EXPECT_EQ(printing(state, setting::printing::TextLabelStyle), (c.style + 1) % 3);
    EXPECT_EQ(printing(state, setting::printing::PrintOptionBits),
              c.shadow ? 56 : 56 | int(kOptionShadow));
  }
}

TEST_F(PageAdvancedDialog, OffsetsAndFontScalingAreReadFromTheirTexts) {
  state.VornwinRegistry->SetInteger(setting::printing::XOffset, 3);
  state.VornwinRegistry->SetInteger(setting::printing::YOffset, -4);
  {
    TPgAdvanced dialog(state);
    // Numbers are right-aligned in six characters, and the percent sign comes after them: five
    // blanks and "3", four blanks and "90%".
    EXPECT_EQ(dialog.ebHorizontal->text(), "     3");
    EXPECT_EQ(dialog.ebFontPercent->text(), "    90%");
    // A text that is no number costs one message and keeps the stored 3, and OK still saves the
    // other fields: " 85% " is read as 85 without its blanks and sign.
    retype(dialog.ebHorizontal, "x");
    retype(dialog.ebFontPercent, " 85% ");
    dialog.accept();
    EXPECT_EQ(questions, std::vector<std::string>{"Invalid Input: Invalid number entered."});
    EXPECT_EQ(printing(state, setting::printing::XOffset), 3);
    EXPECT_EQ(printing(state, setting::printing::YOffset), -4);
    EXPECT_EQ(printing(state, setting::printing::FontScalePercentage), 85);
  }
  TPgAdvanced dialog(state);
  retype(dialog.ebVertical, " 12 ");
  // Unlike an offset, an unreadable percentage does not keep the stored value: 85 was saved above,
  // and "abc" turns it into 90.
  retype(dialog.ebFontPercent, "abc");
  dialog.accept();
  EXPECT_EQ(printing(state, setting::printing::XOffset), 3);
  EXPECT_EQ(printing(state, setting::printing::YOffset), 12);
  EXPECT_EQ(printing(state, setting::printing::FontScalePercentage), 90);
}

TEST_F(PageAdvancedDialog, CancelLeavesEverySettingAsItWas) {
  TPgAdvanced dialog(state);
  dialog.rbNoLabels->click();
  dialog.cb3DShading->click();
  retype(dialog.ebHorizontal, "7");
  retype(dialog.ebFontPercent, "60");
  dialog.reject();
  EXPECT_EQ(printing(state, setting::printing::TextLabelStyle), 0);
  EXPECT_EQ(printing(state, setting::printing::PrintOptionBits), 56);
  EXPECT_EQ(printing(state, setting::printing::XOffset), 0);
  EXPECT_EQ(printing(state, setting::printing::FontScalePercentage), 90);
}

TEST_F(PageLayoutDialog, PreviewShowsTheChosenFormAndTheSketchKeepsItsOwn) {
  sketch->FormId = 259;
  TPageLayout dialog(state, chosenPrinter);
  dialog.SetSketchForm(window);
  dialog.Legal->click();
  QString title;
  std::int32_t formDuringPreview = 0;
  // click() does not return until the modal preview closes, so the callback is queued first and
  // runs inside the preview's event loop. It must reject the preview to let the click return.
  QTimer::singleShot(0, [&] {
    auto* preview = dynamic_cast<TPreviewForm*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    preview->PreviewPanel->grab();
    title = preview->windowTitle();
    formDuringPreview = sketch->FormId;
    preview->reject();
  });
  dialog.PreviewButton->click();
  // The sketch carries the chosen form while the preview is up and has 259 back afterwards; the
  // dialog keeps its choice of 256.
  EXPECT_EQ(formDuringPreview, 256);
  EXPECT_EQ(title, "Print Preview - Vrn8100-w Vorn2");
  EXPECT_EQ(sketch->FormId, 259);
  EXPECT_EQ(dialog.ChosenFormId, 256);
}

TEST_F(PageLayoutDialog, HelpOpensTheHelpAndTheAdvancedPreviewUsesTheTypedScaling) {
  sketch->FormId = 259;
  TPageLayout dialog(state, chosenPrinter);
  dialog.SetSketchForm(window);
  dialog.Legal->click();
  int helped = 0;
  dialog.Services.ShowHelp = [&] { ++helped; };
  dialog.HelpButton->click();
  EXPECT_EQ(helped, 1);

  std::int32_t scalingDuringPreview = 0, formDuringPreview = 0, scalingAfterPreview = 0;
  // Two modal loops are nested here: this callback runs in the advanced page, and the one it
  // queues runs in the preview opened from there. The inner one has to be queued before the
  // preview button is clicked.
  QTimer::singleShot(0, [&] {
    auto* advanced = dynamic_cast<TPgAdvanced*>(QApplication::activeModalWidget());
    ASSERT_NE(advanced, nullptr);
    advanced->HelpButton->click();
    retype(advanced->ebFontPercent, " 60% ");
    QTimer::singleShot(0, [&] {
      auto* preview = dynamic_cast<TPreviewForm*>(QApplication::activeModalWidget());
      ASSERT_NE(preview, nullptr);
      preview->PreviewPanel->grab();
      scalingDuringPreview = printing(state, setting::printing::FontScalePercentage);
      formDuringPreview = sketch->FormId;
      preview->reject();
    });
    advanced->PreviewButton->click();
    // Read while the advanced page is still open, so the return to 90 comes from the end of the
    // preview and not from the reject below.
    scalingAfterPreview = printing(state, setting::printing::FontScalePercentage);
    advanced->reject();
  });
  dialog.PropertiesButton->click();
  EXPECT_EQ(helped, 2);
  EXPECT_EQ(scalingDuringPreview, 60);
  EXPECT_EQ(formDuringPreview, 256);
  EXPECT_EQ(scalingAfterPreview, 90);
  EXPECT_EQ(printing(state, setting::printing::FontScalePercentage), 90);
  EXPECT_EQ(sketch->FormId, 259);
}

}  // namespace
