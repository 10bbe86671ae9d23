/*
 * Lets the user pick a printer, a copy count and what to print, then sends the attached sketch as
 * one job while a small waiting window is up. Building the dialog fills it from the stored
 * settings and settles the shared printer choice, so the sketch window and the services have to be
 * attached afterwards and before a job is sent. OK runs the job first and closes the dialog
 * second; closing it with any result but rejection writes settings back. A batch window takes the
 * same sending path without the dialog being shown. Failures end up as a message to the user and a
 * false result, not as an exception.
 */
#include "app/dialogs/print_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

#include "app/model/advise.h"
#include "app/model/drawable_page.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_form_layout.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_window.h"
#include "app/dialogs/page_dialog_lookups.h"
#include "app/dialogs/page_layout_dialog.h"
#include "app/output/page_printer.h"
#include "app/output/printer_choice.h"
#include "app/dialogs/print_preview.h"
#include "app/dialogs/printer_setup.h"
#include "platform/print/printer_object.h"
#include "platform/win/beep.h"

namespace vorn {
namespace {

// Bit of the stored option word that remembers the state of the "Save Settings as Default" box
// itself.
constexpr std::uint32_t kOptionSaveAsDefault = 1u << 0;
constexpr std::int32_t kMaximumCopies = 99;

// Sets or clears one bit and leaves the others alone: word 0101 with bit 0010 becomes 0111 when
// on, and goes back to 0101 when off.
void setBit(std::uint32_t& word, std::uint32_t bit, bool on) {
  word = on ? word | bit : word & ~bit;
}

}  // namespace

TFrmPrintAdvise::TFrmPrintAdvise(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Vornay Windows - Printing"));
  // With the customize hint only the title is asked for, so the window has no close button and the
  // user can't dismiss it during a job.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(300, 100);
  // The window only says what is going on: it takes no keys, so the window manager
  // leaves the focus with the dialog that printed and hands it back to the sketch
  // window when that dialog closes. Taking it, the window can go before the manager
  // has finished giving it the focus, and then no window keeps it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The label has to exist, and the fixed size above has to be set, before SetMessage, which lays
  // the label out from width().
  Label1 = new QLabel(this);
  SetMessage(QStringLiteral("Spooling to printer.  Please wait..."));
}

void TFrmPrintAdvise::SetMessage(const QString& text) {
  Label1->setText(text);
  // The label spans the 300 pixel width and is 50 high from y = 25, which leaves 25 pixels above
  // and below in the 100 pixel window.
  Label1->setGeometry(0, 25, width(), 50);
  Label1->setAlignment(Qt::AlignCenter);
}

QString TFrmPrintAdvise::GetMessage() const { return Label1->text(); }

TPrintDlg::TPrintDlg(ProgramState& state, PrinterChoice& printerChoice, QWidget* parent)
    : QDialog(parent), state_(state), printerChoice_(printerChoice) {
  setWindowTitle(QStringLiteral("Vornay Windows Print Control"));
  print::Printer& printer = print::ThePrinter();

  auto* printerSettings = new QGroupBox(QStringLiteral("Printer Settings"));
  auto* printerLayout = new QGridLayout(printerSettings);
  cbPrinterList = new QComboBox;
  // Names are added in the printer object's own order, so a row number of the list is also a
  // printer index. SetCurrentDevice and FormCreate depend on that, and sorting or filtering the
  // list would select the wrong printer.
  for (const std::string& name : printer.Printers())
    cbPrinterList->addItem(QString::fromStdString(name));
  ebNumCopies = new QLineEdit;
  ebNumCopies->setAlignment(Qt::AlignRight);
  SpinUp = new QToolButton;
  SpinUp->setArrowType(Qt::UpArrow);
  SpinDown = new QToolButton;
  SpinDown->setArrowType(Qt::DownArrow);
  auto* copiesLabel = new QLabel(QStringLiteral("&Number of Copies"));
  copiesLabel->setBuddy(ebNumCopies);
  printerLayout->addWidget(cbPrinterList, 0, 0, 1, 4);
  printerLayout->addWidget(copiesLabel, 1, 0);
  printerLayout->addWidget(ebNumCopies, 1, 1);
  printerLayout->addWidget(SpinUp, 1, 2);
  printerLayout->addWidget(SpinDown, 1, 3);

  auto* otherSettings = new QGroupBox(QStringLiteral("Other Settings"));
  auto* otherLayout = new QVBoxLayout(otherSettings);
  cbSketchOnly = new QCheckBox(QStringLiteral(" &Sketch Only"));
  cbPrintAll = new QCheckBox(QStringLiteral(" All S&ketch Pages"));
  cbCalcAddenda = new QCheckBox(QStringLiteral("Calculation &Addendum"));
  cbSrvAddenda = new QCheckBox(QStringLiteral("Survey A&ddendum"));
  cbSaveAsDefault = new QCheckBox(QStringLiteral("Save Settings as Defaul&t"));
  for (QCheckBox* box : {cbSketchOnly, cbPrintAll, cbCalcAddenda, cbSrvAddenda, cbSaveAsDefault})
    otherLayout->addWidget(box);

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  btnHelp = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
  btnPrnProp = new QPushButton(QStringLiteral("&Properties"));
  printerLayout->addWidget(btnPrnProp, 2, 0, 1, 4);
  // When the setup returns true, the count shown in this dialog is applied to the printer object
  // again, so that the two agree.
  connect(btnPrnProp, &QPushButton::clicked, this, [this] {
    if (RunPrinterSetup(this)) UpdateCopyCount();
  });
  btnPreview = buttons->addButton(QStringLiteral("Pre&view"), QDialogButtonBox::ActionRole);
  btnPageLayout = buttons->addButton(QStringLiteral("&Layout"), QDialogButtonBox::ActionRole);
  // The job runs while the dialog is still open, so the waiting window has a parent to sit on. The
  // dialog then closes even when the job failed; JobFailed carries the outcome to
  // PrintSketchWindow.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    JobFailed = !SendSketchToPrinter();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [this] {
    if (Services.ShowHelp) Services.ShowHelp();
  });
  connect(btnPreview, &QPushButton::clicked, this, [this] { preview(); });
  connect(btnPageLayout, &QPushButton::clicked, this, [this] {
    TPageLayout layout(state_, printerChoice_, this);
    layout.Services = Services;
    if (sketchWindow_) layout.SetSketchForm(*sketchWindow_);
    layout.exec();
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printerSettings);
  layout->addWidget(otherSettings);
  layout->addWidget(buttons);

  // The activated signal comes only from a choice by the user, so the setCurrentIndex calls in
  // FormCreate and SetCurrentDevice do not lead back into this handler.
  connect(cbPrinterList, &QComboBox::activated, this,
          [this](int index) { SetCurrentDevice(index); });
  connect(cbSketchOnly, &QCheckBox::clicked, this, [this] { sketchOnlyClicked(); });
  connect(ebNumCopies, &QLineEdit::textEdited, this,
          [this](const QString& text) { copiesEdited(text); });
  // SetCopiesText clamps, so a step past either end simply stays there: 99 + 1 gives 99 and 1 - 1
  // gives 1.
  connect(SpinUp, &QToolButton::clicked, this, [this] { SetCopiesText(Copies + 1); });
  connect(SpinDown, &QToolButton::clicked, this, [this] { SetCopiesText(Copies - 1); });
  // Comes last because it writes to the widgets created above.
  FormCreate();
}

// The printer, the copies and the options from the settings, unless a printer was
// chosen in this run.
void TPrintDlg::FormCreate() {
  AdviseWindow = nullptr;
  print::Printer& printer = print::ThePrinter();
  // An index of -1 means that no printer has been chosen in this run. Otherwise the choice is kept
  // and the stored printer is ignored.
  if (printerChoice_.CurrentPrinterIndex == -1) {
    const std::int32_t stored = printing(state_, setting::printing::PrinterIndex);
    // A stored -1 means no default printer was saved, so the one the printer object currently has
    // is taken.
    SetCurrentDevice(stored == -1 ? printer.PrinterIndex() : stored);
    // Written after SetCurrentDevice, which changes this field too.
    PreviousPrinterIndex = stored;
  } else {
    PreviousPrinterIndex = printerChoice_.CurrentPrinterIndex;
  }
  Copies = printing(state_, setting::printing::NumberOfCopies);
  // Brings a stored count outside 1 to 99 back into range, in the field as well as in the edit
  // box.
  SetCopiesText(Copies);
  Options = std::uint32_t(printing(state_, setting::printing::PrintOptionBits));
  cbSketchOnly->setChecked(Options & kOptionSketchOnly);
  cbPrintAll->setChecked(Options & kOptionAllPages);
  cbCalcAddenda->setChecked(Options & kOptionCalcAddendum);
  cbSrvAddenda->setChecked(Options & kOptionSurveyAddendum);
  cbSaveAsDefault->setChecked(Options & kOptionSaveAsDefault);
  // setChecked does not emit clicked, so the handler is called by hand to enable or disable the
  // page boxes.
  sketchOnlyClicked();
  // Read from the choice and not from the settings, because SetCurrentDevice may have fallen back
  // to another printer.
  cbPrinterList->setCurrentIndex(printerChoice_.CurrentPrinterIndex);
}

// Keeps a pointer to the window without owning it, so the window must outlive the dialog. A window
// without a sketch leaves ChosenFormId as it was.
void TPrintDlg::SetSketchForm(SketchWindow& window) {
  sketchWindow_ = &window;
  if (const TSketchFile* sketch = sketchOf(sketchWindow_)) ChosenFormId = sketch->FormId;
}

// The page options mean nothing for a bare drawing, so they are disabled, yet their ticks are kept
// and return when the box is cleared. UpdatePrintOptions does not read them in that state.
void TPrintDlg::sketchOnlyClicked() {
  const bool pages = !cbSketchOnly->isChecked();
  for (QCheckBox* box : {cbPrintAll, cbCalcAddenda, cbSrvAddenda}) box->setEnabled(pages);
}

void TPrintDlg::SetCopiesText(std::int32_t count) {
  Copies = std::clamp(count, 1, kMaximumCopies);
  // The text is padded to four places, so 5 is shown as three spaces and a 5; copiesEdited trims
  // it for that reason. setText does not emit textEdited, so this does not call back into
  // copiesEdited.
  ebNumCopies->setText(QString::asprintf("%4d", Copies));
}

// A count the spinner could not reach is refused as a text that is no number is.
void TPrintDlg::copiesEdited(const QString& text) {
  bool number = false;
  const int count = text.trimmed().toInt(&number);
  if (!number || count < 1 || count > kMaximumCopies) {
    // The count accepted last stays in force. Typing 150 gives 1, then 15, and the third digit
    // only beeps, leaving Copies at 15.
    MessageBeep(0);
    return;
  }
  Copies = count;
}

// Makes the given printer current in both the printer object and the shared choice, then fits the
// paper. SetPrinterIndex goes first because it throws on failure, and the choice is then still
// untouched.
void TPrintDlg::SetCurrentDevice(std::int32_t index) {
  print::Printer& printer = print::ThePrinter();
  try {
    printer.SetPrinterIndex(index);
    if (PreviousPrinterIndex != index) printerChoice_.FreeCachedDevMode();
    PreviousPrinterIndex = printerChoice_.CurrentPrinterIndex;
    printerChoice_.CurrentPrinterIndex = index;
  } catch (const print::PrinterError&) {
    // The list is put back on the printer that is still chosen. Without a choice so far, the
    // printer object's own index becomes the choice, so it does not stay at -1 here.
    MessageBeep(0);
    if (printerChoice_.CurrentPrinterIndex == -1)
      printerChoice_.CurrentPrinterIndex = printer.PrinterIndex();
    cbPrinterList->setCurrentIndex(printerChoice_.CurrentPrinterIndex);
  }
  fitPaperToForm();
}

// Selects legal paper for a form exactly 14 high and letter for the others, so a height of 11
// gives letter. The attached sketch's form takes precedence over ChosenFormId.
void TPrintDlg::fitPaperToForm() {
  const TSketchFile* sketch = sketchOf(sketchWindow_);
  SetPrinterPaperSize(formOf(sketch ? sketch->FormId : ChosenFormId).PaperHeight == 14
                          ? DMPAPER_LEGAL
                          : DMPAPER_LETTER);
}

void TPrintDlg::UpdatePrintOptions() {
  // Starts from the stored word, not from the last Options, so bits without a box in this dialog
  // keep their stored values.
  Options = std::uint32_t(printing(state_, setting::printing::PrintOptionBits));
  if (cbSketchOnly->isChecked()) {
    Options |= kOptionSketchOnly;
    return;
  }
  setBit(Options, kOptionSaveAsDefault, cbSaveAsDefault->isChecked());
  Options &= ~kOptionSketchOnly;
  // The frame and the page blocks have no box here; they are switched on for every print that is
  // not sketch only.
  Options |= kOptionShowFrame | kOptionShowPageBlocks;
  setBit(Options, kOptionCalcAddendum, cbCalcAddenda->isChecked());
  setBit(Options, kOptionAllPages, cbPrintAll->isChecked());
  setBit(Options, kOptionSurveyAddendum, cbSrvAddenda->isChecked());
}

// Reads the whole device mode, changes the copies and writes it back, so the other settings in it,
// such as the paper, are carried over. A DEVMODE member counts only when its bit is set in
// dmFields, hence the flags.
void TPrintDlg::UpdatePrnDevMode() {
  print::Printer& printer = print::ThePrinter();
  std::string device, driver, port;
  DEVMODEA mode{};
  printer.GetPrinter(device, driver, port, mode);
  mode.dmCopies = short(Copies);
  mode.dmFields |= DM_COPIES | DM_COLLATE;
  printer.SetPrinter(device, driver, port, mode);
}

void TPrintDlg::UpdateCopyCount() { print::ThePrinter().SetCopies(Copies); }

// Returns true for a job that went through and also for one the user cancelled at the file
// question; only an error gives false. Both exception handlers fall through to the end, so the
// waiting window is closed on those paths too.
bool TPrintDlg::SendSketchToPrinter() {
  const auto advise = std::make_unique<TFrmPrintAdvise>(this);
  AdviseWindow = advise.get();
  AdviseWindow->show();
  // The job below blocks the event loop, so pending events are handled now to let the waiting
  // window appear and paint.
  QApplication::processEvents();
  bool sent = true;
  try {
    UpdatePrnDevMode();
    UpdatePrintOptions();
    print::Printer& printer = print::ThePrinter();
    bool cancelled = false;
    // Only the PDF printer prints to a file: a queue chosen after it must not write there.
    std::string output;
    // at() throws for an index outside the list, including -1 after the cast, and the last handler
    // below then reports it.
    if (printer.Printers().at(std::size_t(printer.PrinterIndex())) == print::kPdfPrinter) {
      const std::optional<std::string> file = Services.AskOutputFile && sketchWindow_
                                                  ? Services.AskOutputFile(*sketchWindow_)
                                                  : std::nullopt;
      // No file name counts as a cancel, and so does a missing AskOutputFile service or a missing
      // sketch window.
      cancelled = !file;
      output = file.value_or("");
    }
    printer.SetOutputFile(output);
    if (!cancelled && cbSketchOnly->isChecked()) {
      printSketchOnly();
    } else if (!cancelled && sketchWindow_) {
      const TSketchFile* sketch = sketchOf(sketchWindow_);
      const std::vector<TSketchPage*> pages =
          sketch ? sketch->Pages() : std::vector<TSketchPage*>{};
      // The current page is passed on as a position counted from 0, so the third page gives 2.
      const auto current = std::ranges::find(pages, sketch ? sketch->CurrentPage : nullptr);
      const std::int16_t code =
          PrintSketchPages(*sketchWindow_, Options, std::int32_t(current - pages.begin()));
      sent = code == kPrintOk;
      if (!sent) AdviseMessage(GetPagePrinterErrorText(code));
    }
  } catch (const print::DocumentError& error) {
    sent = false;
    AdviseMessage(std::string("Unable to execute SendSketchToPrinter.\n") + error.what());
  } catch (const std::exception&) {
    sent = false;
    AdviseMessage("Unable to execute SendSketchToPrinter");
  }
  AdviseWindow->close();
  // The window is destroyed on return, so the public pointer is cleared to keep it from dangling.
  AdviseWindow = nullptr;
  return sent;
}

// Prints the current page's drawing as a document of its own, placed in the form's sketch block at
// the page's own scale. Without a sketch or a current page no document is begun. Exceptions pass
// on to SendSketchToPrinter, which tells the user.
void TPrintDlg::printSketchOnly() {
  TSketchFile* sketch = sketchOf(sketchWindow_);
  TSketchPage* page = sketch ? sketch->CurrentPage : nullptr;
  if (!page) return;
  const TSketchFormLayout form = formOf(sketch->FormId);
  PagePlacement placement;
  placement.DrawingLeft = form.SketchBlock.Left;
  placement.DrawingTop = form.SketchBlock.Top;
  placement.DrawingWidth = form.SketchBlock.Width;
  placement.DrawingHeight = form.SketchBlock.Height;
  placement.PageWidth = form.PaperWidth;
  placement.PageHeight = form.PaperHeight;
  placement.PrintScale = page->PrintScale;
  placement.LeftOffset = 0.25;
  placement.TopOffset = 0.1;
  print::Printer& printer = print::ThePrinter();
  printer.BeginDoc();
  try {
    PrintKVEntitiesByPage(*page, printer.Handle(), placement);
    // Inside the try block, so a failure while ending the document also aborts a job that is still
    // open.
    printer.EndDoc();
  } catch (...) {
    // A job left open would refuse every later print of the run.
    if (printer.Printing()) printer.Abort();
    throw;
  }
}

void TPrintDlg::preview() {
  if (!sketchWindow_) return;
  UpdatePrintOptions();
  TPreviewForm preview(state_, printerChoice_, this);
  // Sketch only has no preview of its own: the options are cleared, and the preview then opens at
  // the current page because the all-pages bit is off.
  preview.Options = Options & kOptionSketchOnly ? 0 : Options;
  preview.Services = Services;
  preview.setWindowTitle(QStringLiteral("Vornay Windows Print Preview"));
  // Options must be set before this call, which reads them to pick the opening page.
  preview.SetSketchForm(*sketchWindow_);
  preview.exec();
}

// Both accept and reject end here, so this is the one place where the dialog writes settings.
// Printer and options are stored only with the default box ticked, while a changed copy count is
// stored either way.
void TPrintDlg::done(int result) {
  if (result != QDialog::Rejected) {
    if (cbSaveAsDefault->isChecked()) {
      UpdatePrintOptions();
      state_.VornwinRegistry->SetInteger(setting::printing::PrintOptionBits, std::int32_t(Options));
      state_.VornwinRegistry->SetInteger(setting::printing::PrinterIndex,
                                         printerChoice_.CurrentPrinterIndex);
    }
    if (Copies != printing(state_, setting::printing::NumberOfCopies))
      state_.VornwinRegistry->SetInteger(setting::printing::NumberOfCopies, Copies);
  }
  QDialog::done(result);
}

bool PrintSketchWindow(ProgramState& state, SketchWindow& window, PrinterChoice& printerChoice,
                       const PrintServices& services, QWidget* parent) {
  // Built before the subject question, so the printer choice is already settled even if the user
  // cancels there.
  TPrintDlg dialog(state, printerChoice, parent);
  const TSketchFile* sketch = sketchOf(&window);
  // Cancelling the subject question returns true, since a cancelled print is not a failed one. An
  // empty subject is accepted when no AskSubject service is given.
  if (sketch && sketch->Subject.IsEmpty() && services.AskSubject && !services.AskSubject(window))
    return true;
  dialog.Services = services;
  dialog.SetSketchForm(window);
  const WindowInstance* instance = window.Instance();
  // A batch window prints with the stored settings at once. As done() is not run on this path, no
  // settings are written.
  if (instance && instance->Block && (instance->Block->IntegrationFlags & kBatchPrint))
    return dialog.SendSketchToPrinter();
  dialog.exec();
  return !dialog.JobFailed;
}

}  // namespace vorn
