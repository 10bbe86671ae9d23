// The frame's side of what the sketch windows ask of it: the prompt and command lines,
// the read-outs, the area summary, the finished area and the "Define Area" dialog.

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "app/model/area_code_table.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/window_instance.h"
#include "app/sketch/dial_panel.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/text_command.h"
#include "app/ui/area_summary.h"
#include "app/ui/area_list_dialog.h"
#include "app/ui/calculated_areas_dialog.h"
#include "app/ui/category_define_area_dialog.h"
#include "app/ui/code_grid_define_area_dialog.h"
#include "app/ui/comment_dialogs.h"
#include "app/ui/configuration_dialog.h"
#include "app/ui/copy_special_dialog.h"
#include "app/ui/curve_property_dialog.h"
#include "app/ui/custom_polygon_dialog.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/directory_dialog.h"
#include "app/ui/fill_pattern_dialog.h"
#include "app/ui/filter_dialog.h"
#include "app/ui/font_dialog.h"
#include "app/ui/goto_corner_dialog.h"
#include "app/ui/hidden_form.h"
#include "app/ui/icon_selection_dialog.h"
#include "app/ui/icon_size_dialog.h"
#include "app/ui/layer_dialog.h"
#include "app/ui/line_style_dialog.h"
#include "app/ui/main_form.h"
#include "app/ui/modal_runner.h"
#include "app/ui/scale_dialog.h"
#include "app/ui/text_entry_dialog.h"
#include "app/ui/yes_no_dialog.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// The row of the define dialog that is selected beforehand when the caller asks for a site area;
// it has to follow the order of the dialog's rows.
constexpr int kSiteRow = 6;

// Shared by ChooseAreaDefinition and by style 0 of ChooseAreaDefinitionInStyle. Cancelling, and
// accepting with no row selected, both give an empty result, so callers have one case to test.
std::optional<AreaDefinitionChoice> chooseInDefineDialog(QWidget* parent, bool siteRow,
                                                         const QString& caption) {
  TNewDefineAreaDialog dialog(parent);
  if (siteRow) dialog.SelectRow(kSiteRow);
  // An empty caption leaves the dialog its own title.
  if (!caption.isEmpty()) dialog.setWindowTitle(caption);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const TDDA* definition = dialog.SelectedDefinition();
  if (!definition) return std::nullopt;
  // The definition is passed on as a pointer after the dialog is gone, so it has to belong to
  // something that lives longer than the dialog.
  return AreaDefinitionChoice{definition, dialog.AreaNameText(), dialog.NameTabActive(),
                              dialog.GetPosNeg()};
}

}  // namespace

// The text is kept beside the label, so Prompt() returns what was set here whatever the label
// shows later.
void TMainForm::SetPrompt(const QString& text) {
  prompt_ = text;
  lStatus->setText(text);
}

QString TMainForm::Prompt() const { return prompt_; }

QString TMainForm::CommandLineText() const { return lCommandLine->text(); }

// The text is stored even when the line is hidden, so CommandLineText() returns it in both cases.
void TMainForm::SetCommandLine(const QString& text, bool shown) {
  lCommandLine->setText(text);
  lCommandLine->setVisible(shown);
}

// The namespace has to be written out: inside the class the bare name finds this member, which
// hides the free function. The other wrappers below that share a name with a free function do the
// same.
void TMainForm::ShowHiddenForm() { vorn::ShowHiddenForm(this); }

void TMainForm::ShowCalculatedAreas(SketchWindow& window) {
  vorn::ShowCalculatedAreas(window, this);
}

// The dialog starts from the caller's pattern and colour. Cancelling returns nothing, so a caller
// can tell it from accepting the same values.
std::optional<FillChoice> TMainForm::ChooseFillPattern(std::uint16_t pattern, std::uint32_t color) {
  TNewFillPatternDialog dialog(this);
  dialog.SetPattern(pattern);
  dialog.SetColor(color);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FillChoice{dialog.GetPattern(), dialog.GetColor()};
}

void TMainForm::ShowLayerConfiguration() {
  TLayerConfigurationDialog dialog(this);
  dialog.exec();
}

// The dialog works on the page it is given; the result tells the caller whether it was accepted.
bool TMainForm::EditPageFilter(TSketchPage& page) {
  TFilterDialog dialog(this);
  dialog.SetPage(&page);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Read from the page instead of simply being checked, since accepting the dialog can also leave
  // the page without an active filter.
  FilterButton->setChecked(page.FilterActive());
  return true;
}

// The area goes first: the selection is loaded only when no area is given.
bool TMainForm::EditLineStyle(TDrawableArea* area, TSelection* selection) {
  TLineWallStyleDialog dialog(this);
  dialog.SetArea(area);
  if (!area) dialog.LoadSelection(selection);
  return dialog.exec() == QDialog::Accepted;
}

bool TMainForm::EditConfiguration(int pageIndex) { return RunConfigurationDialog(this, pageIndex); }

bool TMainForm::EditScale() { return RunScaleDialog(this); }

void TMainForm::EditSketchComment(TSketchForm& form) {
  InstanceBlock* block = form.Block();
  // A reference into the sketch file, so the assignment after the dialog changes the sketch
  // itself.
  std::vector<std::string>& lines = block->SketchFile->SketchComments.CommentLines;
  TSketchCommentDialog dialog(this);
  // With no comment in the sketch, the dialog keeps the lines it starts with instead of being
  // emptied.
  if (!lines.empty()) dialog.SetLines(lines);
  if (RunModal(dialog) == QDialog::Accepted) {
    lines = dialog.Lines();
    // Counts the edit as a change of the sketch; it is raised only on acceptance, as cancelling
    // leaves the lines untouched.
    ++block->ChangeCount;
  }
  // Stands outside the acceptance test: defaults changed in the dialog are saved even when the
  // sketch's own comment is cancelled.
  if (dialog.DefaultsChanged) SaveDefaultComment();
}

void TMainForm::CopySpecial(TSketchForm& form) { TDCopySpecial(form, this).Execute(); }

bool TMainForm::AskCorner(std::uint16_t& corner) { return RunGotoCorner(corner); }

// Differs from SelectSiteAreaDialog only in the flag that tells the shared dialog whether a site
// area is wanted.
TDrawableArea* TMainForm::SelectAreaDialog(const TDrawableAreaList& list) {
  return ChooseAreaInDialog(list, false);
}

TDrawableArea* TMainForm::SelectSiteAreaDialog(const TDrawableAreaList& list) {
  return ChooseAreaInDialog(list, true);
}

bool TMainForm::ShowCurvePropertyDialog(double& rise, double& run, double chord) {
  return vorn::ShowCurvePropertyDialog(rise, run, chord);
}

bool TMainForm::AskIconSize(double& xScale, double& yScale, const Extents& extents) {
  return vorn::AskIconSize(xScale, yScale, extents);
}

bool TMainForm::EditTextEntry(std::string& text, TFont& font) {
  return vorn::EditTextEntry(text, font);
}

std::optional<std::string> TMainForm::ChooseDirectory(const std::string& suffix,
                                                      const std::string& folder) {
  return vorn::ChooseDirectory(suffix, folder);
}

// Follows the same course as EditSketchComment: the table goes back into the sketch only on
// acceptance, while changed defaults are saved either way.
void TMainForm::ViewCommentTable(TSketchForm& form) {
  InstanceBlock* block = form.Block();
  TCommentTableDialog dialog(this);
  dialog.LoadTable(block->SketchFile->CommentTable);
  if (RunModal(dialog) == QDialog::Accepted) {
    dialog.StoreTable(block->SketchFile->CommentTable);
    ++block->ChangeCount;
  }
  if (dialog.DefaultsChanged) SaveDefaultCommentTable();
}

void TMainForm::SetReadout(Readout readout, const QString& text) {
  // In the order of Readout.
  QLabel* const panels[] = {DrawnCaption, DistanceP, RunP,        RiseP,
                            AngleP,       EastWestP, NorthSouthP, SurveyCallPanel};
  // The enumerator's value is the index, without a range check. A new Readout value needs its
  // label at the same place in the array above.
  panels[static_cast<int>(readout)]->setText(text);
}

void TMainForm::SetDialDegrees(double degrees) { Rosette->SetDegrees(degrees); }

// Adds a spare row at the end of the box for passing text. With three rows, the spare one gets
// index 3; ShowOnBorrowedAreaSummary writes to it and ReturnAreaSummary removes it again. The
// calls have to come in that order, and each borrowing needs its return.
void TMainForm::BorrowAreaSummary() {
  // Raised before the row is added, because adding to or selecting in the box can emit its change
  // signals.
  SummaryBoxBusy = true;
  const int count = AreaComboBox->count();
  // The spare row starts with the last row's text, or empty in an empty box.
  AreaComboBox->addItem(count > 0 ? AreaComboBox->itemText(count - 1) : QString());
}

// Writes to the last row without checking that it is borrowed, so a call without BorrowAreaSummary
// before it would overwrite a real entry.
void TMainForm::ShowOnBorrowedAreaSummary(const QString& text) {
  const int last = AreaComboBox->count() - 1;
  if (last < 0) return;
  AreaComboBox->setItemText(last, text);
  AreaComboBox->setCurrentIndex(last);
}

void TMainForm::ReturnAreaSummary() {
  if (AreaComboBox->count() > 0) AreaComboBox->removeItem(AreaComboBox->count() - 1);
  // Selects the last real row. In a box that is now empty the index is -1, which Qt takes as no
  // selection.
  AreaComboBox->setCurrentIndex(AreaComboBox->count() - 1);
  // Lowered last, so the flag still stands while the row is removed and the selection moves.
  SummaryBoxBusy = false;
}

// The message is sent, not posted, so by the usual Windows rule it has been handled when this
// returns.
void TMainForm::AreaDone() { SendMessageA(handle_, WM_VNWAREADONE, 0, 0); }

std::optional<AreaDefinitionChoice> TMainForm::ChooseAreaDefinition(bool siteRow) {
  return chooseInDefineDialog(this, siteRow, {});
}

std::optional<AreaDefinitionChoice> TMainForm::EditAreaProperties(const QString& caption) {
  TNewDefineAreaDialog dialog(this);
  dialog.setWindowTitle(caption);
  if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  const TDDA* definition = dialog.SelectedDefinition();
  if (!definition) return std::nullopt;
  // With the name tab in front the name comes from that tab; otherwise it is read from the
  // dialog's AreaName field.
  const std::string name =
      dialog.NameTabActive() ? dialog.AreaNameText() : dialog.AreaName->text().toStdString();
  return AreaDefinitionChoice{definition, name, dialog.NameTabActive(), dialog.GetPosNeg()};
}

// An empty result means cancelled, so no number of sides has to be set aside for that.
std::optional<int> TMainForm::AskPolygonSides() {
  TCustomPolygonDialog dialog(this);
  if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.SideCount();
}

void TMainForm::OpenIconSelection() { TIconSelectionDialog::Open(this); }

void TMainForm::OpenTextEntry() {
  // Without an active sketch window there is nothing to clear, and the dialog opens all the same.
  if (TSketchForm* form = GetActiveSketchForm()) form->ClearShortCuts();
  // Made on the heap with the frame as parent, because the dialog is not modal and stays open
  // after this method returns.
  auto* dialog = new TTextEntryDialog(this);
  // Beside the frame's right edge, as the icon dialog opens, below the frame's title bar
  // and on the screen. Its width is known once it is laid out; its window frame is not
  // known before it is shown, so it is placed by its inside, taking the frame's borders
  // for its own (a maximised frame has none beside its title bar).
  dialog->adjustSize();
  // Before the frame has a native window there is no handle to ask, and the borders count as zero.
  const QMargins borders = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QRect frame = frameGeometry();
  const QRect screen = dialog->screen()->availableGeometry();
  const int outerWidth = dialog->width() + borders.left() + borders.right();
  // On a screen from 0 to 1920, a frame at 100 that is 1000 wide and a dialog 302 wide with
  // borders give 1100 - 302 - 2 = 796. A frame that reaches past the screen is cut to 1920, giving
  // 1616. The edges are summed as left plus width since QRect::right() is one pixel less.
  const int left = std::max(
      screen.left(),
      std::min(frame.left() + frame.width(), screen.left() + screen.width()) - outerWidth - 2);
  // geometry() leaves out the window frame, so its top lies below the title bar; the screen's top
  // is the upper limit.
  const int top = std::max(screen.top(), geometry().top());
  // setGeometry places the inside of a window, so the borders are added back to the outer corner
  // worked out above.
  dialog->setGeometry(QRect(QPoint(left + borders.left(), top + borders.top()), dialog->size()));
  dialog->show();
  // A tool window is not made active by being shown, and the user opened it to type.
  QEvent focus(TextEntryFocusEvent);
  // Sent directly, so the dialog has handled the event before it goes out of scope here.
  QCoreApplication::sendEvent(dialog, &focus);
}

void TMainForm::ShowFreeFormSummary(bool on) {
  QFont font = AreaComboBox->font();
  font.setBold(on);
  AreaComboBox->setFont(font);
  // A newly made palette sets no colours of its own, so with the mode off the box goes back to the
  // colours it inherits.
  QPalette colours;
  if (on) {
    colours = AreaComboBox->palette();
    // The background roles turn black and the text roles yellow. Several roles are set because
    // widget styles differ in which of them they paint a combo box with.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
      colours.setColor(role, Qt::black);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
      colours.setColor(role, Qt::yellow);
  }
  AreaComboBox->setPalette(colours);
  // The mode's own line comes or goes.
  const TSketchForm* form = liveSketchForm();
  // Shows the page again after the change, or null when there is no live sketch window.
  showPage(form ? form->CurrentPage() : nullptr);
}

// The stored mode picks one of three dialogs, and each result comes back in the same form. The
// siteRow flag has an effect only in style 0.
std::optional<AreaDefinitionChoice> TMainForm::ChooseAreaDefinitionInStyle(
    bool siteRow, const std::string& caption) {
  const QString title = QString::fromStdString(caption);
  switch (VornwinRegistry->Integer(setting::v2::TrazelMode)) {
    case 0: return chooseInDefineDialog(this, siteRow, title);
    case 1: {
      // This style lists the loaded definitions, so without a list there is nothing to choose and
      // the result is the same as for cancelling.
      if (!DDAList) return std::nullopt;
      TDefineAreaDlg dialog(this);
      if (!title.isEmpty()) dialog.setWindowTitle(title);
      dialog.Assign(*DDAList);
      dialog.ShowCategory(TDefineAreaDlg::kLiving);
      if (dialog.exec() != QDialog::Accepted || !dialog.GetSelected()) return std::nullopt;
      const TDDA* definition = dialog.GetSelected();
      // This dialog asks for neither name nor sign: the name is its default one, marked as given
      // by name, and the sign comes from the definition.
      return AreaDefinitionChoice{definition, TDefineAreaDlg::GetDefaultName(), true,
                                  definition->Positive};
    }
    case 2: {
      // Without an active sketch that has a panel, the code grid is opened with a null instance.
      TSketchForm* form = GetActiveSketchForm();
      return ChooseAreaInCodeGrid(this, form && form->Panel() ? &form->Panel()->Instance : nullptr,
                                  title);
    }
    // An unknown number in the settings counts as no choice and opens no dialog.
    default: return std::nullopt;
  }
}

bool TMainForm::AskYesNo(const QString& text, bool& showAgain) {
  TYesNoDialog dialog(this);
  dialog.TextLabel->setText(text);
  // Called after the text is set, since the room needed depends on it.
  dialog.ShrinkTextArea();
  dialog.YesNoBox->setChecked(showAgain);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Taken over whatever the answer was, so a user who declines can still change whether the
  // question appears again.
  showAgain = dialog.YesNoBox->isChecked();
  return ok;
}

bool TMainForm::ChooseTextFont(LOGFONTA& font, COLORREF& color) {
  const std::optional<FontChoice> chosen = RunFontDialog(this, {font, color});
  // On cancel the caller's font and colour stay as they were; they are overwritten together after
  // acceptance.
  if (!chosen) return false;
  font = chosen->Font;
  color = chosen->Color;
  return true;
}

}  // namespace vorn
