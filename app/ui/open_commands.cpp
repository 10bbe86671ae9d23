// Opening sketch windows for files of every type, and the New, Open, Revert, Close, Close
// All and Delete commands.

#include "app/ui/open_commands.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>

#include "app/handheld/handheld_import.h"
#include "app/handheld/handheld_transfer_dialogs.h"
#include "app/model/advise.h"
#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/entity_records.h"
#include "app/model/icon_files.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/selection.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/sketch/zoom_command.h"
#include "app/ui/backups.h"
#include "app/ui/code_grid_define_area_dialog.h"
#include "app/ui/delete_dialog.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/file_types.h"
#include "app/ui/help.h"
#include "app/ui/integration_services.h"
#include "app/ui/main_form.h"
#include "app/ui/modal_runner.h"
#include "app/ui/scale_dialog.h"
#include "app/ui/unrecognised_areas.h"
#include "platform/stream/streams.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Opens files into sketch windows and carries out the commands that create, import, revert, close
// and delete sketches. OpenFileByType chooses an opener by the file's type; new windows come from
// CreateSketchWindowNew, which makes an empty one for the opener to fill. Page fitting works on
// whichever page is current, so the page is made current first. Program().ImportingSketch is set
// only while the import command runs, and turns the handheld opener from a new window to the
// active one.
void bringForward(TSketchForm& form) { form.FileSelectionClick(); }

// False when there is no sketch, page or code list; an area whose code has no definition is passed
// over.
bool hasSiteArea(TSketchForm& form) {
  const InstanceBlock* block = form.Block();
  const TSketchPage* page = block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
  if (!page || !Program().DDAList) return false;
  for (const TDrawableArea* area : page->AreaList.Areas())
    if (const TDDA* definition = FindAreaType(*Program().DDAList, area->AreaType);
        definition && Program().DDAList->IsInCategory(kSiteCategory, *definition))
      return true;
  return false;
}

// The error_code form does not throw: a time that cannot be read comes back as the earliest
// possible one, so such a file counts as older in the comparison made by Revert.
std::filesystem::file_time_type modified(const std::string& fileName) {
  std::error_code error;
  return std::filesystem::last_write_time(fileName, error);
}

}  // namespace

std::string OpenFileFolder() {
  return Program().VornwinRegistry
             ? Program().VornwinRegistry->Text(setting::directories::OpenFileDirectory)
             : "";
}

// The name is held both by the form and by its block, and the two must agree; code that renames a
// window goes through here to set both.
void NameSketchWindow(TSketchForm& form, const std::string& fileName) {
  form.SetFileNameAndCaption(fileName);
  if (InstanceBlock* block = form.Block()) block->InstanceFileName = fileName;
}

TSketchForm* OpenSketchFileWindow(TMainForm& frame, const std::string& fileName, bool bound) {
  TSketchForm* form = frame.OpenSketchWindow(fileName, bound);
  // Pending events are handled before the areas are resolved, since that step can put a dialog in
  // front of the new window.
  QApplication::processEvents();
  if (form) {
    ResolveUnrecognisedAreas(*form, [&frame, form](const TArea& area) {
      return ChooseAreaInCodeGrid(&frame, &form->Panel()->Instance, {}, &area);
    });
  }
  return form;
}

HandheldPageFit HandheldPageFitFromSettings() {
  const bool scale =
      Program().VornwinRegistry && Program().VornwinRegistry->Boolean(setting::sound::AutoScale);
  // Centring depends on scaling: with AutoScale off the result is false for both, whatever
  // AutoCenter says.
  return {scale, scale && Program().VornwinRegistry->Boolean(setting::sound::AutoCenter)};
}

// The sketch of a window just opened, when it is to be fitted and has a drawing.
static TSketchFile* fittedSketch(TSketchForm& form, HandheldPageFit fit) {
  InstanceBlock* block = form.Block();
  TSketchFile* sketch = block ? block->SketchFile : nullptr;
  if (!sketch || !(fit.Scale || fit.Centre) || !sketch->CurrentPage ||
      !HasEntities(sketch->CurrentPage->DataArea))
    return nullptr;
  return sketch;
}

// The current page fitted to its form and centred, as asked.
static void fitCurrentPage(TSketchForm& form, TSketchPage& page, HandheldPageFit fit) {
  // ComputeFitScale is given no page and works from the current one, so callers make the page
  // current first. When it has no result, the page keeps its scale.
  if (const std::optional<double> scale = fit.Scale ? ComputeFitScale() : std::nullopt)
    page.SetPrintScale(*scale);
  pnt_2d offset{};
  if (TZoomCommand* zoom = fit.Centre ? form.Panel()->CommandSet().GetZoom() : nullptr)
    zoom->CenterSketch(false, offset);
}

// Each page fitted and centred as asked; the last page stays current.
static void fitHandheldPages(TSketchForm& form, HandheldPageFit fit) {
  TSketchFile* sketch = fittedSketch(form, fit);
  if (!sketch) return;
  for (TSketchPage* page : sketch->Pages()) {
    // The current page is recorded in two places, the scope and the sketch. Both are set before
    // the fit, or the scale would be worked out for another page than the one it is stored in.
    CurrentPageScope::MakeCurrent(page);
    sketch->SetCurrentPage(page);
    fitCurrentPage(form, *page, fit);
  }
  form.PageChanged();
}

TSketchForm* OpenDxfFileWindow(TMainForm& frame, const std::string& fileName) {
  TSketchForm* form = frame.CreateSketchWindowNew();
  NameSketchWindow(*form, fileName);
  ImportDxfDrawing(*form->Block()->SketchFile->CurrentPage, fileName);
  form->RefreshScreen2Click();
  return form;
}

TSketchForm* OpenHandheldFileWindow(TMainForm& frame, const std::string& fileName, bool bound,
                                    HandheldPageFit fit) {
  // File > Import reads into the active window.
  TSketchForm* form =
      Program().ImportingSketch ? GetActiveSketchForm() : frame.CreateSketchWindowNew();
  if (!form) return nullptr;
  if (!Program().ImportingSketch) NameSketchWindow(*form, fileName);
  // Anything but 0 is a failure. The window is then deleted only if it was made here; during an
  // import it is the user's own sketch and stays.
  if (ReadPvnFile(form->Panel()->Instance, fileName) != 0) {
    if (!Program().ImportingSketch) delete form->Window();
    return nullptr;
  }
  if (bound) {
    form->Block()->IntegrationFlags = kBoundToDdeClient;
    frame.Dde().PostDdeStatusOpen(frame.Handle());
  }
  fitHandheldPages(*form, fit);
  frame.StatusLine().UpdateMenuItems();
  // This comes after the fitting, so that a freshly opened file does not count as changed because
  // its pages were scaled or centred.
  form->SetModified(false);
  form->RefreshScreen2Click();
  return form;
}

// More than a test: when the file is already open, its window is brought forward as well, and the
// caller has nothing left to do.
bool CanOpenFile(const FrameWindows& windows, const std::string& fileName) {
  for (TSketchForm* form : windows.SketchForms())
    if (SameFileName(form->FileName(), fileName)) {
      bringForward(*form);
      return false;
    }
  return true;
}

TSketchForm* TMainForm::CreateSketchWindowNew() {
  // A window opened from the command line comes before the frame is shown; laid out
  // inside a hidden frame it would keep the wrong size and no caption.
  if (!isVisible()) show();
  // Asked before the form is created, so that the new window cannot count itself.
  const bool first = windows_->SketchForms().empty();
  TSketchForm* form = TSketchForm::FormCreate(clientArea_, Program());
  if (first) {
    form->Window()->showMaximized();
  } else {
    // Three quarters of the client area: 1200 by 800 gives a window of 900 by 600.
    form->Window()->resize(clientArea_->size() * 3 / 4);
    form->Window()->show();
  }
  form->MakeSketchArea();
  form->Panel()->BlankDataArea();
  clientArea_->setActiveSubWindow(form->Window());
  // The client area activates no child while the frame is inactive (behind a start-up
  // dialog); the new window is the one worked on all the same.
  if (GetActiveSketchForm() != form) subWindowActivated(form->Window());
  // Laid out only now: the window's resizes came before it had a sketch to fit.
  form->FitCurrentPage();
  statusLine_->UpdateMenuItems();
  return form;
}

TSketchForm* TMainForm::CreateSketchWindow(const std::string& fileName) {
  FDefineAreaOnStart = false;
  // Noted before the new window is made, because making it changes which window is active; refuse
  // needs the earlier one to go back to.
  QMdiSubWindow* previous = clientArea_->activeSubWindow();
  const bool previousMaximized = previous && previous->isMaximized();
  TSketchForm* form = CreateSketchWindowNew();
  // The window goes and the one worked on before comes back as it was; then the reason
  // is shown, if the loader has not shown it.
  const auto refuse = [&](const std::string& reason) {
    delete form->Window();
    if (previous) {
      clientArea_->setActiveSubWindow(previous);
      if (previousMaximized) previous->showMaximized();
    }
    if (!reason.empty()) AdviseMessage(reason);
    statusLine_->UpdateMenuItems();
    return nullptr;
  };
  constexpr const char* kInvalid = "File invalid.  Contents could not be restored.";
  // SetFileName loads the file, and a failure shows either as an exception or as the special name
  // tested below. Each way ends in refuse, so a window whose file was not read is not left behind.
  // The general handler stands last, after the two that choose a different message.
  try {
    form->SetFileName(fileName);
    if (form->FileName() == "CLOSEMENOW!") return refuse(kInvalid);
  } catch (const ENewerThenSupported&) {
    return refuse("");
  } catch (const vstream::StreamError& error) {
    return refuse(error.what());  // the file could not be opened
  } catch (const std::exception&) {
    return refuse(kInvalid);
  }
  if (InstanceBlock* block = form->Block()) block->InstanceFileName = fileName;
  clientArea_->setActiveSubWindow(form->Window());
  statusLine_->UpdateMenuItems();
  return form;
}

TSketchForm* TMainForm::OpenSketchWindow(const std::string& fileName, bool bound) {
  // Declared outside the lambda so that the window can still be returned after Handled has run it.
  TSketchForm* form = nullptr;
  Handled("Virovir.TMainForm.OpenSketchWindow", [&] {
    TSketchForm* previous = GetActiveSketchForm();
    // The flags are read before the file is opened, as the new window then becomes the active one.
    // They are passed on only to a window that is bound or that takes the window integration.
    const std::uint32_t inherited =
        previous && previous->Block() ? previous->Block()->IntegrationFlags : 0;
    form = CreateSketchWindow(fileName);
    InstanceBlock* block = form ? form->Block() : nullptr;
    if (!block) return;
    AddToWindowList(*form);
    if (bound) {
      block->IntegrationFlags = inherited | kBoundToDdeClient;
      Dde().PostDdeStatusOpen(Handle());
    }
    if (Program().WindowIntegrationState == 1) {
      // This replaces the value stored for a bound window just above, so the client flag is added
      // again. Moving the state from 1 to 2 means that later windows do not take the integration
      // flag while it stays at 2.
      block->IntegrationFlags =
          inherited | kBoundToWindowIntegration | (bound ? kBoundToDdeClient : 0);
      Program().WindowIntegrationState = 2;
    }
  });
  return form;
}

// Only the two sketch types are checked for being open already; an icon, handheld or DXF file is
// read anew each time. A type not listed is ignored.
void TMainForm::OpenFileByType(const std::string& fileName) {
  switch (GetFileTypeCode(fileName)) {
    case kSketchType:
      if (CanOpenFile(*windows_, fileName))
        if (TSketchForm* form = OpenSketchFileWindow(*this, fileName, false))
          form->RefreshScreen2Click();
      break;
    case kOlderSketchType:
      if (CanOpenFile(*windows_, fileName))
        if (TSketchForm* form = OpenSketchFileWindow(*this, fileName, false)) {
          // Save then writes the current format.
          NameSketchWindow(*form, ChangeFileExtension(fileName, ".VN2"));
          form->RefreshScreen2Click();
        }
      break;
    case kIconType: {
      TSketchForm* form = CreateSketchWindowNew();
      NameSketchWindow(*form, fileName);
      TSketchPage* page = form->Block()->SketchFile->CurrentPage;
      ReadNativeDrawing(fileName, page->ScreenContext, page->DataArea, page->State());
      form->RefreshScreen2Click();
      break;
    }
    case kHandheldType: OpenHandheldFileWindow(*this, fileName, false); break;
    case kDxfType: OpenDxfFileWindow(*this, fileName); break;
    default: break;
  }
}

TSketchForm* TMainForm::FormNewClick() {
  TSketchForm* form = CreateSketchWindowNew();
  form->SetFileNameAndCaption("");
  form->NameWindowMenuItem(form->FileName());
  AddToWindowList(*form);
  form->FitCurrentPage();
  return form;
}

void TMainForm::mnuNewClick() {
  Traced("Virovir.TMainForm.mnuNewClick", [&] {
    FormNewClick()->DefineArea1Click();
    FocusSketchWindow();
  });
}

void TMainForm::mnuOpenClick() {
  try {
    const std::string folder = OpenFileFolder();
    // An exception that reaches this function ends the loop: files opened so far stay open, and
    // the remaining names are not tried.
    for (const std::string& name : RunOpenDialog(*this, folder))
      OpenFileByType(InFolder(folder, name));
    if (TSketchForm* form = GetActiveSketchForm(); form && hasSiteArea(*form))
      form->EnableSurveyMenus();
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception handled in Virovir.TMainForm.mnuOpenClick: ") +
                 error.what());
    AdviseMessage("Unable to open sketch file.");
  }
}

// The pages of another file join the active sketch, which keeps its name and subject.
void TMainForm::mnuImportClick() {
  TSketchForm* form = GetActiveSketchForm();
  InstanceBlock* block = form ? form->Block() : nullptr;
  if (!block || !block->SketchFile) return;
  // A copy, not a reference, since reading another file into this window can overwrite the subject
  // that is put back below.
  const TSubjectInformation subject = block->SketchFile->Subject;
  const std::string name = form->FileName();
  Program().ImportingSketch = true;
  try {
    mnuOpenClick();
  } catch (...) {
    Program().ImportingSketch = false;
    NameSketchWindow(*form, name);
    throw;
  }
  Program().ImportingSketch = false;
  NameSketchWindow(*form, name);
  // Fetched again from the block rather than kept from before the import, because the load may
  // have put another sketch there.
  TSketchFile* sketch = block->SketchFile;
  sketch->Subject.Assign(subject);
  // The last page of the sketch becomes the one shown, in the scope and in the sketch alike.
  if (const std::vector<TSketchPage*> pages = sketch->Pages(); !pages.empty()) {
    CurrentPageScope::MakeCurrent(pages.back());
    sketch->SetCurrentPage(pages.back());
    form->PageChanged();
  }
  ++block->ChangeCount;
}

// The import dialog's options act once the file is open, on its current page alone.
static void loadHandheldImport(TMainForm& frame, const std::string& fileName, bool scale,
                               bool centre) {
  TSketchForm* form = OpenHandheldFileWindow(frame, fileName, false, {});
  if (!form) return;
  // Nothing is returned when neither option was chosen or the page has no entities, and the window
  // then stays as it was opened.
  if (TSketchFile* sketch = fittedSketch(*form, {scale, centre})) {
    CurrentPageScope::MakeCurrent(sketch->CurrentPage);
    fitCurrentPage(*form, *sketch->CurrentPage, {scale, centre});
    form->PageChanged();
    form->RefreshScreen2Click();
  }
  form->SetModified(false);
}

int TMainForm::HandheldDevice1Click(QWidget* owner) {
  // The dialog calls back while it is still running, so the file opens behind it. Capturing the
  // frame is sound because the dialog ends within this call.
  THandheldDialog dialog(Program(), owner,
                         [this](const std::string& fileName, bool scale, bool centre) {
                           loadHandheldImport(*this, fileName, scale, centre);
                         });
  dialog.ShowHelp = ShowHelpIndex;
  dialog.ConnectAndList();
  return RunModal(dialog);
}

void TMainForm::Transfer1Click(QWidget* owner) {
  TTransferDialog dialog(Program(), owner);
  dialog.ShowHelp = ShowHelpIndex;
  dialog.FillFileList();
  RunModal(dialog);
}

// A backup older than the saved file is left alone: the save holds the later work.
void TMainForm::FileRevert1Click() {
  Handled("Virovir.TMainForm.FileRevert1Click", [&] {
    TSketchForm* form = GetActiveSketchForm();
    TSketchPanel* panel = form ? form->Panel() : nullptr;
    if (!panel || !form->Block()) return;
    if (panel->CommandSet().ActiveCommand()) {
      AdviseMessage("Cannot revert while drawing.");
      return;
    }
    // Taken before the load, because the source may be the backup; the window gets its own name
    // back afterwards, so that a later save does not go to the backup file.
    const std::string own = form->FileName();
    const std::string backup = BackupFileName(*form, *windows_);
    const bool ownExists = std::filesystem::exists(own);
    std::string source;
    // With the file saved at 10:00, a backup of 10:05 is loaded and one of 9:50 is not; equal
    // times go to the saved file. If the saved file is gone, a backup of any age serves.
    if (!backup.empty() && std::filesystem::exists(backup) &&
        (!ownExists || modified(backup) > modified(own)))
      source = backup;
    else if (ownExists)
      source = own;
    if (source.empty()) {
      MessageBoxA(nullptr, "File not previously saved.", kApplicationTitle, MB_OK);
      return;
    }
    // Cleared before the load, since the selection refers to entities of the drawing about to be
    // replaced.
    panel->CommandSet().Selection().Clear();
    Load40File(panel->Instance, source);
    CurrentPageScope::MakeCurrent(form->Block()->SketchFile->CurrentPage);
    NameSketchWindow(*form, own);
    // Work restored from the backup is not yet in the sketch's own file, so the window counts as
    // changed; after reading its own file it does not.
    form->SetModified(source == backup);
    statusLine_->ShowPageIndicator(0);
    form->RefreshScreen2Click();
  });
}

void TMainForm::mnuCloseClick() {
  TSketchForm* form = GetActiveSketchForm();
  if (!form) return;
  // Until a forms program connects, a bound window (one opened from the command line)
  // is the user's to close; once one has, its windows close through it.
  const InstanceBlock* block = form->Block();
  if (block && (block->IntegrationFlags & kBoundToDdeClient) && FIntegrationWasActive)
    MacroCloseFile(*this);
  else
    form->Window()->close();
}

// From the last window to the first; the first one that stays ends the command.
void TMainForm::CloseAll1Click() {
  // A copy of the list, as each window that closes leaves the client area's own list.
  const QList<QMdiSubWindow*> windows = clientArea_->subWindowList();
  for (auto window = windows.rbegin(); window != windows.rend(); ++window)
    if (!(*window)->close()) return;
}

void TMainForm::Delete1Click() {
  Handled("Virovir.TMainForm.Delete1Click", [&] {
    TDeleteDialog dialog(this);
    dialog.SetFolder(Program().VornwinRegistry
                         ? Program().VornwinRegistry->Text(setting::directories::SaveFileDirectory)
                         : "");
    if (dialog.exec() != QDialog::Accepted) return;
    std::string refused;
    for (const std::string& name : dialog.SelectedFiles()) {
      std::error_code error;
      // The result is also false, with no error set, for a file that no longer exists, so such a
      // name is reported as well. One failure does not stop the others from being deleted.
      if (!std::filesystem::remove(name, error)) refused += "\n" + name;
    }
    if (!refused.empty())
      MessageBoxA(nullptr, win::utf8ToCp1252("These files could not be deleted:" + refused).c_str(),
                  "Delete", MB_OK | MB_ICONERROR);
  });
}

}  // namespace vorn
