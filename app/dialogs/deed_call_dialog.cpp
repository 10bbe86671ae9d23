// The deed-call window: the keyed entry over the prompts, the table of the page's tract
// descriptions, its expansion and layout, and the call edits through the sketch window.

#include "app/dialogs/deed_call_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/model/drawable_area.h"
#include "app/model/entity_records.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/trace.h"
#include "app/dialogs/survey_sketch.h"
#include "app/dialogs/survey_dialog_widgets.h"
#include "app/output/survey_text.h"
#include "app/dialogs/top_most_windows.h"
#include "platform/win/beep.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {

namespace {

// Runs the window where survey calls are keyed prompt by prompt and the tracts of the active
// sketch are listed call by call. Enter in Input goes through eventFilter to ProcessInput, which
// hands the text to entry_ and acts on the result. Edits from the table go through runCallCommand,
// which clears idle_ while the sketch works, so that closeEvent refuses to close. RefillTable
// rebuilds rows_ and the table together, so a table row index is also an index into rows_. Layout
// ends in a refill, because row heights depend on the text column's width.
constexpr int kMargin = 8, kRightMargin = 11, kGap = 7;
constexpr int kButtonWidth = 90, kButtonHeight = 25, kLineHeight = 21;
// The height with the table open. layoutControls puts back any other height; the collapsed height,
// 85, is worked out there from the controls.
constexpr int kExpandedHeight = 181;
constexpr int kNumberColumnWidth = 40, kTextColumnWidth = 414;
constexpr int kRowHeight = 17, kWrappedLineHeight = 14;
// The lines of a tract being drawn that close it: the open end and the closing lines.
constexpr std::size_t kDrawnAreaClosingLines = 5;
const QColor kNumberColour(0, 0, 255);

// Exactly the one letter or key, typed without Ctrl or Alt.
bool plainKey(const QKeyEvent* key, int code) {
  // Shift is let through, so e and E both match.
  return key->key() == code && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

TViewDeedCallDialog::TViewDeedCallDialog(ProgramState& state, QWidget* parent)
    : TMyExpandForm("TViewDeedCallDialog", parent), state_(state), entry_(state) {
  setObjectName(QStringLiteral("TViewDeedCallDialog"));
  setWindowTitle(QStringLiteral("Deed Calls"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  Panel1 = new QFrame(this);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  auto* lastCallLabel = new QLabel(QStringLiteral("Last Call:"), Panel1);
  lastCallLabel->move(4, 4);
  LastCall = new QLabel(Panel1);
  LastCall->setObjectName(QStringLiteral("LastCall"));
  LastCall->move(70, 4);
  CallNumber = new QLabel(Panel1);
  CallNumber->setObjectName(QStringLiteral("CallNumber"));
  CurrentCall = new QLabel(this);
  CurrentCall->setObjectName(QStringLiteral("CurrentCall"));
  CurrentCall->setFrameShape(QFrame::Panel);
  CurrentCall->setFrameShadow(QFrame::Sunken);
  Input = new QLineEdit(this);
  Input->setObjectName(QStringLiteral("Input"));
  Label1 = new QLabel(QStringLiteral("Deed Calls"), this);
  CloseButton = button(this, "CloseButton", "&Close");
  ExpandBtn = button(this, "ExpandBtn", ">> &Expand");
  EditCall = button(this, "EditCall", "&Edit Call");
  InsertCall = button(this, "InsertCall", "&Insert Call");
  DeleteCall = button(this, "DeleteCall", "&Delete Call");
  ShortCalls = new QCheckBox(QStringLiteral("&Abbreviate"), this);
  ShortCalls->setObjectName(QStringLiteral("ShortCalls"));
  OvcTable1 = new QTableWidget(0, 2, this);
  OvcTable1->setObjectName(QStringLiteral("OvcTable1"));
  OvcTable1->horizontalHeader()->hide();
  OvcTable1->verticalHeader()->hide();
  OvcTable1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  OvcTable1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The header's own minimum could otherwise hold rows taller than the 17 pixels RefillTable asks
  // for.
  OvcTable1->verticalHeader()->setMinimumSectionSize(1);
  OvcTable1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  OvcTable1->setSelectionMode(QAbstractItemView::NoSelection);
  OvcTable1->setWordWrap(true);
  OvcTable1->setColumnWidth(0, kNumberColumnWidth);
  OvcTable1->setColumnWidth(1, kTextColumnWidth);

  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  connect(ExpandBtn, &QPushButton::clicked, this, &TViewDeedCallDialog::ExpandBtnClick);
  connect(EditCall, &QPushButton::clicked, this, &TViewDeedCallDialog::EditCallClick);
  connect(InsertCall, &QPushButton::clicked, this, &TViewDeedCallDialog::InsertCallClick);
  connect(DeleteCall, &QPushButton::clicked, this, &TViewDeedCallDialog::DeleteCallClick);
  connect(ShortCalls, &QCheckBox::clicked, this, &TViewDeedCallDialog::RefillTable);
  // Takes the new row, the first of the signal's four numbers, and drops the column and the former
  // cell.
  connect(OvcTable1, &QTableWidget::currentCellChanged, this,
          [this](int row) { rowActivated(row); });
  connect(OvcTable1, &QTableWidget::cellDoubleClicked, this, &TViewDeedCallDialog::EditCallClick);
  // Has to follow the creation of the controls, since findChildren finds those that exist by now.
  // A control added further down would miss the handling of Esc and Ctrl+F11.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  // The sum is 40 + 414 + 19 + 8 + 7 + 90 + 11 = 589. layoutControls takes the same parts off
  // again: buttons at 488, panel and table 473 wide, text column 473 - 40 - 19 = 414.
  resize(kNumberColumnWidth + kTextColumnWidth + 19 + kMargin + kGap + kButtonWidth + kRightMargin,
         height());
  RestoreWindowState();
  if (state_.VornwinRegistry->Boolean(setting::survey::SurveyExpandInputDialog)) SetExpand(true);
  // setChecked does not emit clicked, so it starts no refill. It must come before applyExpansion,
  // which ends in RefillTable and reads the box there.
  ShortCalls->setChecked(state_.VornwinRegistry->Boolean(setting::survey::SurveyShortCalls));
  applyExpansion();
  entry_.Reset();
  showState();
  Input->setFocus();
  if (SurveySketch* sketch = ActiveSurveySketch()) sketch->ClearShortCuts();
}

TViewDeedCallDialog::~TViewDeedCallDialog() {
  // The counterpart of ClearShortCuts in the constructor; skipped when no sketch is active.
  if (SurveySketch* sketch = ActiveSurveySketch()) sketch->RestoreShortCuts();
}

// Rebuilds rows_ from the sketch first and then the table from rows_. Without an active sketch or
// area list both end up empty.
void TViewDeedCallDialog::RefillTable() {
  OvcTable1->setUpdatesEnabled(false);
  rows_.clear();
  std::size_t remembered = 0;  // the row of the next call, counted from 1
  std::uint8_t tract = 0;
  SurveySketch* sketch = ActiveSurveySketch();
  TDrawableAreaList* list = sketch ? sketch->SurveyAreaList() : nullptr;
  const std::vector<TDrawableArea*> areas = list ? list->Areas() : std::vector<TDrawableArea*>();
  for (TDrawableArea* area : areas) {
    if (!area->Outline || !IsSiteArea(*area)) continue;
    // The tract number goes up just for areas that pass the test above, so skipped areas leave no
    // gap in the numbering.
    SurveyTextLines lines = BuildTractDescription(*area, ++tract, ShortCalls->isChecked(), true,
                                                  ActiveSketchTerms(state_));
    if (!lines.empty() && lines.back().ends_with(';')) lines.back().pop_back();
    const bool drawn = !list->IsAreaFinished(area);
    const std::size_t count = lines.size();
    // count keeps the full number of lines, because the test for numbered rows below measures from
    // the original end. A drawn tract of fewer than five lines shows none of them.
    if (drawn) lines.resize(count >= kDrawnAreaClosingLines ? count - kDrawnAreaClosingLines : 0);
    // The first two lines and the last 4 (closed) or 5 (open) are not calls. Of 10 lines, a
    // closed, finished tract has indexes 2 to 5 as calls 1 to 4; an open one being drawn is cut to
    // 5 lines and has indexes 2 to 4 as calls 1 to 3.
    const std::size_t tail = area->GetClosed() ? 4 : 5;
    std::int16_t k = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // An empty line gives no row and uses up no call number.
      if (lines[i].empty()) continue;
      TTableLine row{"", lines[i], nullptr, 0};
      if (i >= 2 && i + tail < count) {
        row.CallNumber = ++k;
        row.CallNumberText = std::to_string(k) + " -";
        row.Area = area;
      }
      rows_.push_back(row);
    }
    if (drawn) {
      // The waiting row for the next call: after 3 calls it reads "4 -". Its CallNumber stays 0,
      // at which runCallCommand returns without touching the sketch.
      rows_.push_back({std::to_string(k + 1) + " -", "", area, 0});
      remembered = rows_.size();
      rows_.emplace_back();
    }
    rows_.emplace_back();
  }
  // The window ends with the last tract, not with the rows that part tracts.
  while (!rows_.empty() && rows_.back().CallNumberText.empty() && rows_.back().LineText.empty())
    rows_.pop_back();

  // Deletes the old items; the table takes ownership of the new ones set below.
  OvcTable1->clearContents();
  OvcTable1->setRowCount(int(rows_.size()));
  const QFontMetrics metrics(OvcTable1->font());
  const int textWidth = OvcTable1->columnWidth(1);
  for (int r = 0; r < int(rows_.size()); ++r) {
    const TTableLine& row = rows_[r];
    auto* number = new QTableWidgetItem(QString::fromStdString(row.CallNumberText));
    number->setTextAlignment(Qt::AlignCenter);
    OvcTable1->setItem(r, 0, number);
    const QString text = fromWindows(row.LineText);
    OvcTable1->setItem(r, 1, new QTableWidgetItem(text));
    const int width = metrics.horizontalAdvance(text);
    // A text 900 pixels wide in a column of 414 gives 900 / 414 + 1 = 3 lines, so 3 * 14 + 3 = 45
    // pixels.
    OvcTable1->setRowHeight(
        r, width > textWidth ? (width / textWidth + 1) * kWrappedLineHeight + 3 : kRowHeight);
  }
  // Goes to the waiting row of the last tract being drawn, or else to the last row. The trimming
  // above cannot remove the waiting row, as its number text is not empty. No rows at all gives -1.
  const int active = remembered > 0 ? int(remembered) - 1 : int(rows_.size()) - 1;
  if (active >= 0) {
    OvcTable1->setCurrentCell(active, 0);
    OvcTable1->scrollToItem(OvcTable1->item(active, 0), QAbstractItemView::PositionAtTop);
  }
  // Called outright because currentCellChanged comes only when the current cell changes, while the
  // new items need their colours each time. A row of -1 disables the three call buttons.
  rowActivated(active);
  CallNumber->setText(QStringLiteral("P/U"));
  OvcTable1->setUpdatesEnabled(true);
}

void TViewDeedCallDialog::rowActivated(int row) {
  // Blank rows, headings and closing lines have no number text, so the call buttons are off on
  // them.
  const bool numbered = row >= 0 && row < int(rows_.size()) && !rows_[row].CallNumberText.empty();
  for (QPushButton* command : {EditCall, InsertCall, DeleteCall})
    command->setEnabled(numbered && idle_);
  for (int r = 0; r < OvcTable1->rowCount(); ++r)
    if (QTableWidgetItem* number = OvcTable1->item(r, 0))
      number->setForeground(r == row ? palette().color(QPalette::Text) : kNumberColour);
}

void TViewDeedCallDialog::ExpandBtnClick() {
  SetExpand(!Expand());
  applyExpansion();
}

// Hides or shows the table's controls before layoutControls sets the height that goes with them.
void TViewDeedCallDialog::applyExpansion() {
  ExpandBtn->setText(Expand() ? QStringLiteral("<< Co&llapse") : QStringLiteral(">> &Expand"));
  for (QWidget* part : std::initializer_list<QWidget*>{OvcTable1, ShortCalls, Label1, EditCall,
                                                       InsertCall, DeleteCall})
    part->setVisible(Expand());
  layoutControls();
}

void TViewDeedCallDialog::resizeEvent(QResizeEvent* event) {
  TMyExpandForm::resizeEvent(event);
  layoutControls();
}

// Places everything from the window's width and then forces the height. On a visible window the
// resize brings a nested call through resizeEvent; that one finds the height already right, which
// ends the recursion.
void TViewDeedCallDialog::layoutControls() {
  const int right = width() - kRightMargin - kButtonWidth;
  CloseButton->setGeometry(right, kMargin, kButtonWidth, kButtonHeight);
  ExpandBtn->setGeometry(right, kMargin + kButtonHeight + 4, kButtonWidth, kButtonHeight);
  // bottom() is the last pixel inside the rectangle, so this is a gap of 4. The buttons land at
  // 66, 94 and 122 and the check box at 150, within the 181 of the expanded window.
  int y = ExpandBtn->geometry().bottom() + 5;
  for (QPushButton* command : {EditCall, InsertCall, DeleteCall}) {
    command->setGeometry(right, y, kButtonWidth, kButtonHeight);
    y += kButtonHeight + 3;
  }
  ShortCalls->setGeometry(right, y, kButtonWidth, kLineHeight);
  CurrentCall->setGeometry(kMargin, kMargin, right - kGap - kMargin, kLineHeight);
  Input->setGeometry(kMargin, kMargin + kLineHeight + 4, right - kGap - kMargin, kLineHeight);
  Panel1->setGeometry(kMargin, Input->geometry().bottom() + 5, right - kGap - kMargin, 25);
  CallNumber->setGeometry(Panel1->width() - 40, 4, 36, 17);
  LastCall->resize(Panel1->width() - 120, 17);
  // Input ends at pixel 53, so the panel runs from 58 to 82 and this is 83. Collapsed, the window
  // is 85 high; expanded, the table starts at 87 and is 181 - 87 - 30 = 64 high.
  const int panelBottom = Panel1->geometry().bottom() + 1;
  if (Expand()) {
    if (height() != kExpandedHeight) resize(width(), kExpandedHeight);
    const int top = panelBottom + 4;
    OvcTable1->setGeometry(kMargin, top, Panel1->width(), height() - top - 30);
    OvcTable1->setColumnWidth(1, OvcTable1->width() - kNumberColumnWidth - 19);
    Label1->setGeometry(kMargin + 15, OvcTable1->geometry().bottom() + 6, 200, 17);
  } else if (height() != panelBottom + 2) {
    resize(width(), panelBottom + 2);
  }
  // Needed after the column width has changed, since the wrapped row heights are reckoned from it.
  RefillTable();
}

void TViewDeedCallDialog::EditCallClick() { runCallCommand(CallCommand::Edit); }
void TViewDeedCallDialog::InsertCallClick() { runCallCommand(CallCommand::Insert); }
void TViewDeedCallDialog::DeleteCallClick() { runCallCommand(CallCommand::Delete); }

// Carries out a command on the current row's call, with the buttons and closing blocked until the
// sketch returns.
void TViewDeedCallDialog::runCallCommand(CallCommand command) {
  const int row = OvcTable1->currentRow();
  // Keys and double clicks in the table come here without passing a button, so the button's state
  // is tested for them too.
  if (!EditCall->isEnabled() || row < 0 || row >= int(rows_.size())) return;
  const std::int16_t n = rows_[row].CallNumber;
  SurveySketch* sketch = ActiveSurveySketch();
  if (n == 0 || !sketch) return;
  for (QPushButton* button : {EditCall, InsertCall, DeleteCall}) button->setEnabled(false);
  idle_ = false;
  // Stays false if the command throws, and the table is then not refilled.
  bool changed = false;
  try {
    SurveyCall call;
    switch (command) {
      case CallCommand::Edit: changed = sketch->EditCall(n, call); break;
      case CallCommand::Insert: changed = sketch->InsertCall(n, call); break;
      case CallCommand::Delete: changed = sketch->DeleteCall(n); break;
    }
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Vwdeedcalls.TViewDeedCallDialog: ") + error.what());
  }
  // However the command ended, the window can close and edit again.
  idle_ = true;
  if (changed) {
    RefillTable();
    // RefillTable has moved the current row to the waiting or last row; after Insert and Delete it
    // goes back to where the user was. Deleting near the end can leave fewer rows, hence the range
    // test.
    if (command != CallCommand::Edit && row < OvcTable1->rowCount())
      OvcTable1->setCurrentCell(row, 0);
  }
  // Turns the buttons on again now that idle_ is true, also when nothing changed and no refill did
  // it.
  rowActivated(OvcTable1->currentRow());
  sketch->ClearShortCuts();
  activateWindow();
  setFocus();
}

void TViewDeedCallDialog::showState() {
  setWindowTitle(QString::fromStdString(entry_.Prompt()));
  CurrentCall->setText(fromWindows(entry_.CurrentCallText()));
  // At the tangency prompt "y" stands ready and selected, so Enter accepts it and typing replaces
  // it.
  if (entry_.State == 15) {
    Input->setText(QStringLiteral("y"));
    Input->selectAll();
  }
}

// Gathers what the entry must know of the sketch, whether the outline is started and how many
// vertices it has, then acts on the entry's answer.
void TViewDeedCallDialog::ProcessInput() {
  SurveySketch* sketch = ActiveSurveySketch();
  DeedCallContext context;
  if (sketch) {
    context.PobSet = sketch->OutlineStarted();
    TDrawableArea* area = CurrentSurveyArea();
    if (area && area->Outline) context.VertexCount = ItemCount(PolylineVertices(area->Outline));
  }
  switch (entry_.Enter(Input->text().toStdString(), context)) {
    case DeedEntryResult::Next:
      // Clearing must come before showState, which may put the ready "y" into Input.
      Input->clear();
      showState();
      break;
    case DeedEntryResult::Invalid:
      MessageBoxA(nullptr, "Invalid input.", "Error", MB_OK);
      // The entry stays in the same state, so the selected text can simply be typed over.
      Input->selectAll();
      break;
    case DeedEntryResult::Refused:
      // A refusal can also have reset the entry, so prompt and call text are shown afresh.
      showState();
      Input->selectAll();
      break;
    case DeedEntryResult::Apply: applyCall(); break;
    case DeedEntryResult::Close: close(); break;
    case DeedEntryResult::GotoCorner: gotoCorner(); break;
  }
}

// Hands the finished call to the sketch. The text and a copy of the call are taken before Reset
// wipes them, and the entry is back at its first prompt by the time the sketch works on the call.
void TViewDeedCallDialog::applyCall() {
  const QString text = fromWindows(entry_.CurrentCallText());
  CurrentCall->setText(text);
  LastCall->setText(text);
  if (state_.VornwinRegistry->Integer(setting::cad::DimensionPlacement) == 1) hide();
  const SurveyCall call = entry_.Call;
  entry_.Reset();
  Input->clear();
  showState();
  if (SurveySketch* sketch = ActiveSurveySketch()) sketch->ApplySurveyCall(call, false);
  Input->setFocus();
}

void TViewDeedCallDialog::gotoCorner() {
  hide();
  // Lets the hiding take effect before the sketch's command starts.
  QCoreApplication::processEvents();
  if (SurveySketch* sketch = ActiveSurveySketch()) sketch->GotoCorner1Click();
  show();
  entry_.Reset();
  Input->clear();
  showState();
}

void TViewDeedCallDialog::askResetCall() {
  {
    // Lives to the end of this block, so it ends with the question, whether the answer is Yes or
    // No.
    const TopMostWindowsLowered lowered;
    if (MessageBoxA(nullptr, "Reset current call?", "Reset Call", MB_YESNO) != IDYES) return;
  }
  entry_.Reset();
  Input->clear();
  Input->setFocus();
  showState();
}

// Sees the keys of the child controls before they do. True swallows a key; false lets the control
// have it.
bool TViewDeedCallDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return TMyExpandForm::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_F11 && (key->modifiers() & Qt::ControlModifier)) {
    ExpandBtnClick();
    return true;
  }
  if (key->key() == Qt::Key_Escape) {
    // State 0 means no call has been begun, so there is nothing to lose by closing.
    if (entry_.State == 0)
      close();
    else
      askResetCall();
    return true;
  }
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == Input) {
    // Other keys go on to the line edit as ordinary typing.
    if (!enter) return false;
    ProcessInput();
    return true;
  }
  // The letters and keys of the call commands act on the table; typed into the entry
  // they are the answers to its prompts.
  if (watched != OvcTable1) return TMyExpandForm::eventFilter(watched, event);
  if (enter || plainKey(key, Qt::Key_E)) {
    EditCallClick();
    return true;
  }
  if (plainKey(key, Qt::Key_Insert) || plainKey(key, Qt::Key_I)) {
    InsertCallClick();
    return true;
  }
  if (plainKey(key, Qt::Key_Delete) || plainKey(key, Qt::Key_D)) {
    DeleteCallClick();
    return true;
  }
  return false;
}

void TViewDeedCallDialog::keyPressEvent(QKeyEvent* event) {
  // The window's keys also act while none of its controls has the focus; Esc resets a
  // call before it closes.
  if (!eventFilter(this, event)) TMyExpandForm::keyPressEvent(event);
}

void TViewDeedCallDialog::closeEvent(QCloseEvent* event) {
  // A call command is still running in the sketch and will return into this object, so it must not
  // be closed and deleted now.
  if (!idle_) {
    MessageBeep(0);
    event->ignore();
    return;
  }
  // Settings are saved here, on an accepted close, and read back by the constructor.
  state_.VornwinRegistry->SetBoolean(setting::survey::SurveyExpandInputDialog, Expand());
  state_.VornwinRegistry->SetBoolean(setting::survey::SurveyShortCalls, ShortCalls->isChecked());
  if (SurveySketch* sketch = ActiveSurveySketch())
    sketch->CheckAbbreviateCalls(ShortCalls->isChecked());
  event->accept();
}

void DeedCallWindow::ShowDeedCallTable(bool expanded, const QWidget* mainWindow) {
  // dialog_ is a QPointer and turns null when the closed window is deleted, so the next call makes
  // a new one.
  const bool opening = !dialog_;
  if (opening) {
    dialog_ = new TViewDeedCallDialog(state_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
  }
  TViewDeedCallDialog& dialog = *dialog_;
  // ExpandBtnClick toggles, so it is called just for a collapsed window; an expanded one is never
  // collapsed from here.
  if (expanded && !dialog.Expand()) dialog.ExpandBtnClick();
  // Shown before it is centred, because frameGeometry takes in the title bar and borders only once
  // the window has them.
  dialog.show();
  // It opens over the middle of the main window, at the size it had when shown.
  if (opening && mainWindow)
    dialog.move(mainWindow->frameGeometry().center() -
                QRect(QPoint(), dialog.frameGeometry().size()).center());
  dialog.raise();
  dialog.activateWindow();
  if (expanded) dialog.OvcTable1->setFocus();
}

void DeedCallWindow::RefreshDeedCallTable() {
  if (dialog_) dialog_->RefillTable();
}

}  // namespace vorn
