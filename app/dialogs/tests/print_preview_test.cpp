// The print preview of a sketch of three pages whose calculation addendum takes two.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/entity_transforms.h"
#include "app/model/settings.h"
#include "app/model/windows_text.h"
#include "app/model/sketch_file.h"
#include "app/output/page_printer.h"
#include "app/dialogs/print_preview.h"
#include "app/output/tests/page_printer_fixture.h"
#include "platform/print/printer_object.h"
#include "platform/win/message_box.h"
#include "platform/gdi/tests/image_match.h"

using namespace vorn;

namespace {

// Drives a real TPreviewForm over a three-page sketch and checks its widgets, its grabbed pixels
// and the messages it raises. The fixture stores the print options with the addendum flag set.
// Then open() swaps in the page printer factory, hands over the sketch window and shows the form,
// in that order. Painting therefore runs through TwoAddendumPages, which claims two further pages
// and can make the frame fail. Message boxes land in messages instead of waiting for a user.
constexpr std::uint32_t kWithAddendum = 56 | kOptionCalcAddendum;

// A page printer whose calculation addendum takes two pages, drawn as a black square
// whose place tells the page, and whose page frame may fail.
class TwoAddendumPages : public TPagePrinter {
 public:
  TwoAddendumPages(HDC target, std::int32_t formId, ProgramState& state, std::int16_t frameResult)
      : TPagePrinter(target, formId, state), frameResult_(frameResult) {}
  // A pageNo of -1 asks for the number of addendum pages. The answer 2 on top of the three sketch
  // pages gives the total of 5 that the tests expect.
  std::int32_t DrawCalculationAddenda(std::int32_t pageNo) override { return pageNo == -1 ? 2 : 0; }
  void DrawAddendumPage(std::int32_t pageNo) override {
    // FillRect leaves out the right and bottom edges, so with pageNo 5 the square covers x 50 to
    // 57 and y 10 to 17. The paging test reads pixel (54, 14), inside it.
    const RECT mark{10 * pageNo, 10, 10 * pageNo + 8, 18};
    FillRect(DC, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  // Any result but kPrintOk is returned without drawing a frame, which makes a paint meet a page
  // printer error on demand.
  std::int16_t DrawPageFrame() override {
    return frameResult_ == kPrintOk ? TPagePrinter::DrawPageFrame() : frameResult_;
  }

 private:
  std::int16_t frameResult_;
};

class PrintPreview : public PagePrinterTest {
 protected:
  void SetUp() override {
    PagePrinterTest::SetUp();
    drawArea({{10, 10}, {40, 10}, {40, 30}, {10, 30}}, true);
    addPage();
    addPage();
    // Sets the starting page outright, whatever addPage left as current, because the paging test
    // expects the preview to open at page 1.
    sketch->CurrentPage = page;
    state.VornwinRegistry->SetInteger(setting::printing::PrintOptionBits, int(kWithAddendum));
    // Every box is answered with IDOK at once, so a notice cannot hold up a test.
    win::setMessagePresenter([this](const win::MessageBoxRequest& request) {
      messages.push_back(request.text);
      return IDOK;
    });
  }
  void TearDown() override {
    // The presenter captured this fixture, so it has to go before the fixture is destroyed.
    win::setMessagePresenter({});
    // The printer is reached through a global function, so an output file set by one test would
    // otherwise stay for the next.
    print::ThePrinter().SetOutputFile("");
    PagePrinterTest::TearDown();
  }

  // A shown preview of the sketch with the stored options.
  std::unique_ptr<TPreviewForm> open(std::int16_t frameResult = kPrintOk) {
    auto preview = std::make_unique<TPreviewForm>(state, chosenPrinter);
    // The factory is set before the window is shown, so that the first paint already uses it. It
    // captures frameResult by value because it is called after open() has returned.
    preview->MakePagePrinter = [frameResult](HDC target, std::int32_t formId, ProgramState& state) {
      return std::make_unique<TwoAddendumPages>(target, formId, state, frameResult);
    };
    preview->SetSketchForm(window);
    preview->show();
    return preview;
  }
  // The page as the panel shows it after a paint.
  static QImage painted(TPreviewForm& preview) { return preview.PreviewPanel->grab().toImage(); }

  std::vector<std::string> messages;
};

TEST_F(PrintPreview, OpensAtTheTopLeftAtHalfSizeOfTheLegalPage) {
  const auto preview = open();
  const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
  // The expected size follows from the screen in use: a height of 1080 gives a window 720 high and
  // 576 wide.
  const int height = int(std::lround(screenHeight / 1.5));
  EXPECT_EQ(preview->pos(), QPoint(0, 0));
  EXPECT_EQ(preview->size(), QSize(int(std::lround(height / 1.25)), height));
  EXPECT_EQ(preview->Scales->currentText(), "50%");
  // Legal paper is 8.5 by 14 inches, which at 96 dots per inch is 816 by 1344, and half of that is
  // 408 by 672.
  EXPECT_EQ(preview->PreviewPanel->size(), QSize(408, 672));
  EXPECT_EQ(preview->PreviewPanel->pos(), QPoint(12, 12));
  const QImage page = painted(*preview);
  EXPECT_EQ(preview->windowTitle(), "Print Preview - Vrn8100-w Vorn2");
  EXPECT_EQ(page.pixel(2, 2), qRgb(255, 255, 255));
  // Scaling to one pixel averages the whole page. Blank paper would give 255, so a lower value
  // shows that something dark was drawn.
  EXPECT_LT(page.convertToFormat(QImage::Format_Grayscale8)
                .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .pixelColor(0, 0)
                .value(),
            255)
      << "the page frame is drawn";
  // A paint that took the corner of the exposed part for the page's origin would shift the picture
  // by (100, 200) and fail the match.
  const QRect part(100, 200, 150, 150);
  EXPECT_TRUE(imagesMatch(page.copy(part), preview->PreviewPanel->grab(part).toImage(), "part"))
      << "a part painted alone, as a scrolled view paints it";

  preview->Scales->setCurrentText("100%");
  EXPECT_EQ(preview->PreviewPanel->size(), QSize(816, 1344));
  // Zoom divides the size rather than multiplying it: 100% is 1.0, and 50% is 2.0.
  EXPECT_EQ(preview->Zoom, 1.0);
}

// A sketch that keeps a survey's coordinates, far from the origin, shows its lines in the
// sketch frame as the same sketch at the origin does: the page's lines, moved with its
// area so that the lower left corner of the area lies on each point in turn.
TEST_F(PrintPreview, AFarSketchShowsItsLinesAsAtTheOrigin) {
  // Where the area's lower left corner lies now; SetUp drew it at (10, 10).
  pnt_2d corner{10, 10};
  QImage atOrigin;
  for (const pnt_2d& place :
       {pnt_2d{0, 0}, pnt_2d{1e5, 1e5}, pnt_2d{2e6, 5e5}, pnt_2d{-2e6, 5e5}, pnt_2d{1e8, 1e8}}) {
    SCOPED_TRACE(testing::Message() << "at " << place.x << ", " << place.y);
    // The page's entities and texts are moved back by the offset, as centring them does.
    const pnt_2d shift{corner.x - place.x, corner.y - place.y};
    // The shift is subtracted. The first one is (10, 10) and brings the corner to (0, 0); the next
    // is -1e5 both ways and brings it to (1e5, 1e5).
    OffsetEntityList(page->DataArea->entities, shift);
    AlignTextList(page->TextList, shift);
    // The page is moved in place, so the next shift must start from here and not from the first
    // corner.
    corner = place;
    const auto preview = open();
    const QImage image = painted(*preview).convertToFormat(QImage::Format_Grayscale8);
    // The first place is the origin, and its picture is the reference for the others.
    if (atOrigin.isNull()) {
      atOrigin = image;
      continue;
    }
    EXPECT_TRUE(imagesMatch(darkPixelsOf(atOrigin, 128, atOrigin.rect()),
                            darkPixelsOf(image, 128, atOrigin.rect()), "far"));
  }
}

TEST_F(PrintPreview, PagingWrapsOverTheSketchAndAddendumPages) {
  const auto preview = open();
  EXPECT_EQ(preview->PageEdit->text(), "1:3") << "the addendum is counted by the first paint";
  const QImage first = painted(*preview);
  EXPECT_EQ(preview->PageEdit->text(), "1:5");

  std::vector<QString> shown;
  for (int i = 0; i < 5; ++i) {
    preview->sbPageRight->click();
    shown.push_back(preview->PageEdit->text());
    // The fourth click, i == 3, has reached page 5, the second addendum page.
    if (i == 3) {
      EXPECT_EQ(painted(*preview).pixel(54, 14), qRgb(0, 0, 0)) << "page 5's mark";
    }
  }
  EXPECT_EQ(shown, (std::vector<QString>{"2:5", "3:5", "4:5", "5:5", "1:5"}));
  EXPECT_TRUE(imagesMatch(first, painted(*preview), "round"));
  // Paging left from page 1 wraps the other way, to the last page.
  preview->sbPageLeft->click();
  EXPECT_EQ(preview->PageEdit->text(), "5:5");
}

TEST_F(PrintPreview, WithoutAddendumOptionsOnlyTheSketchPagesAreReached) {
  for (const std::uint32_t options :
       {56u, 56u | kOptionCalcAddendum, 56u | kOptionSurveyAddendum}) {
    // Replaces the options stored by SetUp, and must come before open().
    state.VornwinRegistry->SetInteger(setting::printing::PrintOptionBits, int(options));
    const auto preview = open();
    // The total includes the addendum only after a paint. Either addendum flag alone then brings
    // it from 3 to 5.
    painted(*preview);
    EXPECT_EQ(preview->TotalPages(), options == 56u ? 3 : 5) << options;
  }
}

TEST_F(PrintPreview, ZoomStopsAtBothEndsWithANotice) {
  const auto preview = open();
  // The scale list runs downwards, from 500% at index 0 to 25% at index 7, so zooming in lowers
  // the index. At either end the scale stays and a notice is shown.
  preview->Scales->setCurrentIndex(0);
  preview->btnZoomClick();
  EXPECT_EQ(preview->Scales->currentText(), "500%");
  preview->Scales->setCurrentIndex(7);
  preview->btnUnZoomClick();
  EXPECT_EQ(preview->Scales->currentText(), "25%");
  EXPECT_EQ(messages, (std::vector<std::string>{"Already at highest zoom factor.",
                                                "Already at lowest zoom factor."}));
  preview->btnZoomClick();
  EXPECT_EQ(preview->Scales->currentText(), "50%");
  EXPECT_EQ(preview->Zoom, 2.0);
}

// The waiting window of a print job shows once however often it is asked for, and goes.
TEST_F(PrintPreview, ThePrintMessageShowsOnceAndGoes) {
  const auto preview = open();
  EXPECT_EQ(preview->PrintMessage(), nullptr);
  preview->ShowPrintMessage();
  TFrmPrintAdvise* shown = preview->PrintMessage();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->GetMessage(), "Spooling to printer.  Please wait...");
  preview->ShowPrintMessage();
  EXPECT_EQ(preview->PrintMessage(), shown);
  EXPECT_EQ(preview->findChildren<TFrmPrintAdvise*>().size(), 1);
  preview->HidePrintMessage();
  EXPECT_EQ(preview->PrintMessage(), nullptr);
  // No events run between hiding and this check, so the window must be gone from the children at
  // once; a deferred deletion would still leave it here.
  EXPECT_TRUE(preview->findChildren<TFrmPrintAdvise*>().isEmpty());
  preview->HidePrintMessage();
  EXPECT_EQ(preview->PrintMessage(), nullptr);
}

TEST_F(PrintPreview, TheFirstPagePrinterErrorIsShownOnceAndClosesTheWindow) {
  const auto preview = open(kFontNotFound);
  painted(*preview);
  // The second paint meets the same error again and must not add a second message.
  painted(*preview);
  EXPECT_EQ(messages, std::vector<std::string>{GetPagePrinterErrorText(kFontNotFound)});
  // Lets pending events run first, so that a close posted during the paint has taken effect.
  QCoreApplication::processEvents();
  EXPECT_FALSE(preview->isVisible());
  EXPECT_EQ(preview->result(), QDialog::Rejected);
}

TEST_F(PrintPreview, PrintAsksForAnEmptySubjectFirstAndPrintsABatchAtOnce) {
  const auto& names = print::ThePrinter().Printers();
  // The setting holds a position in the printer list, so the PDF printer's index is looked up
  // rather than assumed.
  state.VornwinRegistry->SetInteger(
      setting::printing::PrinterIndex,
      int(std::ranges::find(names, print::kPdfPrinter) - names.begin()));
  // Declared before the preview and so destroyed after it; the folder and the PDF are removed at
  // the end of the test.
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("preview.pdf").toStdString();
  const auto preview = open();
  int asked = 0;
  // Counts the question and answers false, which stands for a cancelled subject and must stop the
  // print.
  preview->Services.AskSubject = [&](SketchWindow&) { return ++asked, false; };
  preview->Services.AskOutputFile = [&](SketchWindow&) { return std::optional<std::string>(pdf); };
  window.instance.Block->IntegrationFlags |= kBatchPrint;
  preview->ToolButton1->click();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(std::filesystem::exists(pdf)) << "the subject was cancelled";

  // One filled field is enough for the subject to count as not empty, so the second click goes
  // straight to printing.
  sketch->Subject.Fields[TSubjectInformation::Borrower] = "Borrower";
  preview->ToolButton1->click();
  EXPECT_EQ(asked, 1) << "a subject is asked only when empty";
  EXPECT_TRUE(std::filesystem::exists(pdf)) << "printed without the dialog";
}

}  // namespace
