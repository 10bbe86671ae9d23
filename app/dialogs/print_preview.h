#pragma once
// The print preview: one page of a sketch at a time, drawn by the page printer exactly
// as it would be printed, on a white paper-sized panel. It pages through the sketch
// pages and the addendum pages, zooms in eight steps and prints.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

#include "app/dialogs/print_dialog.h"
#include "platform/gdi/gdi.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace vorn {

struct ProgramState;
class TPagePrinter;
struct ProgramState;

class TPreviewForm : public QDialog {
 public:
  // Zoom divisors of the entries "500%" to "25%".
  static constexpr double kZooms[] = {0.0625, 0.125, 0.25, 0.5, 1.0, 1.5, 2.0, 4.0};

  // The preview shows the paper of the choice's printer, choosing one when none is.
  // The options and the printer start from the state's settings.
  explicit TPreviewForm(ProgramState& state, PrinterChoice& printerChoice,
                        QWidget* parent = nullptr);

  // The caller sets Options first: unless they print every page, the preview opens at
  // the sketch's current page.
  void SetSketchForm(SketchWindow& window);
  void AdjustPaintBox();
  // The sketch pages, with the addendum pages when the options print addenda.
  std::int32_t TotalPages() const;

  // Placed, sized and zoomed to "50%", on the chosen form's paper and the printer chosen
  // for printing.
  void FormCreate();
  // The zoom of the entry chosen; the page sized and painted again at it.
  void ScalesClick();
  void ScalesChange();
  // Close and Exit close the window.
  void ToolButton3Click();
  void btnExitClick();
  // The waiting window of a print job, shown or closed.
  void ShowPrintMessage();
  void HidePrintMessage();
  // The waiting window while it shows, or none.
  TFrmPrintAdvise* PrintMessage() const { return printMessage_.get(); }
  void btnNextClick();
  void btnPrevClick();
  void btnZoomClick();
  void btnUnZoomClick();
  void btnPrintClick();

  QToolButton* ToolButton1;  // prints
  QToolButton* ToolButton3;  // closes
  QComboBox* Scales;
  QToolButton* sbPageLeft;
  QToolButton* sbPageRight;
  QLabel* PageEdit;
  QScrollArea* ScrollBox1;
  QWidget* PreviewPanel;

  std::uint32_t Options = 0;
  double PageWidth = 0, PageHeight = 0;
  std::int32_t PaintWidth = 0, PaintHeight = 0;
  std::int32_t PixelsPerInchX = 0, PixelsPerInchY = 0;
  double Zoom = 2.0;
  std::int32_t CurrentPage = 1;
  std::int32_t AddendumPageCount = 0;
  // The attached sketch's form, whose paper is shown.
  std::int32_t ChosenFormId = 0;
  PrintServices Services;
  // Makes the page printer of one paint, in the state of the sketch it paints.
  std::function<std::unique_ptr<TPagePrinter>(HDC target, std::int32_t formId, ProgramState& state)>
      MakePagePrinter;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The paper of the form being previewed.
  void loadPaper();
  // Paints the current page on a context whose pixel (0, 0) is the panel's `origin`.
  void FormPaint(HDC dc, QPoint origin);
  void showPageNumber();
  void repaintPage();

  ProgramState& state_;
  PrinterChoice& printerChoice_;
  SketchWindow* sketchWindow_ = nullptr;
  // Only the first page printer error is reported; it closes the window.
  bool reportErrors_ = true;
  std::unique_ptr<TFrmPrintAdvise> printMessage_;
};

}  // namespace vorn
