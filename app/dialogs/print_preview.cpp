/*
 * Shows one page of a sketch on a scrollable panel and repaints it through a page printer made
 * afresh for each paint. Paging and zooming only change the current page or the zoom divisor and
 * then ask for a repaint; the drawing itself happens in FormPaint. Construction settles
 * resolution, zoom, printer and a first paper size. The caller then sets the options and services
 * and attaches the sketch window last, because attaching reads the options. Page numbers start at
 * 1 and run through the sketch pages first and the addendum pages after them.
 */
#include "app/dialogs/print_preview.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/model/advise.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_form_layout.h"
#include "app/model/sketch_window.h"
#include "app/dialogs/page_dialog_lookups.h"
#include "app/dialogs/print_dialog.h"
#include "app/output/page_printer.h"
#include "app/output/printer_choice.h"
#include "platform/gdi/raster_surface.h"
#include "platform/print/printer_object.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// Must stay in the order and number of kZooms, since a row of the list is used directly as an
// index into it.
constexpr const char* kZoomEntries[] = {"500%", "400%", "300%", "200%",
                                        "100%", "75%",  "50%",  "25%"};
// Row 6 is "50%", whose divisor in kZooms is 2.0.
constexpr int kFirstZoom = 6;
constexpr int kPanelMargin = 12;
// Counts the whole caption. The prefix "Print Preview - " takes 16 characters, which leaves 50 for
// the form's code.
constexpr qsizetype kLongestCaption = 66;

// The printer chosen for printing, when none is yet: the stored one, else the
// system's current one. It becomes the printer object's printer, so that a print
// from the preview goes where its dialog says.
void choosePrinter(const ProgramState& state, PrinterChoice& choice) {
  if (choice.CurrentPrinterIndex != -1) return;
  print::Printer& printer = print::ThePrinter();
  const std::int32_t stored = state.VornwinRegistry->Integer(setting::printing::PrinterIndex);
  try {
    printer.SetPrinterIndex(stored == -1 ? printer.PrinterIndex() : stored);
  } catch (const print::PrinterError&) {
    // A stored index beyond the printers there are keeps the current printer.
  }
  // Read back from the printer object instead of taken from the setting, so the choice is right
  // even when the stored index was refused.
  choice.CurrentPrinterIndex = printer.PrinterIndex();
}

// The page, painted a visible part at a time: a page zoomed large needs no surface of
// its whole size.
class PagePanel : public QWidget {
 public:
  using QWidget::QWidget;
  // Paints on a context whose pixel (0, 0) is the panel's pixel `origin`.
  std::function<void(HDC dc, QPoint origin)> OnPaint;

 protected:
  // Draws the exposed rectangle on a bitmap of just that size and copies it to the panel. For a
  // part at (100, 200) the bitmap's pixel (0, 0) is the panel's (100, 200), and OnPaint gets that
  // point to shift its drawing. OnPaint must be set before the first paint, as calling an empty
  // std::function throws.
  void paintEvent(QPaintEvent* event) override {
    const QRect part = event->rect();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds only a one pixel
    // monochrome bitmap and would yield a monochrome one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, part.width(), part.height());
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT all{0, 0, part.width(), part.height()};
    // A new bitmap has no defined content, and whatever the page leaves undrawn has to come out as
    // white paper.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    OnPaint(dc, part.topLeft());
    QPainter(this).drawImage(part.topLeft(), gdi::surfaceOf(dc)->pixels());
    // GDI does not delete a bitmap that is selected into a context, so the previous one goes back
    // in first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

}  // namespace

TPreviewForm::TPreviewForm(ProgramState& state, PrinterChoice& printerChoice, QWidget* parent)
    : QDialog(parent), state_(state), printerChoice_(printerChoice) {
  setWindowTitle(QStringLiteral("Print Preview"));
  // The default factory. Assigning the public member replaces it for later paints, and a factory
  // that returns null leaves the panel white.
  MakePagePrinter = [](HDC target, std::int32_t formId, ProgramState& state) {
    return std::make_unique<TPagePrinter>(target, formId, state);
  };

  auto* bar = new QToolBar;
  ToolButton3 = new QToolButton;
  ToolButton3->setText(QStringLiteral("Close"));
  ToolButton1 = new QToolButton;
  ToolButton1->setText(QStringLiteral("Print"));
  Scales = new QComboBox;
  for (const char* entry : kZoomEntries) Scales->addItem(QString::fromLatin1(entry));
  sbPageLeft = new QToolButton;
  sbPageLeft->setText(QStringLiteral("<"));
  PageEdit = new QLabel(QStringLiteral("1:1"));
  PageEdit->setFrameShape(QFrame::Panel);
  PageEdit->setFrameShadow(QFrame::Sunken);
  PageEdit->setAutoFillBackground(true);
  PageEdit->setStyleSheet(QStringLiteral("background: white"));
  PageEdit->setAlignment(Qt::AlignCenter);
  PageEdit->setMinimumWidth(50);
  sbPageRight = new QToolButton;
  sbPageRight->setText(QStringLiteral(">"));
  for (QWidget* widget : std::initializer_list<QWidget*>{ToolButton3, ToolButton1, Scales,
                                                         sbPageLeft, PageEdit, sbPageRight})
    bar->addWidget(widget);
  connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
  connect(ToolButton1, &QToolButton::clicked, this, [this] { btnPrintClick(); });
  connect(sbPageLeft, &QToolButton::clicked, this, [this] { btnPrevClick(); });
  connect(sbPageRight, &QToolButton::clicked, this, [this] { btnNextClick(); });

  auto* menus = new QMenuBar;
  QMenu* preview = menus->addMenu(QStringLiteral("&Preview"));
  QMenu* zoom = preview->addMenu(QStringLiteral("&Zoom"));
  connect(zoom->addAction(QStringLiteral("&In")), &QAction::triggered, this,
          [this] { btnZoomClick(); });
  connect(zoom->addAction(QStringLiteral("&Out")), &QAction::triggered, this,
          [this] { btnUnZoomClick(); });
  QMenu* paging = preview->addMenu(QStringLiteral("&Page"));
  connect(paging->addAction(QStringLiteral("&Next")), &QAction::triggered, this,
          [this] { btnNextClick(); });
  connect(paging->addAction(QStringLiteral("Pr&ev")), &QAction::triggered, this,
          [this] { btnPrevClick(); });
  connect(preview->addAction(QStringLiteral("P&rint")), &QAction::triggered, this,
          [this] { btnPrintClick(); });
  preview->addSeparator();
  connect(preview->addAction(QStringLiteral("E&xit")), &QAction::triggered, this,
          [this] { btnExitClick(); });

  ScrollBox1 = new QScrollArea;
  // A plain widget around the panel that gives it a margin inside the scroll area. AdjustPaintBox
  // has to resize both, as the scroll area does not resize its widget by default.
  auto* paper = new QWidget;
  auto* panel = new PagePanel(paper);
  panel->OnPaint = [this](HDC dc, QPoint origin) { FormPaint(dc, origin); };
  PreviewPanel = panel;
  PreviewPanel->move(kPanelMargin, kPanelMargin);
  ScrollBox1->setWidget(paper);
  // The wheel only repaints: it neither scrolls nor zooms.
  ScrollBox1->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menus);
  layout->addWidget(bar);
  layout->addWidget(ScrollBox1);
  // Connected only after the list is filled, since adding the first entry already changes the
  // index. ScalesClick must run first: it sets the divisor from which ScalesChange computes the
  // size.
  connect(Scales, &QComboBox::currentIndexChanged, this, [this] {
    ScalesClick();
    ScalesChange();
  });
  FormCreate();
}

void TPreviewForm::FormCreate() {
  const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
  // A screen 1080 pixels high gives a window 720 high and 576 wide.
  const int height = int(std::lround(screenHeight / 1.5));
  resize(int(std::lround(height / 1.25)), height);
  move(0, 0);

  {
    // Without the blocker, the change to row 6 would run the zoom handlers before the resolution
    // is read and size the panel to zero.
    const QSignalBlocker quiet(Scales);
    Scales->setCurrentIndex(kFirstZoom);
  }
  HDC screen = GetDC(nullptr);
  PixelsPerInchX = GetDeviceCaps(screen, LOGPIXELSX);
  PixelsPerInchY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Set by hand because the blocked signal did not reach ScalesClick.
  Zoom = kZooms[kFirstZoom];
  Options = std::uint32_t(state_.VornwinRegistry->Integer(setting::printing::PrintOptionBits));
  choosePrinter(state_, printerChoice_);
  loadPaper();
}

// Runs once from FormCreate with the initial form and again from SetSketchForm with the sketch's
// form, so the panel has a size before a sketch is attached.
void TPreviewForm::loadPaper() {
  TSketchFormLayout form;
  LoadSketchFormLayout(ChosenFormId, &form);
  PageWidth = form.PaperWidth;
  PageHeight = form.PaperHeight;
  AdjustPaintBox();
  showPageNumber();
}

void TPreviewForm::SetSketchForm(SketchWindow& window) {
  sketchWindow_ = &window;
  TSketchFile* sketch = sketchOf(sketchWindow_);
  // A window without a sketch keeps the earlier paper, and FormPaint then draws nothing on it.
  if (!sketch) return;
  ChosenFormId = sketch->FormId;
  if (!(Options & kOptionAllPages)) {
    const std::vector<TSketchPage*> pages = sketch->Pages();
    // The position found counts from 0 and CurrentPage from 1, so the third page gives 2 + 1 = 3.
    // With the all-pages option CurrentPage is left alone and the preview opens at page 1.
    CurrentPage = std::int32_t(std::ranges::find(pages, sketch->CurrentPage) - pages.begin()) + 1;
  }
  loadPaper();
}

void TPreviewForm::AdjustPaintBox() {
  // The divisor works inversely: a smaller one gives a larger page. At 96 pixels per inch a paper
  // 8.5 wide is 816 pixels at divisor 1.0, 408 at 2.0 and 13056 at 0.0625.
  PaintWidth = std::int32_t(std::lround(PixelsPerInchX * PageWidth / Zoom));
  PaintHeight = std::int32_t(std::lround(PixelsPerInchY * PageHeight / Zoom));
  PreviewPanel->resize(PaintWidth, PaintHeight);
  PreviewPanel->parentWidget()->resize(PaintWidth + 2 * kPanelMargin,
                                       PaintHeight + 2 * kPanelMargin);
}

// With 3 sketch pages and 2 addendum pages this is 5 when either addendum option is on and 3
// otherwise. Until the first paint has counted the addendum pages, it is 3 in both cases.
std::int32_t TPreviewForm::TotalPages() const {
  const TSketchFile* sketch = sketchOf(sketchWindow_);
  const auto pages = std::int32_t(sketch ? sketch->Pages().size() : 0);
  const bool addenda = Options & (kOptionCalcAddendum | kOptionSurveyAddendum);
  return addenda ? pages + AddendumPageCount : pages;
}

void TPreviewForm::showPageNumber() {
  PageEdit->setText(QStringLiteral("%1:%2").arg(CurrentPage).arg(TotalPages()));
}

void TPreviewForm::repaintPage() { PreviewPanel->update(); }

// Sets up a new page printer with the options, form, zoom and origin, then draws the current page.
// It runs for each exposed part, so one page may take several calls with different origins.
void TPreviewForm::FormPaint(HDC dc, QPoint origin) {
  TSketchFormLayout form;
  LoadSketchFormLayout(ChosenFormId, &form);
  setWindowTitle(QString::fromStdString("Print Preview - " + form.Code).left(kLongestCaption));
  TSketchFile* sketch = sketchOf(sketchWindow_);
  const std::unique_ptr<TPagePrinter> printer =
      sketch ? MakePagePrinter(dc, sketch->FormId, sketch->State) : nullptr;
  if (!printer) return;
  printer->Printing = false;
  printer->SetPrintOptions(Options);
  printer->LoadForm();
  printer->SetZoom(Zoom);
  printer->SetPixelOrigin(origin.x(), origin.y());
  printer->AttachSketch(*sketchWindow_);
  // Counting needs a printer with the sketch attached, so it waits until here and is kept once it
  // is not 0. The vorn:: prefix is needed because the member of the same name hides the function.
  if (AddendumPageCount == 0) AddendumPageCount = vorn::AddendumPageCount(*printer);
  // With 3 sketch pages, page 3 is selected as index 2, while page 4 goes to DrawAddendumPage,
  // which takes the running number unchanged.
  if (CurrentPage <= std::int32_t(sketch->Pages().size())) {
    printer->SelectPage(CurrentPage - 1);
    const std::int16_t code = printer->DrawPageFrame();
    if (code == kPrintOk) {
      printer->DrawSketch(CurrentPage - 1);
    } else if (reportErrors_) {
      // Cleared before the message is shown, so that a paint happening meanwhile does not report
      // the error again.
      reportErrors_ = false;
      AdviseMessage(GetPagePrinterErrorText(code));
      // Queued, so the dialog closes after this paint event has returned and not in the middle of
      // it.
      QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
  } else {
    printer->DrawAddendumPage(CurrentPage);
  }
  // The total shown before the first paint did not know the addendum pages yet.
  showPageNumber();
}

// Wraps around: after page 5 of 5 comes page 1, and btnPrevClick goes from page 1 to page 5.
void TPreviewForm::btnNextClick() {
  CurrentPage = CurrentPage >= TotalPages() ? 1 : CurrentPage + 1;
  showPageNumber();
  repaintPage();
}

void TPreviewForm::btnPrevClick() {
  CurrentPage = CurrentPage <= 1 ? TotalPages() : CurrentPage - 1;
  showPageNumber();
  repaintPage();
}

void TPreviewForm::ScalesClick() {
  Zoom = kZooms[Scales->currentIndex()];
  update();
}

void TPreviewForm::ScalesChange() {
  AdjustPaintBox();
  repaintPage();
}

void TPreviewForm::ToolButton3Click() { reject(); }

void TPreviewForm::btnExitClick() { reject(); }

void TPreviewForm::ShowPrintMessage() {
  // Created on first use and reused by further calls until HidePrintMessage destroys it, after
  // which PrintMessage() returns null again.
  if (!printMessage_) printMessage_ = std::make_unique<TFrmPrintAdvise>(this);
  printMessage_->show();
}

void TPreviewForm::HidePrintMessage() {
  if (!printMessage_) return;
  printMessage_->close();
  printMessage_.reset();
}

// Row 0 is the largest zoom, so zooming in moves up the list. Changing the row emits the signal
// that sets the zoom and repaints, so nothing more is done here.
void TPreviewForm::btnZoomClick() {
  if (Scales->currentIndex() == 0)
    AdviseMessage("Already at highest zoom factor.");
  else
    Scales->setCurrentIndex(Scales->currentIndex() - 1);
}

void TPreviewForm::btnUnZoomClick() {
  if (Scales->currentIndex() == Scales->count() - 1)
    AdviseMessage("Already at lowest zoom factor.");
  else
    Scales->setCurrentIndex(Scales->currentIndex() + 1);
}

void TPreviewForm::btnPrintClick() {
  // The result is not needed, because SendSketchToPrinter has already told the user of a failure.
  if (sketchWindow_) PrintSketchWindow(state_, *sketchWindow_, printerChoice_, Services, this);
}

// A left press zooms in and a right press zooms out. At either end of the list the press is
// ignored without the message that the menu commands give.
void TPreviewForm::mousePressEvent(QMouseEvent* event) {
  const int entry = Scales->currentIndex();
  if (event->button() == Qt::LeftButton && entry > 0) Scales->setCurrentIndex(entry - 1);
  if (event->button() == Qt::RightButton && entry < Scales->count() - 1)
    Scales->setCurrentIndex(entry + 1);
}

// Watches the scroll area's viewport. Returning true keeps the wheel event from reaching it, and
// other events take their normal way.
bool TPreviewForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return QDialog::eventFilter(watched, event);
  repaintPage();
  return true;
}

}  // namespace vorn
