// The sketch window's Options and Survey menus: default directories and fonts, the
// drawing's scale, the configuration pages, grid snap and orthometrics, the page
// layout; survey calls, their labels and the point of beginning.

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <filesystem>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/dialogs/page_layout_dialog.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/menu_rows.h"
#include "app/sketch/sketch_form_page.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

constexpr char kOpenSuffix[] = " (Open File)";
constexpr char kSaveSuffix[] = " (Save File)";
constexpr char kAutoSaveSuffix[] = " (Auto-Save File)";

constexpr std::size_t kFolderLength = 255;

// The configuration dialog's pages that the menus open.
constexpr int kFirstPage = 0;
constexpr int kStepPage = 1;
constexpr int kGridPage = 5;
constexpr int kSurveyPage = 6;

// "Set Directory" for a default folder; a missing auto-save folder starts the list at
// the program's own.
template <const Setting<std::string>& key, const char* suffix>
void defaultDirectory(TSketchForm& form) {
  std::string folder = form.State().VornwinRegistry->Text(key);
  if (&key == &setting::directories::AutoSaveDirectory && !std::filesystem::is_directory(folder))
    folder = ProgramFolder();
  if (const std::optional<std::string> chosen = Frame::Dialogs().ChooseDirectory(suffix, folder))
    form.State().VornwinRegistry->SetText(key, chosen->substr(0, kFolderLength));
  form.GotoLastValidPoint();
}

// The program's font dialog, shared with the texts' font, sets a default font.
template <TFont TEnvironment::*font>
void defaultFont(TSketchForm& form) {
  if (!form.State().EnvironmentObject) return;
  TFont& current = form.State().EnvironmentObject->*font;
  LOGFONTA chosen = current.LogFont();
  COLORREF color = current.Color;
  if (Frame::Dialogs().ChooseTextFont(chosen, color)) {
    current.Name = chosen.lfFaceName;
    current.SetHeight(chosen.lfHeight);
    current.Pitch = chosen.lfPitchAndFamily;
    current.Color = color;
  }
  form.GotoLastValidPoint();
}

struct GridSettings {
  bool on;
  std::int32_t style;
  std::int32_t spacing;
  std::int32_t color;

  static GridSettings Stored(const TVornwinRegistry& settings) {
    return {settings.Boolean(setting::cad::GridOn), settings.Integer(setting::cad::GridStyle),
            settings.Integer(setting::cad::GridSpacing), settings.Integer(setting::cad::GridColor)};
  }
  bool operator==(const GridSettings&) const = default;
};

// "Configuration" on the page; on OK the window takes the new settings: its colour, the
// crosshair, the commands' scale, the alignment's settings and the grid.
template <int pageIndex>
void configure(TSketchForm& form) {
  TVornwinRegistry& settings = *form.State().VornwinRegistry;
  const GridSettings grid = GridSettings::Stored(settings);
  if (!Frame::Dialogs().EditConfiguration(pageIndex)) {
    form.GotoLastValidPoint();
    return;
  }
  form.ApplyFormColor();
  if (TSketchPanel* panel = form.Panel()) {
    panel->SetCrossHairCursor(panel->CrossHairCursor());
    panel->CommandSet().RescaleAll();
    panel->GeoSnap().ClearCandidates();
    panel->GeoSnap().InitVars();
  }
  if (GridSettings::Stored(settings) != grid) {
    if (CurrentDrawing()) ApplyGridSettings(CurrentDrawing(), settings);
    if (QAction* item = form.Menus().Item("Grid1"))
      item->setChecked(settings.Boolean(setting::cad::GridOn));
  }
  form.GotoLastValidPoint();
  form.PageChanged();
}

// A form chosen in the dialog counts as a change of the sketch.
void pageLayout(TSketchForm& form) {
  TPageLayout dialog(form.State(), Frame::Windows().ChosenPrinter(), form.Window());
  dialog.SetSketchForm(form);
  dialog.Services = Frame::Windows().PrintingServices();
  if (dialog.exec() != QDialog::Accepted) return;
  CountChange(form);
}

// Accepting the error of closure ends only an outline being drawn.
void closeWithError(TSketchForm& form) {
  if (!form.Panel()) return;
  TCommandSet& commands = form.Panel()->CommandSet();
  if (commands.ActiveCommand() == commands.PolylineCommand.get())
    commands.PolylineCommand->ClosePolyline(true, true);
}

template <bool hide, DimensionTypes kind>
void editDimensions(TSketchForm& form) {
  if (form.Panel()) form.Panel()->CommandSet().Selection().EditDimensions(hide, kind);
}

void offsetPOB(TSketchForm& form) {
  TSketchPage* page = form.CurrentPage();
  if (!page || !form.Panel()) return;
  const auto information = [&](const char* text) {
    MessageBoxA(form.Panel()->hwnd(), text, "Goto Corner", MB_OK | MB_ICONINFORMATION);
  };
  TDrawableArea* area = page->AreaList.CurrentArea;
  const TDDA* definition =
      area && form.State().DDAList ? FindAreaType(*form.State().DDAList, area->AreaType) : nullptr;
  if (!area)
    information("No open area to goto corner.");
  else if (!definition || !form.State().DDAList->IsInCategory(kSiteCategory, *definition))
    information("Current area is not a site plan.");
  else
    form.Panel()->CommandSet().PolylineCommand->OffsetPOB(area);
}

// The administrative, survey input and deed-call dialogs are still to come, each with its
// own issue; their items stand here with their descriptions and no handler.
const MenuRow kOptionsMenu[] = {
    SubmenuRow({"DefaultDirectory1", "&Default Directory", {}, 7001, "Change default directories"}),
    {{"OpenFile1", "&Open File...", {}, 7001, "Set default location for opening files"},
     defaultDirectory<setting::directories::OpenFileDirectory, kOpenSuffix>},
    {{"SaveFile2", "&Save File...", {}, 7001, "Set default location for saving files"},
     defaultDirectory<setting::directories::SaveFileDirectory, kSaveSuffix>},
    {{"AutoSaveLocation1",
      "&Auto-Save Location...",
      {},
      0,
      "Set default location for saving/loading Auto-Save (*.VNB) files"},
     defaultDirectory<setting::directories::AutoSaveDirectory, kAutoSaveSuffix>},
    EndSubmenuRow(),
    SubmenuRow({"DefaultFont1", "Default &Font", {}, 7002, "Change default font"}),
    {{"Text2", "&Text...", {}, 7002, "Text font"}, defaultFont<&TEnvironment::DefaultTextFont>},
    {{"Dimensions1", "&Dimensions...", {}, 7002, "Dimensions font"},
     defaultFont<&TEnvironment::DefaultDimensionFont>},
    EndSubmenuRow(),
    {{"RescaleDrawing1", "&Rescale Drawing...", Qt::CTRL | Qt::Key_R, 7003, "Rescale the drawing"},
     FormHandler<&TSketchForm::RescaleDrawing1Click>,
     MenuRow::OwnWindow},
    {{"SetStepSnap1", "Set &Step...", {}, 7004, "Set step"}, configure<kStepPage>},
    SubmenuRow({"Snap1", "S&nap", {}, 7005, "Set Snap increment to..."}),
    {{"ToGrid1", "To &Grid...", {}, 7005, "Grid"},
     [](TSketchForm& form) { ToggleSettingItem(form, "ToGrid1", setting::cad::SnapOn); },
     MenuRow::Checkable},
    // O comes with the first restore of the letter shortcuts.
    {{"To4590Degrees1", "&Orthometrics...", {}, 7005, "Orthometrics"},
     [](TSketchForm& form) { ToggleSettingItem(form, "To4590Degrees1", setting::cad::OrthoOn); },
     MenuRow::Checkable},
    EndSubmenuRow(),
    {{"ConfigureGrid1", "Configure Grid", Qt::CTRL | Qt::Key_G, 7006, "Configure grid properties"},
     configure<kGridPage>},
    {{"GeometricsSetup1", "&Geometrics Setup...", Qt::CTRL | Qt::Key_F8, 7007,
      "Setup the geometrics"},
     configure<kFirstPage>},
    {{"PageLayout1", "Page &Layout...", {}, 7008, "Page layout"}, pageLayout},
    SeparatorRow("N9"),
    {{"Configuration1", "&Configuration...", {}, 7009, "Set or Modify configuration options"},
     configure<kFirstPage>},
    {{"Administrative1", "&Administrative Options..."}, nullptr, MenuRow::Hidden},
};

const MenuRow kSurveyMenu[] = {
    SubmenuRow({"Call1", "&New Call", {}, 0, "Draw a new survey call"}),
    {{"North1", "&North", Qt::Key_N, 0, "Enter North cardinal direction"},
     [](TSketchForm& form) { form.ShowSurveyInput(1); }},
    {{"South1", "&South", Qt::Key_S, 0, "Enter South cardinal bearing"},
     [](TSketchForm& form) { form.ShowSurveyInput(2); }},
    {{"East1", "&East", Qt::Key_E, 0, "Enter due East bearing"},
     [](TSketchForm& form) { form.ShowSurveyInput(3); }},
    {{"West1", "&West", Qt::Key_W, 0, "Enter due West bearing"},
     [](TSketchForm& form) { form.ShowSurveyInput(4); }},
    {{"Curve2", "&Curve", {}, 0, "Enter curve description"},
     [](TSketchForm& form) { form.ShowSurveyInput(0); }},
    EndSubmenuRow(),
    SeparatorRow("N11"),
    {{"CloseWithError1",
      "&Close With Error",
      {},
      0,
      "Close current survey Area accepting error of closure"},
     closeWithError,
     MenuRow::Disabled | MenuRow::OwnWindow},
    SeparatorRow("N15"),
    {{"PrintDeedCalls1", "&View/Edit Deed Calls", Qt::Key_F11, 0, "View/edit/print deed calls"},
     [](TSketchForm& form) { form.ShowDeedCallTable(false); }},
    SeparatorRow("N12"),
    SubmenuRow({"EditDimensionType1", "D&imension Type", {}, 0, "Edit survey dimension type"}),
    {{"Feet1", "&Feet", {}, 0, "Change survey dimension type to Feet"},
     editDimensions<false, dtFeet>},
    {{"Bearing1", "&Bearing", {}, 0, "Change survey dimension type to Bearing"},
     editDimensions<false, dtMetes>},
    {{"Azimuth1", "&Azimuth", {}, 0, "Change survey dimension type to Azimuth"},
     editDimensions<false, dtAzimuth>},
    {{"Radians1", "&Radians", {}, 0, "Change survey dimension type to Radians"},
     editDimensions<false, dtRadians>},
    SeparatorRow("N17"),
    {{"Enumerated1", "&Enumerated", {}, 0, "Enumerate all survey calls"},
     editDimensions<false, dtEnumerated>},
    {{"Hide1", "&Hide", {}, 0, "Hide all survey calls"}, editDimensions<true, dtFeet>},
    EndSubmenuRow(),
    SeparatorRow("N14"),
    {{"SetPOB1", "Offset &POB", Qt::Key_P, 0, "Set POB to current location"},
     offsetPOB,
     MenuRow::Disabled},
    {{"ReverseCalls1", "&Reverse Calls", {}, 0, "Reverse calls"}, nullptr, MenuRow::Disabled},
    {{"AbbreviateCalls1", "&Abbreviate Calls", {}, 0, "Abbreviate survey calls"},
     [](TSketchForm& form) {
       ToggleSettingItem(form, "AbbreviateCalls1", setting::survey::SurveyShortCalls);
     },
     MenuRow::Checkable},
    SeparatorRow("N16"),
    {{"Options2", "&Options...", {}, 0, "Change survey options"}, configure<kSurveyPage>},
};

}  // namespace

void TSketchMenus::addOptionsMenus(TSketchForm& form) {
  AddMenuRows(*mainMenu1_[4], kOptionsMenu, form);
  AddMenuRows(*mainMenu1_[5], kSurveyMenu, form);
}

void TSketchForm::RescaleDrawing1Click() {
  if (Frame::Dialogs().EditScale()) CountChange(*this);
}

}  // namespace vorn
