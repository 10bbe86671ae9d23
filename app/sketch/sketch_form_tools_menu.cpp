// The sketch window's Tools menu: work on areas (auto-close, clone, delete, move,
// rotate, goto corner), on the whole sketch and on the drawing cursor, test closes, and
// the side labels of every outline.

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/list_walk.h"
#include "app/model/undo_manager.h"
#include "app/model/undo_records.h"
#include "app/model/windows_text.h"
#include "app/sketch/area_command.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/menu_rows.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_form_page.h"
#include "app/sketch/traced.h"
#include "app/sketch/zoom_command.h"
#include "platform/win/message_box.h"
#include "platform/win/messages.h"

namespace vorn {
namespace {

// The two answers of the area choice when there is nothing to choose from.
struct ChoiceFailures {
  // Shown when the choice throws EAreaNotFound.
  const char* noAreas;
  // Shown when it throws ENoClosedAreasFound.
  const char* noClosedAreas;
  const char* title;
};

// Runs the body and turns the two exceptions of the area choice into messages. Other exceptions
// pass through, and whatever the body did before the throw stays done.
template <typename Body>
void withAreaChoice(const TSketchForm& form, const ChoiceFailures& failures, Body&& body) {
  try {
    body();
  } catch (const EAreaNotFound&) {
    ShowInformation(form, failures.noAreas, failures.title);
  } catch (const ENoClosedAreasFound&) {
    ShowInformation(form, failures.noClosedAreas, failures.title);
  }
}

// A vector of derived pointers does not convert to one of base pointers, so each pointer is
// copied. The areas themselves are shared, not copied.
std::vector<TArea*> asAreas(const std::vector<TDrawableArea*>& areas) {
  return {areas.begin(), areas.end()};
}

// Uses the panel unchecked; callers test it first.
std::vector<TDrawableArea*> selectedAreas(TSketchForm& form, TSketchPage& page) {
  return form.Panel()->CommandSet().Selection().AreasOfSelection(page.AreaList);
}

// Sends a menu click down the path of the typed key, so both behave alike.
void pressKey(TSketchForm& form, WORD key, Qt::KeyboardModifiers shift = Qt::NoModifier) {
  form.FormKeyDown(key, shift);
}

void cloneArea(TSketchForm& form) {
  withAreaChoice(form, {"No available areas to clone.", "No closed areas to clone.", "Clone Area"},
                 [&] {
                   TDrawableArea* source = form.ChooseArea(false);
                   TSketchPage* page = form.CurrentPage();
                   if (!source || !page) return;
                   // DefineArea1Click returns nothing used here, so success is read from the list:
                   // with 3 areas before and still 3 after, no area was defined and the clone
                   // ends.
                   const std::int32_t before = page->AreaList.Count;
                   form.DefineArea1Click(false, source);
                   if (page->AreaList.Count <= before) return;
                   form.ClearShortCuts();
                   if (TAreaCommand* command = form.Panel()->CommandSet().GetArea())
                     command->CloneArea(source);
                 });
}

void deleteArea(TSketchForm& form) {
  TSketchPage* page = form.CurrentPage();
  if (!page || !form.Panel()) return;
  TDrawableAreaList& areas = page->AreaList;
  TSelection& selection = form.Panel()->CommandSet().Selection();
  // Set only by remove, so a refused question or a failed choice ends without marking the sketch
  // modified.
  bool deleted = false;
  // Every area deleted at once is one step of the page's history.
  const HistoryStep step(page->DataArea);
  // The outline leaves the selection while the area is still there to name it; the other way
  // round, the selection could keep entities of a deleted area.
  auto remove = [&](TDrawableArea* area) {
    selection.RemoveAllOf(area->Outline);
    DeleteAreaForUndo(*page, area);
    deleted = true;
  };
  withAreaChoice(
      form, {"No available areas to delete.", "No closed areas to delete.", "Delete Area"}, [&] {
        // Selected areas go before a choice by pointer. The list is a copy, so taking outlines out
        // of the selection in the loop below does not disturb it.
        const std::vector<TDrawableArea*> chosen = selectedAreas(form, *page);
        if (chosen.empty()) {
          TDrawableArea* area = areas.SelectArea(ChooseAreaInFrame);
          if (!area) return;
          const std::string question = "Delete " + area->AreaName + "?";
          if (MessageBoxA(form.Panel()->hwnd(), question.c_str(), "Delete Area", MB_YESNO) == IDYES)
            remove(area);
        } else if (MessageBoxA(form.Panel()->hwnd(), "Delete selected areas?", "Delete Area",
                               MB_YESNO) == IDYES) {
          for (TDrawableArea* area : chosen) remove(area);
          // Also drops selected items that belong to none of the deleted outlines.
          selection.Clear();
        }
      });
  if (!deleted) return;
  form.SetModified(true);
  // Done once after the last deletion and before the redraw, so the screen shows the labels as
  // refreshed.
  RefreshAreaValueLabels(*page);
  form.RefreshScreen2Click();
}

// Also reached from TSketchForm::GotoCorner1Click, which triggers this row's action by its name.
void gotoCorner(TSketchForm& form) {
  withAreaChoice(
      form,
      {"No available areas to goto corner.", "No closed areas to goto corner.", "Goto Corner"},
      [&] {
        TDrawableArea* area = form.ChooseArea(false);
        if (!area || !form.Panel()) return;
        if (TAreaCommand* command = form.Panel()->CommandSet().GetPushArea())
          command->GotoCorner(area);
      });
}

// Moves the selected areas together, handing over the page's texts; with none selected, asks for
// one area and moves it by MoveArea, which is given no text list.
void moveArea(TSketchForm& form) {
  TSketchPage* page = form.CurrentPage();
  if (!page || !form.Panel()) return;
  TCommandSet& commands = form.Panel()->CommandSet();
  withAreaChoice(form, {"No available areas to move.", "No closed areas to move.", "Move Area"},
                 [&] {
                   const std::vector<TDrawableArea*> chosen = selectedAreas(form, *page);
                   if (!chosen.empty()) {
                     form.ClearShortCuts();
                     if (TAreaCommand* command = commands.GetAreaMove())
                       command->MoveAreas(asAreas(chosen), &page->TextList);
                     return;
                   }
                   TDrawableArea* area = page->AreaList.SelectArea(ChooseAreaInFrame);
                   if (!area) return;
                   // Cleared only once there is an area to move, so a cancelled choice leaves the
                   // shortcuts alone.
                   form.ClearShortCuts();
                   if (TAreaCommand* command = commands.GetArea()) command->MoveArea(area);
                 });
}

// Unlike moving, rotating has one path: a single chosen area becomes a list of one, and
// RotateAreas gets the page's texts in either case.
void rotateArea(TSketchForm& form) {
  TSketchPage* page = form.CurrentPage();
  if (!page || !form.Panel()) return;
  TCommandSet& commands = form.Panel()->CommandSet();
  withAreaChoice(
      form, {"No available areas to rotate.", "No closed areas to rotate.", "Rotate Area"}, [&] {
        std::vector<TDrawableArea*> chosen = selectedAreas(form, *page);
        if (chosen.empty()) {
          TDrawableArea* area = page->AreaList.SelectArea(ChooseAreaInFrame);
          // A null from GetArea ends the rotation before GetAreaMove is asked.
          if (!area || !commands.GetArea()) return;
          chosen = {area};
        }
        if (TAreaCommand* command = commands.GetAreaMove())
          command->RotateAreas(asAreas(chosen), &page->TextList);
      });
}

// Move Sketch and Rotate Sketch: every area of the page, with its texts.
template <void (TAreaCommand::*operation)(std::vector<TArea*>, TDrawableTextList*)>
void wholeSketch(TSketchForm& form, const char* title, const char* text, bool clearShortCuts) {
  // The operation is a template argument, so Move Sketch and Rotate Sketch share these checks and
  // differ only in the member called, the messages and whether shortcuts are cleared.
  TSketchPage* page = form.CurrentPage();
  if (!page || !form.Panel()) return;
  // An empty page is answered with a message here, so the operation is not called with an empty
  // list.
  if (page->AreaList.Count == 0) {
    ShowInformation(form, text, title);
    return;
  }
  if (clearShortCuts) form.ClearShortCuts();
  if (TAreaCommand* command = form.Panel()->CommandSet().GetAreaMove())
    (command->*operation)(asAreas(page->AreaList.Areas()), &page->TextList);
}

// The rows stand in menu order. Test Close and Enhanced Test Close both send F9 and are told apart
// only by the Control modifier; in the same way M moves the whole sketch and Ctrl+M one area.
const MenuRow kToolsMenu[] = {
    {{"AutoCloseArea1", "&Auto-Close Area", Qt::Key_A, 6001, "Auto-close open area"},
     [](TSketchForm& form) { pressKey(form, 'A'); }},
    {{"CloneArea1", "&Clone Area", {}, 0, "Clone an area"}, cloneArea},
    {{"DeleteArea1", "&Delete Area", {}, 0, "Delete an area"}, deleteArea},
    {{"CenterCursor1", "Center C&ursor", {}, 0, "Center the cursor"},
     [](TSketchForm& form) { form.CenterCursor1Click(); }},
    {{"JumptoCursor1", "&Jump to Point", Qt::Key_J, 6004, "Jump to closest point"},
     [](TSketchForm& form) { form.JumptoCursor1Click(); }},
    {{"JumptoMidpoint1", "Jump to &Midpoint", {}, 0, "Jump to closest midpoint"},
     [](TSketchForm& form) { form.JumptoMidpoint1Click(); }},
    {{"GotoCorner1", "&Goto Corner", Qt::Key_G, 6005, "Goto corner"}, gotoCorner},
    {{"Center2", "Ce&nter Sketch", Qt::Key_C, 6006, "Center the sketch"},
     FormHandler<&TSketchForm::Center2Click>},
    {{"MoveArea1", "M&ove Area", Qt::CTRL | Qt::Key_M, 0, "Move a specific Defined Area"},
     moveArea},
    {{"MoveSketch1", "Mo&ve Sketch", Qt::Key_M, 0, "Move entire sketch"},
     [](TSketchForm& form) {
       // Clears the shortcuts first, as moving a single area does.
       wholeSketch<&TAreaCommand::MoveSketch>(
           form, "Move Sketch", "At least one area is necessary for move sketch.", true);
     }},
    {{"TestClose1", "&Test Close", Qt::Key_F9, 6009, "Test close"},
     [](TSketchForm& form) { pressKey(form, VK_F9); }},
    {{"EnhancedTestClose1", "En&hanced Test Close", Qt::CTRL | Qt::Key_F9, 6010,
      "Enhanced test close"},
     [](TSketchForm& form) { pressKey(form, VK_F9, Qt::ControlModifier); }},
    {{"ToggleDimensions1", "&Toggle Dimensions", Qt::CTRL | Qt::Key_F10},
     [](TSketchForm& form) { form.ToggleDimensions1Click(); },
     MenuRow::Hidden},
    {{"RotateArea1", "Rotat&e Area", {}, 0, "Rotate a specific Defined Area"}, rotateArea},
    {{"RotateSketch1", "&Rotate Sketch", {}, 0, "Rotate entire sketch"},
     [](TSketchForm& form) {
       // Leaves the shortcuts as they are, as rotating a single area does.
       wholeSketch<&TAreaCommand::RotateSketch>(
           form, "Rotate Sketch", "At least one area is necessary for rotate sketch.", false);
     }},
};

}  // namespace

// The Tools menu is the entry at index 3, so the main menus must exist, in their order, before
// this is called.
void TSketchMenus::addToolsMenu(TSketchForm& form) {
  AddMenuRows(*mainMenu1_[3], kToolsMenu, form);
}

// While a site outline is drawn the key is the survey input's; otherwise it centres.
void TSketchForm::Center2Click() {
  if (!panel_) return;
  Handled("Sktchfrm.TSketchForm.Center2Click", [&] {
    TCommandSet& commands = panel_->CommandSet();
    const TCommandProcessor* active = commands.ActiveCommand();
    // Only the polyline and polygon commands count as outlining; while a circle or line is drawn,
    // the key still centres.
    const bool outlining = active && (active == commands.PolylineCommand.get() ||
                                      active == commands.PolygonCommand.get());
    const TSketchPage* page = CurrentPage();
    // All three must hold. A polyline around an area of another category, or a window without a
    // page, falls through to centring.
    if (outlining && page && AreaInCategory(page->AreaList.CurrentArea, kSiteCategory)) {
      ShowSurveyInput(0);
    } else if (TZoomCommand* zoom = commands.GetZoom()) {
      pnt_2d offset{};
      zoom->CenterSketch(true, offset);
    }
  });
}

}  // namespace vorn
