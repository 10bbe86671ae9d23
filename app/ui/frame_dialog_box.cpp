// The dialogs the sketch windows and their commands open over the frame.

#include "app/ui/frame_dialog_box.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <filesystem>

#include "app/model/area_code_table.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/window_instance.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/text_command.h"
#include "app/sketch/traced.h"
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
#include "app/ui/subject_dialog.h"
#include "app/ui/text_entry_dialog.h"
#include "app/ui/yes_no_dialog.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

constexpr int kSiteRow = 6;

// Serves ChooseAreaDefinition and style 0 of ChooseAreaDefinitionInStyle. An empty caption leaves
// the dialog's own title. The result is empty both on cancel and when the dialog is accepted
// without a definition selected, so callers can't tell the two apart.
std::optional<AreaDefinitionChoice> chooseInDefineDialog(QWidget* parent, bool siteRow,
                                                         const QString& caption) {
  TNewDefineAreaDialog dialog(parent);
  if (siteRow) dialog.SelectRow(kSiteRow);
  if (!caption.isEmpty()) dialog.setWindowTitle(caption);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const TDDA* definition = dialog.SelectedDefinition();
  if (!definition) return std::nullopt;
  return AreaDefinitionChoice{definition, dialog.AreaNameText(), dialog.NameTabActive(),
                              dialog.GetPosNeg()};
}

}  // namespace

// The vorn:: is needed here and in the other forwarding methods: inside the class the plain name
// finds the member first and hides the free function.
void FrameDialogBox::ShowHiddenForm() { vorn::ShowHiddenForm(&frame_); }

void FrameDialogBox::ShowCalculatedAreas(SketchWindow& window) {
  vorn::ShowCalculatedAreas(window, &frame_);
}

std::optional<FillChoice> FrameDialogBox::ChooseFillPattern(std::uint16_t pattern,
                                                            std::uint32_t color) {
  TNewFillPatternDialog dialog(&frame_);
  // Pattern and colour are loaded before the dialog runs, so it opens on the caller's current
  // fill; on cancel the caller gets nothing and keeps its own values.
  dialog.SetPattern(pattern);
  dialog.SetColor(color);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FillChoice{dialog.GetPattern(), dialog.GetColor()};
}

void FrameDialogBox::ShowLayerConfiguration() {
  TLayerConfigurationDialog dialog(&frame_);
  dialog.exec();
}

bool FrameDialogBox::EditPageFilter(TSketchPage& page) {
  TFilterDialog dialog(&frame_);
  dialog.SetPage(&page);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The filter may have been switched on or off in the dialog, so the frame's button is brought in
  // line with the page. After a cancel the button isn't touched.
  frame_.FilterButton()->setChecked(page.FilterActive());
  return true;
}

bool FrameDialogBox::EditLineStyle(TDrawableArea* area, TSelection* selection) {
  TLineWallStyleDialog dialog(&frame_);
  dialog.SetArea(area);
  // The area takes precedence: the selection is read only when no area is given.
  if (!area) dialog.LoadSelection(selection);
  return dialog.exec() == QDialog::Accepted;
}

bool FrameDialogBox::EditConfiguration(int pageIndex) {
  return RunConfigurationDialog(&frame_, pageIndex);
}

bool FrameDialogBox::EditScale() { return RunScaleDialog(&frame_); }

void FrameDialogBox::EditSketchComment(TSketchForm& form) {
  InstanceBlock* block = form.Block();
  // A reference into the sketch file, so the assignment after OK changes the sketch itself. The
  // form must have a block that holds a sketch file.
  std::vector<std::string>& lines = block->SketchFile->SketchComments.CommentLines;
  TSketchCommentDialog dialog(&frame_);
  // A sketch without comment lines leaves the dialog with the content it was built with.
  if (!lines.empty()) dialog.SetLines(lines);
  if (RunModal(dialog) == QDialog::Accepted) {
    lines = dialog.Lines();
    // Counts one change for each OK, even when the text is the same as before.
    ++block->ChangeCount;
  }
  // Stands outside the OK branch on purpose of the flag: defaults changed in the dialog are saved
  // even when the sketch's comment is cancelled.
  if (dialog.DefaultsChanged) frame_.SaveDefaultComment();
}

void FrameDialogBox::CopySpecial(TSketchForm& form) { TDCopySpecial(form, &frame_).Execute(); }

bool FrameDialogBox::AskCorner(std::uint16_t& corner) { return RunGotoCorner(frame_, corner); }

TDrawableArea* FrameDialogBox::SelectAreaDialog(const TDrawableAreaList& list) {
  return ChooseAreaInDialog(list, false);
}

TDrawableArea* FrameDialogBox::SelectSiteAreaDialog(const TDrawableAreaList& list) {
  return ChooseAreaInDialog(list, true);
}

bool FrameDialogBox::ShowCurvePropertyDialog(double& rise, double& run, double chord) {
  // Without the vorn:: this would call itself without end, since the member takes the same
  // arguments as the free function. The same holds for AskIconSize, EditTextEntry and
  // ChooseDirectory below.
  return vorn::ShowCurvePropertyDialog(rise, run, chord);
}

bool FrameDialogBox::AskIconSize(double& xScale, double& yScale, const Extents& extents) {
  return vorn::AskIconSize(xScale, yScale, extents);
}

bool FrameDialogBox::EditTextEntry(std::string& text, TFont& font) {
  return vorn::EditTextEntry(text, font);
}

std::optional<std::string> FrameDialogBox::ChooseDirectory(const std::string& suffix,
                                                           const std::string& folder) {
  return vorn::ChooseDirectory(suffix, folder);
}

void FrameDialogBox::ViewCommentTable(TSketchForm& form) {
  InstanceBlock* block = form.Block();
  TCommentTableDialog dialog(&frame_);
  dialog.LoadTable(block->SketchFile->CommentTable);
  if (RunModal(dialog) == QDialog::Accepted) {
    // The sketch's table is written only after OK, and the change is counted with it; a cancel
    // leaves both as they were.
    dialog.StoreTable(block->SketchFile->CommentTable);
    ++block->ChangeCount;
  }
  // As with the sketch comment, changed defaults are saved whichever way the dialog was closed.
  if (dialog.DefaultsChanged) frame_.SaveDefaultCommentTable();
}

std::optional<AreaDefinitionChoice> FrameDialogBox::ChooseAreaDefinition(bool siteRow) {
  return chooseInDefineDialog(&frame_, siteRow, {});
}

std::optional<AreaDefinitionChoice> FrameDialogBox::EditAreaProperties(const TArea& area,
                                                                       const QString& caption) {
  TNewDefineAreaDialog dialog(&frame_);
  dialog.setWindowTitle(caption);
  dialog.ShowArea(area);
  // Must be read after ShowArea and before the dialog runs, as it records what the area opened on.
  // If the area's type matches no row, this may be null; when it is still null after OK, the two
  // are equal and the type is looked up by the area's own code. Picking another row makes them
  // differ, and the picked definition is used.
  const TDDA* shown = dialog.SelectedDefinition();
  if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  const TDDA* definition = dialog.SelectedDefinition();
  // A code that no row or level stands for (a floor of a later category) is kept while
  // the user leaves the row and level as they opened.
  if (definition == shown && Program().DDAList)
    if (const TDDA* own = FindAreaType(*Program().DDAList, area.AreaType)) definition = own;
  if (!definition) return std::nullopt;
  // The name comes from the name tab when that is in front, otherwise from the text of the
  // AreaName field.
  const std::string name =
      dialog.NameTabActive() ? dialog.AreaNameText() : dialog.AreaName->text().toStdString();
  return AreaDefinitionChoice{definition, name, dialog.NameTabActive(), dialog.GetPosNeg()};
}

std::optional<int> FrameDialogBox::AskPolygonSides() {
  TCustomPolygonDialog dialog(&frame_);
  if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.SideCount();
}

void FrameDialogBox::OpenIconSelection() { TIconSelectionDialog::Open(&frame_); }

void FrameDialogBox::OpenTextEntry() {
  if (TSketchForm* form = GetActiveSketchForm()) form->ClearShortCuts();
  // Created on the heap with the frame as parent because show() returns at once: a dialog on the
  // stack would be gone when this method ends.
  auto* dialog = new TTextEntryDialog(&frame_);
  // Beside the frame's right edge, as the icon dialog opens, below the frame's title bar
  // and on the screen. Its width is known once it is laid out; its window frame is not
  // known before it is shown, so it is placed by its inside, taking the frame's borders
  // for its own (a maximised frame has none beside its title bar).
  dialog->adjustSize();
  // There is no window handle until the native window exists; the borders then count as zero.
  const QWindow* window = frame_.windowHandle();
  const QMargins borders = window ? window->frameMargins() : QMargins();
  const QRect outer = frame_.frameGeometry();
  const QRect screen = dialog->screen()->availableGeometry();
  const int outerWidth = dialog->width() + borders.left() + borders.right();
  // Example: a screen from 0 to 1920, a frame from 100 to 1300, a dialog 300 wide and borders of 8
  // give an outer width of 316 and a left edge of 1300 - 316 - 2 = 982. If the frame reached to
  // 2200, the screen's edge would count instead: 1920 - 318 = 1602. The outer max keeps the left
  // edge on the screen when the dialog doesn't fit. Left plus width is used because QRect::right()
  // is one less.
  const int left = std::max(
      screen.left(),
      std::min(outer.left() + outer.width(), screen.left() + screen.width()) - outerWidth - 2);
  const int top = std::max(screen.top(), frame_.geometry().top());
  // setGeometry places the inside of the window, so the borders are added back: an outer left of
  // 982 becomes 990 with a border of 8.
  dialog->setGeometry(QRect(QPoint(left + borders.left(), top + borders.top()), dialog->size()));
  dialog->show();
  // A tool window is not made active by being shown, and the user opened it to type.
  QEvent focus(TextEntryFocusEvent);
  // sendEvent delivers before it returns, so the event can live on the stack; a posted one would
  // have to be on the heap.
  QCoreApplication::sendEvent(dialog, &focus);
}

std::optional<AreaDefinitionChoice> FrameDialogBox::ChooseAreaDefinitionInStyle(
    bool siteRow, const std::string& caption) {
  const QString title = QString::fromStdString(caption);
  // The setting picks one of three dialogs; any other value opens none and gives the same empty
  // result as a cancel.
  switch (Program().VornwinRegistry->Integer(setting::v2::TrazelMode)) {
    case 0: return chooseInDefineDialog(&frame_, siteRow, title);
    case 1: {
      if (!Program().DDAList) return std::nullopt;
      TDefineAreaDlg dialog(&frame_);
      if (!title.isEmpty()) dialog.setWindowTitle(title);
      dialog.Assign(*Program().DDAList);
      dialog.ShowCategory(TDefineAreaDlg::kLiving);
      // OK without a selected type counts as a cancel, which also keeps the dereference of the
      // definition below valid.
      if (dialog.exec() != QDialog::Accepted || !dialog.GetSelected()) return std::nullopt;
      const TDDA* definition = dialog.GetSelected();
      // This style takes the name from the dialog class's default and the sign from the
      // definition, where style 0 asks its dialog for both.
      return AreaDefinitionChoice{definition, TDefineAreaDlg::GetDefaultName(), true,
                                  definition->Positive};
    }
    case 2: {
      // The code grid also opens without an active sketch form or panel; it is then given a null
      // instance.
      TSketchForm* form = GetActiveSketchForm();
      return ChooseAreaInCodeGrid(
          &frame_, form && form->Panel() ? &form->Panel()->Instance : nullptr, title);
    }
    default: return std::nullopt;
  }
}

bool FrameDialogBox::AskYesNo(const QString& text, bool& showAgain) {
  TYesNoDialog dialog(&frame_);
  dialog.TextLabel->setText(text);
  dialog.ShrinkTextArea();
  dialog.YesNoBox->setChecked(showAgain);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Written back before returning and whatever the answer, so a changed tick counts even when the
  // dialog is rejected.
  showAgain = dialog.YesNoBox->isChecked();
  return ok;
}

bool FrameDialogBox::ChooseTextFont(LOGFONTA& font, COLORREF& color) {
  const std::optional<FontChoice> chosen = RunFontDialog(&frame_, {font, color});
  // Both references keep their values on cancel; they are overwritten together only when a font
  // was chosen.
  if (!chosen) return false;
  font = chosen->Font;
  color = chosen->Color;
  return true;
}

void FrameDialogBox::EditSubjectInfo(TSketchForm& form) {
  WindowInstance* instance = form.Instance();
  if (!instance || !instance->Block || !instance->Block->SketchFile) return;
  // The returns inside the lambda leave only the lambda, and nothing after it depends on the
  // outcome.
  Handled("Virovir.TMainForm.Info1Click", [&] {
    TSketchFile& sketch = *instance->Block->SketchFile;
    TSubjectInformationDialog dialog(&frame_);
    dialog.SetDetailsVisible(true);
    dialog.LoadFromSubject(sketch.Subject, instance);
    // A sketch never saved has no file to tell of.
    std::error_code error;
    // The overload with an error code reports a failed lookup as false instead of throwing, so an
    // unreachable path is treated like a sketch never saved and the dialog gets a null header.
    const bool saved = !form.FileName().empty() && std::filesystem::exists(form.FileName(), error);
    dialog.ShowFileDetails(saved ? instance->Block->Header.get() : nullptr, form.FileName());
    if (RunModal(dialog) != QDialog::Accepted) return;
    // The subject changes only here, after OK, together with the change count.
    dialog.AssignTo(sketch.Subject);
    ++instance->Block->ChangeCount;
  });
}

}  // namespace vorn
