// The sketch window's Edit menu: cutting, copying and pasting areas, selecting groups
// of items, the iterator's editing modes, reopening closed areas and an area's
// properties.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>

#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/entity_lists.h"
#include "app/model/page_exports.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_buffer.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/menu_rows.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "platform/gdi/metafiles.h"
#include "platform/stream/filer.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// A dialog of the frame for the window's sketch; the cursor then returns to its last
// valid point.
void frameDialog(TSketchForm& form, void (FrameDialogs::*dialog)(TSketchForm&), const char* where) {
  if (!form.Panel()) return;
  Handled(where, [&] { (Frame::Dialogs().*dialog)(form); });
  form.GotoLastValidPoint();
}

// The current page's items of one kind added to the selection.
void selectOnPage(TSketchForm& form, void (*select)(TSelection& selection, TSketchPage& page)) {
  if (TSketchPage* page = form.CurrentPage()) select(form.Panel()->CommandSet().Selection(), *page);
}

const MenuRow kEditMenu[] = {
    {{"Undo1", "&Undo", Qt::CTRL | Qt::Key_Z, 3001, "Undo last operation"},
     FormHandler<&TSketchForm::Undo1Click>},
    {{"Redo1", "&Redo", Qt::CTRL | Qt::Key_Y, 0, "Redo last undone operation"},
     FormHandler<&TSketchForm::Redo1Click>},
    {{"Cut1", "&Cut", Qt::CTRL | Qt::Key_X, 3002, "Cut current selection"},
     FormHandler<&TSketchForm::Cut1Click>},
    SubmenuRow({"Copy2", "C&opy", {}, 3003, "Copy current selection"}),
    {{"Copy3", "&Copy", Qt::CTRL | Qt::Key_C, 3003, "To a buffer"},
     FormHandler<&TSketchForm::Copy3Click>},
    {{"Copy1", "C&opy to Clipboard", {}, 3003, "To clipboard"},
     FormHandler<&TSketchForm::Copy1Click>},
    {{"CopySpecial1", "Co&py Special", {}, 3003, "To special"},
     FormHandler<&TSketchForm::CopySpecial1Click>},
    EndSubmenuRow(),
    SubmenuRow({"Paste2", "&Paste", {}, 0, "Paste"}),
    {{"Paste1", "&Paste", Qt::CTRL | Qt::Key_V, 3004, "Paste copied buffer"},
     FormHandler<&TSketchForm::Paste1Click>},
    {{"PasteAsNCA1", "P&aste As NCA...", {}, 0, "Paste as Non-Calculated Areas"},
     FormHandler<&TSketchForm::PasteAsNCA1Click>},
    EndSubmenuRow(),
    SubmenuRow({"SelectAll1", "&Select All", {}, 3005, "Select all entities"}),
    {{"All2", "&All", Qt::CTRL | Qt::Key_A, 3005, "All entities"},
     [](TSketchForm& form) {
       selectOnPage(form, [](TSelection& s, TSketchPage& page) { s.SelectAll(page); });
     }},
    {{"Text3", "&Text", {}, 3005, "All text"},
     [](TSketchForm& form) {
       selectOnPage(
           form, [](TSelection& s, TSketchPage& page) { s.SelectAllLabels(page, false, false); });
     }},
    {{"Dimensions2", "&Dimensions", {}, 3005, "All dimensions"},
     [](TSketchForm& form) {
       selectOnPage(form,
                    [](TSelection& s, TSketchPage& page) { s.SelectAllLabels(page, true, false); });
     }},
    {{"DeedCalls1", "Deed &Calls", {}, 0, "All Survey calls"},
     [](TSketchForm& form) {
       selectOnPage(form,
                    [](TSelection& s, TSketchPage& page) { s.SelectAllLabels(page, true, true); });
     }},
    {{"Icons2", "&Icons", {}, 3005, "All icons"},
     [](TSketchForm& form) {
       selectOnPage(form, [](TSelection& s, TSketchPage& page) { s.SelectAllIcons(page); });
     }},
    {{"Areas1", "A&reas", {}, 3005, "All areas"},
     [](TSketchForm& form) {
       selectOnPage(form, [](TSelection& s, TSketchPage& page) { s.SelectAllAreas(page); });
     }},
    {{"FreeFormLines1", "&Free Form Lines", {}, 3005, "All free-form lines"},
     [](TSketchForm& form) {
       selectOnPage(form, [](TSelection& s, TSketchPage& page) { s.SelectAllFreeFormLines(page); });
     }},
    EndSubmenuRow(),
    SeparatorRow("N5"),
    {{"LineEdit1", "&Line Edit", Qt::CTRL | Qt::Key_L, 3006, "Perform line editing"},
     FormHandler<&TSketchForm::LineEdit1Click>},
    {{"TextEdit1", "&Text Edit", Qt::CTRL | Qt::Key_T, 3007, "Perform text editing"},
     FormHandler<&TSketchForm::TextEdit1Click>},
    {{"DimensionEdit1", "&Dimension Edit", Qt::CTRL | Qt::Key_D, 3008, "Perform dimension editing"},
     FormHandler<&TSketchForm::DimensionEdit1Click>},
    {{"IconEdit1", "&Icon Edit", Qt::CTRL | Qt::Key_I, 3009, "Perform icon editing"},
     FormHandler<&TSketchForm::IconEdit1Click>},
    {{"ReopenClosedArea1", "&Reopen Closed Area...", {}, 3010, "Reopen a closed area"},
     FormHandler<&TSketchForm::ReopenClosedArea1Click>},
    {{"ReopenClosedArea2", "Reopen Closed Area @...", Qt::CTRL | Qt::Key_Delete, 3010,
      "Reopen a closed area at a specified point"},
     FormHandler<&TSketchForm::ReopenClosedArea2Click>},
    {{"AreaProperties1", "&Area Properties...", {}, 3011, "Change properties of an area"},
     FormHandler<&TSketchForm::AreaProperties1Click>},
    SeparatorRow("N01"),
    {{"ChangeSubjectInfo1", "Edit S&ubject Info...", Qt::CTRL | Qt::Key_PageUp, 3012,
      "Change subject information"},
     FormHandler<&TSketchForm::ChangeSubjectInfo1Click>},
    {{"EditComment1", "&Edit Comment...", {}, 3013, "Edit comment"},
     FormHandler<&TSketchForm::EditComment1Click>},
    {{"ViewCommentTable1", "View Co&mment Table...", {}, 3014, "View comment table"},
     FormHandler<&TSketchForm::ViewCommentTable1Click>},
};

}  // namespace

void TSketchMenus::addEditMenu(TSketchForm& form) {
  AddMenuRows(*mainMenu1_[0], kEditMenu, form);
  // The facility is switched in the advanced options and takes effect for windows opened
  // afterwards.
  const bool undo = VornwinRegistry && VornwinRegistry->Boolean(setting::cad::UndoEnabled);
  Enable("Undo1", undo);
  Enable("Redo1", undo);
}

void TSketchForm::Cut1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Cut1Click();
  TSketchPage* page = CurrentPage();
  if (!page) return;
  TCommandBuffer::ClearBuffer();
  TSelection& selection = panel_->CommandSet().Selection();
  const std::vector<TDrawableArea*> areas = selection.AreasOfSelection(page->AreaList);
  selection.Clear();
  for (TDrawableArea* area : areas) {
    TCommandBuffer::AddToBuffer(*area);
    page->AreaList.DeleteArea(area);
  }
  // Areas gone from the page are a change the sketch must be saved for.
  if (!areas.empty()) ++panel_->Instance.Block->ChangeCount;
  RefreshScreen2Click();
  Frame::Status().UpdateMenuItems();
}

void TSketchForm::Copy3Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Copy3Click();
  TSketchPage* page = CurrentPage();
  if (!page) return;
  TCommandBuffer::ClearBuffer();
  for (TDrawableArea* area : panel_->CommandSet().Selection().AreasOfSelection(page->AreaList))
    TCommandBuffer::AddToBuffer(*area);
  Frame::Status().UpdateMenuItems();
}

// The page's metafile, which stands for the metafile picture of the clipboard.
void TSketchForm::Copy1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Copy1Click();
  TSketchPage* page = CurrentPage();
  if (!page) return;
  Handled("Sktchfrm.TSketchForm.Copy1Click", [&] {
    METAFILEPICT picture{};
    SaveAsMetafile(*page, "", true, picture);
    if (!picture.hMF) return;
    QByteArray bits(static_cast<int>(GetMetaFileBitsEx(picture.hMF, 0, nullptr)), '\0');
    GetMetaFileBitsEx(picture.hMF, static_cast<UINT>(bits.size()), bits.data());
    DeleteMetaFile(picture.hMF);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/x-wmf"), bits);
    QApplication::clipboard()->setMimeData(data);
  });
}

void TSketchForm::Paste1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->Paste1Click();
  if (!TCommandBuffer::HasBuffer()) return;
  if (TCommandBuffer* buffer = panel_->CommandSet().GetBuffer())
    buffer->StartMode(TCommandBuffer::kPaste);
}

void TSketchForm::PasteAsNCA1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->PasteAsNCA1Click();
  if (!TCommandBuffer::HasBuffer()) return;
  if (TCommandBuffer* buffer = panel_->CommandSet().GetBuffer())
    buffer->StartMode(TCommandBuffer::kPasteAsNca);
}

void TSketchForm::startIteratorMode(bool push, void (TIteratorCommand::*mode)(),
                                    const char* title) {
  if (!panel_) return;
  TCommandSet& commands = panel_->CommandSet();
  Handled("Sktchfrm.TSketchForm.startIteratorMode", [&] {
    try {
      if (TIteratorCommand* iterator = push ? commands.GetPushIterator() : commands.GetIterator())
        (iterator->*mode)();
    } catch (const ENoItemsToIterate& error) {
      ShowInformation(*this, error.what(), title);
    }
  });
}

void TSketchForm::LineEdit1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->LineEdit1Click();
  startIteratorMode(true, &TIteratorCommand::StartLineEdit, "Line Edit");
}

void TSketchForm::TextEdit1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->TextEdit1Click();
  startIteratorMode(false, &TIteratorCommand::StartTextEdit, "Text Edit");
}

void TSketchForm::DimensionEdit1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->DimensionEdit1Click();
  startIteratorMode(false, &TIteratorCommand::StartDimensionEdit, "Dimension Edit");
}

void TSketchForm::IconEdit1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->IconEdit1Click();
  startIteratorMode(false, &TIteratorCommand::StartIconEdit, "Icon Edit");
}

void TSketchForm::ReopenClosedArea2Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->ReopenClosedArea2Click();
  TSketchPage* page = CurrentPage();
  if (!page) return;
  // Without a choice the outline being drawn stays the current area.
  TDrawableArea* area = nullptr;
  try {
    area = ChooseArea(true);
  } catch (const EAreaNotFound&) {
    ShowInformation(*this, "No available areas to reopen.", "Reopen @");
  } catch (const ENoClosedAreasFound&) {
    ShowInformation(*this, "No available areas to reopen.", "Reopen @");
  }
  if (!area) return;
  page->AreaList.SetCurrentArea(area);
  startIteratorMode(false, &TIteratorCommand::StartReopenAt, "Reopen @");
}

void TSketchForm::AreaProperties1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->AreaProperties1Click();
  TDrawableArea* area = nullptr;
  try {
    area = ChooseArea(false);
  } catch (const EAreaNotFound&) {
    ShowInformation(*this, "No available areas to change properties.", "Area Properties");
    return;
  } catch (const ENoClosedAreasFound&) {
    ShowInformation(*this, "No available areas to change properties.", "Area Properties");
    return;
  }
  if (!area) return;
  Handled("Sktchfrm.TSketchForm.AreaProperties1Click", [&] {
    const std::string caption =
        "Editing Area Properties for " + area->AreaName + " (" + area->AreaType + "):";
    const std::optional<AreaDefinitionChoice> choice =
        Frame::Dialogs().EditAreaProperties(QString::fromStdString(caption));
    if (!choice || !choice->Definition) return;
    const TDDA& definition = *choice->Definition;
    CurrentPage()->AreaList.RenameArea(
        *area, vstream::cutToCharacters(choice->TypedName, kAreaNameLength), definition.Name(),
        static_cast<std::uint8_t>(choice->PosNeg));
    if (area->Outline) {
      SetEntityLineType(area->Outline, definition.Linestyle.c_str(), definition.GetWidth());
      SetEntityColorDeep(area->Outline, definition.Color);
    }
    ++panel_->Instance.Block->ChangeCount;
  });
  RefreshScreen2Click();
  GotoLastValidPoint();
}

void TSketchForm::CopySpecial1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->CopySpecial1Click();
  frameDialog(*this, &FrameDialogs::CopySpecial, "Sktchfrm.TSketchForm.CopySpecial1Click");
}

void TSketchForm::ChangeSubjectInfo1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->ChangeSubjectInfo1Click();
  frameDialog(*this, &FrameDialogs::EditSubjectInfo,
              "Sktchfrm.TSketchForm.ChangeSubjectInfo1Click");
}

void TSketchForm::EditComment1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->EditComment1Click();
  frameDialog(*this, &FrameDialogs::EditSketchComment, "Sktchfrm.TSketchForm.EditComment1Click");
}

void TSketchForm::ViewCommentTable1Click() {
  if (TSketchForm* target = TargetForm(); target != this) return target->ViewCommentTable1Click();
  frameDialog(*this, &FrameDialogs::ViewCommentTable,
              "Sktchfrm.TSketchForm.ViewCommentTable1Click");
}

}  // namespace vorn
