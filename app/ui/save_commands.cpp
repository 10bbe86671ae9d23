// Save and Save As, their guarded writers, and the refusal of types the program only reads.

#include "app/ui/save_commands.h"

#include <QString>
#include <filesystem>
#include <optional>

#include "app/handheld/handheld_export.h"
#include "app/model/entity_records.h"
#include "app/model/icon_files.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_page.h"
#include "app/model/trace.h"
#include "app/output/page_image_files.h"
#include "app/output/page_metafile_files.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/file_types.h"
#include "app/ui/main_form.h"
#include "app/ui/open_commands.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Each save command starts from the active sketch window and ends in a writer chosen by the type
// of the file name. The sketch and handheld writers are wrapped so that a standard exception
// becomes a trace message and a false result, and the window takes the new name only after such a
// write succeeds. Icons and pictures are exports: they leave the window's name alone. Page-based
// commands get their page through one helper that gives null when the block, the sketch file or
// the page is absent.
TSketchPage* currentPage(TSketchForm& form) {
  InstanceBlock* block = form.Block();
  return block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
}

// A type the program reads but does not write (DXF, the older sketch type).
void refuseType(const std::string& fileName) {
  // Dropping the first character turns ".dxf" into "DXF" for the message.
  const QString type = QString::fromStdString(FileExtension(fileName)).mid(1).toUpper();
  const std::string text =
      "The sketch cannot be saved as a " + type.toStdString() + " file.  Nothing was written.";
  MessageBoxA(nullptr, text.c_str(), "Save As", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// The sketch writer names the instance only once the file is written, which tells a
// save that failed (and was reported by the writer) from one that did not.
bool SaveSketchFileSafe(WindowInstance& instance, const std::string& fileName) {
  // Both an active sketch window and an instance block are needed; without them nothing is written
  // and the name is untouched.
  if (!GetActiveSketchForm() || !instance.Block) return false;
  InstanceBlock& block = *instance.Block;
  const std::string before = block.InstanceFileName;
  // The name is emptied so that a name found afterwards can only have come from this write. On
  // failure the earlier name is put back.
  block.InstanceFileName.clear();
  try {
    Save40File(instance, fileName);
  } catch (const std::exception&) {
    DebugMessage("Unable to execute function Save40File");
  }
  if (!block.InstanceFileName.empty()) return true;
  block.InstanceFileName = before;
  return false;
}

std::string WithSketchExtension(const std::string& fileName) {
  // "plot" becomes "plot.VN2", while "plot.dxf" keeps its extension and is left for the type check
  // to refuse.
  return FileExtension(fileName).empty() ? fileName + ".VN2" : fileName;
}

bool SavePvnFileSafe(TSketchForm& form, const std::string& fileName) {
  bool written = false;
  try {
    // A form without a panel counts as not written, and the writer is not called.
    written = form.Panel() && WritePvnFile(form.Panel()->Instance, fileName);
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception handled in Virovir.SavePvnFileSafe: ") + error.what());
  }
  // Renaming stands outside the try block, so an exception from it is not swallowed as a failed
  // write.
  if (written) NameSketchWindow(form, fileName);
  return written;
}

void TMainForm::mnuSaveClick() {
  if (TSketchForm* form = GetActiveSketchForm()) Windows().SaveSketchForm(*form);
}

void TMainForm::mnuSaveAsClick() {
  if (TSketchForm* form = GetActiveSketchForm()) SaveSketchFormAs(*form);
}

void TMainForm::SaveAsIcon1Click() {
  Handled("Virovir.TMainForm.SaveAsIcon1Click", [&] {
    TSketchForm* form = GetActiveSketchForm();
    TSketchPage* page = form ? currentPage(*form) : nullptr;
    if (!page) {
      MessageBoxA(nullptr, "No open file to save as.", "Save Error", MB_OK);
      return;
    }
    // An empty page is turned away before a file name is worked out, so no empty icon file is
    // made.
    if (ll_get_list_count(page->DataArea->entities) == 0) {
      MessageBoxA(nullptr, "No entities are drawn to save.", "Save Error", MB_OK);
      return;
    }
    // A sketch window's own file is never overwritten by an icon: its icon goes beside it.
    std::filesystem::path name = form->FileName();
    // "house.VN2" gives "house.VNI" in the same folder; a window that already holds an icon is
    // written under its own name.
    if (GetFileTypeCode(name.string()) != kIconType) name.replace_extension(".VNI");
    WriteNativeDrawing(name.string(), page->ScreenContext, false);
  });
}

void TMainForm::ConvertVFItoVNI1Click() {
  Handled("Virovir.TMainForm.ConvertVFItoVNI1Click", [&] {
    TSketchForm* form = GetActiveSketchForm();
    TSketchPage* page = form ? currentPage(*form) : nullptr;
    if (!page || !Program().VornwinRegistry) return;
    // The page is made current before the conversion, which draws on this window's instance and
    // screen context to work through the icons folder.
    CurrentPageScope::MakeCurrent(page);
    ConvertOlderIcons(form->Panel()->Instance, page->ScreenContext,
                      Program().VornwinRegistry->Text(setting::directories::IconsDirectory));
  });
}

bool TMainForm::SaveSketchFormAs(TSketchForm& form) {
  bool written = false;
  Handled("Virovir.TMainForm.mnuSaveAsClick", [&] {
    const std::string folder =
        Program().VornwinRegistry
            ? Program().VornwinRegistry->Text(setting::directories::SaveFileDirectory)
            : "";
    // The dialog is offered the bare file name, since the folder is passed separately. Closing it
    // without a name ends the command with a false result.
    const std::optional<std::string> chosen =
        RunSaveDialog(this, folder, std::filesystem::path(form.FileName()).filename().string());
    if (!chosen) return;
    // The chosen name is completed with the save folder before its type is looked up, so the type
    // check and the writers see the same path.
    const std::string name = InFolder(folder, *chosen);
    TSketchPage* page = currentPage(form);
    switch (GetFileTypeCode(name)) {
      case kSketchType:
        // The writer and the window title must get the same completed name, so the extension is
        // added in both calls.
        written = SaveSketchFileSafe(form.Panel()->Instance, WithSketchExtension(name));
        if (written) NameSketchWindow(form, WithSketchExtension(name));
        break;
      case kIconType:
        // Exporting an icon or a picture leaves the result false, because the sketch itself has
        // not been saved; only the sketch and handheld types can turn it true.
        if (page) WriteNativeDrawing(name, page->ScreenContext, false);
        break;
      case kHandheldType: written = SavePvnFileSafe(form, name); break;
      case kPngType: SaveImagePng(form, name); break;
      case kJpegType: SaveImageJpeg(form, name); break;
      case kBmpType: SaveImageBmp(form, name); break;
      case kPcxType: SaveImagePcx(form, name); break;
      case kTiffType: SaveImageTif(form, name); break;
      case kTgaType: SaveImageTga(form, name); break;
      case kWmfType: SavePageAsPlaceableWmf(form, 0, name); break;
      case kEmfType: SavePageAsEmf(form, 0, name); break;
      default: refuseType(name); break;
    }
  });
  return written;
}

}  // namespace vorn
