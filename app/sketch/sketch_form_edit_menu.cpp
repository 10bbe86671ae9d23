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
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/undo_manager.h"
#include "app/model/undo_records.h"
#include "app/model/program_state.h"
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
  // The dialog arrives as a pointer to a member of FrameDialogs, which lets one helper serve
  // several menu items. The text in `where` names the calling handler for Handled.
  Handled(where, [&] { (Frame::Dialogs().*dialog)(form); });
  // Standing after the Handled call and not inside it, this also puts the cursor back when the
  // dialog was cut short by an error that Handled took.
  form.GotoLastValidPoint();
}

// The current page's items of one kind added to the selection.
void selectOnPage(TSketchForm& form, void (*select)(TSelection& selection, TSketchPage& page)) {
  // Only the page is tested; the code relies on a window with a current page having a panel too.
  if (TSketchPage* page = form.CurrentPage()) select(form.Panel()->CommandSet().Selection(), *page);
}

// The engine's last change on the current page taken back or made again.
void Undo1Click(TSketchForm& form) {
  if (TSketchPanel* panel = form.Panel()) panel->UndoLastAction();
}

void Redo1Click(TSketchForm& form) {
  if (TSketchPanel* panel = form.Panel()) panel->RedoLastAction();
}

// Moves the selected areas into the shared buffer and takes them off the page. The buffer is
// emptied before the selection is looked at, so Cut with no area selected still discards what was
// copied earlier.
void Cut1Click(TSketchForm& form) {
  TSketchPage* page = form.CurrentPage();
  if (!page) return;
  TCommandBuffer::ClearBuffer();
  TSelection& selection = form.Panel()->CommandSet().Selection();
  // The areas are collected into a vector of their own first, because the next line empties the
  // selection they are found from.
  const std::vector<TDrawableArea*> areas = selection.AreasOfSelection(page->AreaList);
  // Clearing comes before the deletions, so the selection holds no entries for outlines that are
  // about to leave the page.
  selection.Clear();
  {
    // One step object spans the whole loop, so cutting three areas falls within a single history
    // step and not three. The inner braces end it before the change is counted and the screen
    // redrawn.
    const HistoryStep step(page->DataArea);
    for (TDrawableArea* area : areas) {
      // The copy must be made while the area is still on the page, so it comes before
      // DeleteAreaForUndo. The file's measurement goes along with it.
      TCommandBuffer::AddToBuffer(*area, page->Owner->Measurement);
      DeleteAreaForUndo(*page, area);
    }
  }
  // Areas gone from the page are a change the sketch must be saved for.
  if (!areas.empty()) ++form.Panel()->Instance.Block->ChangeCount;
  form.RefreshScreen2Click();
  // Needed even when no area was cut, since the buffer has been emptied and the paste items may
  // have to change.
  Frame::Status().UpdateMenuItems();
}

// Fills the same buffer as Cut, replacing its contents, but leaves the page and the selection
// alone. That is why there is no history step, change count or redraw here.
void Copy3Click(TSketchForm& form) {
  TSketchPage* page = form.CurrentPage();
  if (!page) return;
  TCommandBuffer::ClearBuffer();
  for (TDrawableArea* area :
       form.Panel()->CommandSet().Selection().AreasOfSelection(page->AreaList))
    TCommandBuffer::AddToBuffer(*area, page->Owner->Measurement);
  Frame::Status().UpdateMenuItems();
}

void Paste1Click(TSketchForm& form) {
  // The buffer is tested before the command set is touched, so Paste with nothing copied does not
  // disturb a command in progress. The test is made on the class and not on this window's command,
  // so areas copied in one sketch window can be pasted in another.
  if (!TCommandBuffer::HasBuffer()) return;
  if (TCommandBuffer* buffer = form.Panel()->CommandSet().GetBuffer())
    buffer->StartMode(TCommandBuffer::kPaste);
}

// Differs from Paste1Click only in the mode given to the buffer command.
void PasteAsNCA1Click(TSketchForm& form) {
  if (!TCommandBuffer::HasBuffer()) return;
  if (TCommandBuffer* buffer = form.Panel()->CommandSet().GetBuffer())
    buffer->StartMode(TCommandBuffer::kPasteAsNca);
}

// Line Edit, Text Edit, Dimension Edit and Icon Edit: the iterator's mode, pushed on the
// active command or in its place; the box titled `title` when nothing is there.
void startIteratorMode(TSketchForm& form, bool push, void (TIteratorCommand::*mode)(),
                       const char* title) {
  if (!form.Panel()) return;
  TCommandSet& commands = form.Panel()->CommandSet();
  Handled("Sktchfrm.TSketchForm.startIteratorMode", [&] {
    // Finding nothing to edit is an ordinary outcome, so it is caught here and shown as
    // information before Handled sees it. Other exceptions pass on to Handled.
    try {
      // Either getter may return null; then no mode starts and no box appears.
      if (TIteratorCommand* iterator = push ? commands.GetPushIterator() : commands.GetIterator())
        (iterator->*mode)();
    } catch (const ENoItemsToIterate& error) {
      ShowInformation(form, error.what(), title);
    }
  });
}

// Line Edit is the one mode pushed on top of the active command; the other callers pass false and
// take its place.
void LineEdit1Click(TSketchForm& form) {
  startIteratorMode(form, true, &TIteratorCommand::StartLineEdit, "Line Edit");
}

void TextEdit1Click(TSketchForm& form) {
  startIteratorMode(form, false, &TIteratorCommand::StartTextEdit, "Text Edit");
}

void DimensionEdit1Click(TSketchForm& form) {
  startIteratorMode(form, false, &TIteratorCommand::StartDimensionEdit, "Dimension Edit");
}

void IconEdit1Click(TSketchForm& form) {
  startIteratorMode(form, false, &TIteratorCommand::StartIconEdit, "Icon Edit");
}

// Works in two stages: an area is chosen and made current, then the iterator is started to find
// the point at which to reopen it.
void ReopenClosedArea2Click(TSketchForm& form) {
  TSketchPage* page = form.CurrentPage();
  if (!page) return;
  // Without a choice the outline being drawn stays the current area.
  TDrawableArea* area = nullptr;
  try {
    // Exactly one selected area is taken directly. With none or two, ChooseArea turns to the
    // page's area list instead. Passing true clears the selection even if no area is chosen in the
    // end.
    area = form.ChooseArea(true);
  } catch (const EAreaNotFound&) {
    ShowInformation(form, "No available areas to reopen.", "Reopen @");
  } catch (const ENoClosedAreasFound&) {
    ShowInformation(form, "No available areas to reopen.", "Reopen @");
  }
  // Null covers both exceptions above as well as a choice that returned no area.
  if (!area) return;
  // StartReopenAt takes no argument, so the area has to be made current before the mode starts.
  page->AreaList.SetCurrentArea(area);
  startIteratorMode(form, false, &TIteratorCommand::StartReopenAt, "Reopen @");
}

// Lets the user rename and retype one area, then restyles its outline to match. No page test is
// needed at the top, because ChooseArea throws EAreaNotFound when there is no page and that ends
// in the box below.
void AreaProperties1Click(TSketchForm& form) {
  TDrawableArea* area = nullptr;
  try {
    // Passing false keeps the selection, unlike reopening, so the same areas are still selected
    // after the edit.
    area = form.ChooseArea(false);
  } catch (const EAreaNotFound&) {
    ShowInformation(form, "No available areas to change properties.", "Area Properties");
    return;
  } catch (const ENoClosedAreasFound&) {
    ShowInformation(form, "No available areas to change properties.", "Area Properties");
    return;
  }
  if (!area) return;
  Handled("Sktchfrm.TSketchForm.AreaProperties1Click", [&] {
    // An area named First Floor of type GLA1 gives "Editing Area Properties for First Floor
    // (GLA1):".
    const std::string caption =
        "Editing Area Properties for " + area->AreaName + " (" + area->AreaType + "):";
    const std::optional<AreaDefinitionChoice> choice =
        Frame::Dialogs().EditAreaProperties(*area, QString::fromStdString(caption));
    // A cancelled dialog, or a choice without a definition, leaves the area untouched and
    // uncounted. The definition is dereferenced right after this, so the test must stay ahead of
    // it.
    if (!choice || !choice->Definition) return;
    const TDDA& definition = *choice->Definition;
    // The typed name is cut to kAreaNameLength characters, the same limit DefineArea1Click applies
    // to new areas, and the definition's name becomes the area type.
    form.CurrentPage()->AreaList.RenameArea(
        *area, vstream::cutToCharacters(choice->TypedName, kAreaNameLength), definition.Name(),
        static_cast<std::uint8_t>(choice->PosNeg));
    // An area without an outline is only renamed. Otherwise the outline takes the line style,
    // width and colour of the new type, with the width asked for in the active sketch unit.
    if (area->Outline) {
      SetEntityLineType(area->Outline, definition.Linestyle.c_str(),
                        definition.GetWidth(ActiveSketchUnit()));
      SetEntityColorDeep(area->Outline, definition.Color);
    }
    // Counted last, so an exception in the steps above leaves the count as it was.
    ++form.Panel()->Instance.Block->ChangeCount;
  });
  // The early return above leaves only the lambda, so the redraw and the cursor's return also
  // follow a cancelled dialog.
  form.RefreshScreen2Click();
  form.GotoLastValidPoint();
}

void CopySpecial1Click(TSketchForm& form) {
  frameDialog(form, &FrameDialogs::CopySpecial, "Sktchfrm.TSketchForm.CopySpecial1Click");
}

void ChangeSubjectInfo1Click(TSketchForm& form) {
  frameDialog(form, &FrameDialogs::EditSubjectInfo, "Sktchfrm.TSketchForm.ChangeSubjectInfo1Click");
}

void EditComment1Click(TSketchForm& form) {
  frameDialog(form, &FrameDialogs::EditSketchComment, "Sktchfrm.TSketchForm.EditComment1Click");
}

void ViewCommentTable1Click(TSketchForm& form) {
  frameDialog(form, &FrameDialogs::ViewCommentTable, "Sktchfrm.TSketchForm.ViewCommentTable1Click");
}

// The first name in a row is its key: addEditMenu finds "Undo1" and "Redo1" by it, so a rename
// must be made in both places. Rows use FormHandler for public methods of the form and plain
// functions for handlers local to this code.
const MenuRow kEditMenu[] = {
    {{"Undo1", "&Undo", Qt::CTRL | Qt::Key_Z, 3001, "Undo last operation"}, Undo1Click},
    {{"Redo1", "&Redo", Qt::CTRL | Qt::Key_Y, 0, "Redo last undone operation"}, Redo1Click},
    {{"Cut1", "&Cut", Qt::CTRL | Qt::Key_X, 3002, "Cut current selection"}, Cut1Click},
    SubmenuRow({"Copy2", "C&opy", {}, 3003, "Copy current selection"}),
    {{"Copy3", "&Copy", Qt::CTRL | Qt::Key_C, 3003, "To a buffer"}, Copy3Click},
    {{"Copy1", "C&opy to Clipboard", {}, 3003, "To clipboard"},
     FormHandler<&TSketchForm::Copy1Click>},
    {{"CopySpecial1", "Co&py Special", {}, 3003, "To special"}, CopySpecial1Click},
    EndSubmenuRow(),
    SubmenuRow({"Paste2", "&Paste", {}, 0, "Paste"}),
    {{"Paste1", "&Paste", Qt::CTRL | Qt::Key_V, 3004, "Paste copied buffer"}, Paste1Click},
    {{"PasteAsNCA1", "P&aste As NCA...", {}, 0, "Paste as Non-Calculated Areas"}, PasteAsNCA1Click},
    EndSubmenuRow(),
    SubmenuRow({"SelectAll1", "&Select All", {}, 3005, "Select all entities"}),
    {{"All2", "&All", Qt::CTRL | Qt::Key_A, 3005, "All entities"},
     [](TSketchForm& form) {
       selectOnPage(form, [](TSelection& s, TSketchPage& page) { s.SelectAll(page); });
     }},
    {{"Text3", "&Text", {}, 3005, "All text"},
     [](TSketchForm& form) {
       // The two flags tell the label kinds apart: false, false selects text, true, false
       // dimensions, and true, true survey calls.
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
     LineEdit1Click},
    {{"TextEdit1", "&Text Edit", Qt::CTRL | Qt::Key_T, 3007, "Perform text editing"},
     TextEdit1Click},
    {{"DimensionEdit1", "&Dimension Edit", Qt::CTRL | Qt::Key_D, 3008, "Perform dimension editing"},
     DimensionEdit1Click},
    {{"IconEdit1", "&Icon Edit", Qt::CTRL | Qt::Key_I, 3009, "Perform icon editing"},
     IconEdit1Click},
    {{"ReopenClosedArea1", "&Reopen Closed Area...", {}, 3010, "Reopen a closed area"},
     FormHandler<&TSketchForm::ReopenClosedArea1Click>},
    {{"ReopenClosedArea2", "Reopen Closed Area @...", Qt::CTRL | Qt::Key_Delete, 3010,
      "Reopen a closed area at a specified point"},
     ReopenClosedArea2Click},
    {{"AreaProperties1", "&Area Properties...", {}, 3011, "Change properties of an area"},
     AreaProperties1Click},
    SeparatorRow("N01"),
    {{"ChangeSubjectInfo1", "Edit S&ubject Info...", Qt::CTRL | Qt::Key_PageUp, 3012,
      "Change subject information"},
     ChangeSubjectInfo1Click},
    {{"EditComment1", "&Edit Comment...", {}, 3013, "Edit comment"}, EditComment1Click},
    {{"ViewCommentTable1", "View Co&mment Table...", {}, 3014, "View comment table"},
     ViewCommentTable1Click},
};

}  // namespace

void TSketchMenus::addEditMenu(TSketchForm& form) {
  // The rows must be added first, since the Enable calls below look up Undo1 and Redo1 among them.
  // Edit is menu 0 and Draw is menu 1.
  AddMenuRows(*mainMenu1_[0], kEditMenu, form);
  // The facility is switched in the advanced options and takes effect for windows opened
  // afterwards; a new window has nothing to undo or redo yet.
  historyItems_ = SettingOn(form.State(), setting::cad::UndoEnabled);
  Enable("Undo1", false);
  Enable("Redo1", false);
}

// The page's metafile, which stands for the metafile picture of the clipboard. The menu
// hands the target window; a forms program its bound one, whichever is active.
void TSketchForm::Copy1Click() {
  TSketchPage* page = CurrentPage();
  if (!page) return;
  Handled("Sktchfrm.TSketchForm.Copy1Click", [&] {
    METAFILEPICT picture{};
    SaveAsMetafile(*page, "", true, picture);
    // Without a metafile the method stops here, and the clipboard keeps what it held.
    if (!picture.hMF) return;
    // Called with size 0 and no buffer, GetMetaFileBitsEx returns the number of bytes needed; the
    // second call then fills an array of exactly that size.
    QByteArray bits(static_cast<int>(GetMetaFileBitsEx(picture.hMF, 0, nullptr)), '\0');
    GetMetaFileBitsEx(picture.hMF, static_cast<UINT>(bits.size()), bits.data());
    // The handle belongs to this method and is freed once its bytes are copied; the array does not
    // depend on it.
    DeleteMetaFile(picture.hMF);
    auto* data = new QMimeData;
    // Only the metafile's own bytes are offered; the extents and mapping mode held in `picture`
    // are not passed on.
    data->setData(QStringLiteral("image/x-wmf"), bits);
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
  });
}

}  // namespace vorn
