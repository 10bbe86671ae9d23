// A page of a sketch: its engine drawing and screen context, the scope that makes it current,
// its print scale, and its areas and texts converted between units.

#include "app/model/sketch_page.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/call_template.h"
#include "app/model/drawing_releaser.h"
#include "app/model/dxf_import.h"
#include "app/model/entity_extents.h"
#include "app/model/entity_records.h"
#include "app/model/entity_tables.h"
#include "app/model/entity_transforms.h"
#include "app/model/environment.h"
#include "app/model/number_text.h"
#include "app/model/unit_tables.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_changes.h"
#include "app/model/sketch_file.h"
#include "app/model/temporary_drawing.h"
#include "app/model/trace.h"
#include "database/kvdata.h"
#include "app/model/exceptions.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/window_api.h"
#include "display/kvattrib.h"
#include "display/kvdevice.h"
#include "display/kvview.h"
#include "display/kvviewport.h"
#include "kernel/kvrecord.h"

namespace vorn {
namespace {

constexpr double kDrawingWidth = 450;
constexpr double kDrawingHeight = 360;
// Viewport 0 is replaced by one covering the rectangle of the window's client area.
void placeViewport(scrn_glb* context, data_area* area, HWND window, const RECT& rectangle) {
  kv_set_vport_status(context, 0, 0);
  kv_reset_vport(context, 0);
  RECT client{};
  GetClientRect(window, &client);
  const double width = client.right - client.left;
  const double height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  vport_tbl* viewport = kv_create_vport_tbl("0");
  if (!viewport) return;
  kv_set_vport_bdry(rectangle.left / width, (height - rectangle.bottom) / height,
                    rectangle.right / width, (height - rectangle.top) / height, viewport);
  kv_set_vport_view(0, 0, 0, 0, 0, 0, 0, viewport);
  viewport->view_height = 10000;
  const std::int32_t slot = kv_assign_vport(context, viewport->name);
  kv_set_vport_status(context, 1, slot);
  // A new drawing has its viewport "0" already: the table refuses the record and the
  // caller keeps it.
  if (!kv_update_vport_table(area, 0, viewport)) kv_purge_vport_tbl(viewport);
  const double world[] = {kDrawingWidth, kDrawingHeight, 0, 0};
  kv_set_vport_world(context, slot, world);
  kv_reset_vport(context, slot);
}

// The items of one list go, in order, to the tail of another; the first list is freed.
void moveItemsAndFree(list_hdr* from, list_hdr* to) {
  while (from->head) {
    const std::int32_t type = from->head->datatype;
    ll_add_list_item(to, LL_TAIL, ll_delete_list_item(from, LL_HEAD, LL_HEAD), type);
  }
  ll_purge_list(from);
}

void setFontSize(TFont& font, std::int32_t value) {
  if (value < 0)
    font.SetHeight(value);
  else
    font.Size = value;
}

void scaleFont(TFont& font, double factor) {
  font.Size = static_cast<std::int32_t>(std::nearbyint(font.Size * factor));
}

bool definitionIn(TDDAList* table, const TDrawableArea& area,
                  std::initializer_list<int> categories) {
  TDDA* definition = table ? FindAreaType(*table, area.AreaType) : nullptr;
  if (!definition) return false;
  for (int category : categories)
    if (table->IsInCategory(category, *definition)) return true;
  return false;
}

}  // namespace

void CurrentPageScope::MakeCurrent(TSketchPage* page) {
  if (!page) return SetCurrentPageValues(nullptr, nullptr, nullptr);
  page->EnsureDrawing();
  SetCurrentPageValues(page->DataArea, page->ScreenContext, &page->TextList);
}

void CurrentPageScope::MakeRecordsCurrent(TSketchPage& page) {
  page.EnsureDataArea();
  SetCurrentPageValues(page.DataArea, page.ScreenContext, &page.TextList);
}

CurrentPageScope::CurrentPageScope(TSketchPage* page)
    : area_(CurrentDataArea()), drawing_(CurrentDrawing()), texts_(CurrentTextList()) {
  if (page) MakeCurrent(page);
}

CurrentPageScope::CurrentPageScope(data_area* area, scrn_glb* drawing, TTextList* texts)
    : CurrentPageScope(nullptr) {
  SetCurrentPageValues(area, drawing, texts);
}

CurrentPageScope CurrentPageScope::StandIn(TSketchPage& page, data_area* area, scrn_glb* drawing) {
  return CurrentPageScope(page, area, drawing);
}

CurrentPageScope::CurrentPageScope(TSketchPage& page, data_area* area, scrn_glb* drawing)
    : CurrentPageScope(area, drawing, CurrentTextList()) {
  standingFor_ = &page;
  pageArea_ = std::exchange(page.DataArea, area);
  pageDrawing_ = std::exchange(page.ScreenContext, drawing);
}

CurrentPageScope::~CurrentPageScope() {
  if (standingFor_) {
    standingFor_->DataArea = pageArea_;
    standingFor_->ScreenContext = pageDrawing_;
  }
  if (!kept_) SetCurrentPageValues(area_, drawing_, texts_);
}

TSketchPage::TSketchPage(TSketchFile* owner, HWND window, const RECT* rectangle)
    : Owner(owner), AreaList(owner->State, this), DetachedAreas(owner->State), window_(window) {
  if (rectangle) rectangle_ = *rectangle;
  const ProgramState& state = State();
  SetPrintScale(state.VornwinRegistry->Integer(setting::cad::Measurement) == kUnitFeet
                    ? state.VornwinRegistry->Real(setting::cad::Scale)
                    : state.VornwinRegistry->Real(setting::cad::MetricScale));
  if (state.EnvironmentObject) {
    TextFont = state.EnvironmentObject->DefaultTextFont;
    DimensionFont = state.EnvironmentObject->DefaultDimensionFont;
  }
}

ProgramState& TSketchPage::State() const { return Owner->State; }

void TSketchPage::EnsureDrawing() {
  if (std::exchange(drawingTried_, true)) return;
  {
    const CurrentPageScope before(nullptr);
    try {
      InitKVCad(window_, rectangle_ ? &*rectangle_ : nullptr);
    } catch (const std::exception&) {
      // The page goes on with what was made; the trace log has the reason.
    }
  }
  // The print scale set before the drawing was made gives it its world window.
  SetPrintScale(PrintScale);
}

void TSketchPage::EnsureDataArea() {
  if (DataArea || std::exchange(dataAreaTried_, true)) return;
  try {
    makeDataArea();
  } catch (const std::exception&) {
    // The page goes on without; the trace log has the reason.
  }
}

// The header values that the records read into it, and every later one, take.
void TSketchPage::makeDataArea() {
  try {
    DataArea = kv_create_data_area();
    if (!DataArea) throw Exception("The page's drawing could not be made.");
    kv_set_sys_penshape(DataArea, 1);
    kv_set_sys_pencap(DataArea, 1);
    kv_set_sys_linecap(DataArea, 0);
    kv_set_sys_undoflag(DataArea, 1);
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in TSketchPage.InitKVCad: ") + error.what());
    throw;
  }
}

void ApplyGridSettings(scrn_glb* drawing, const TVornwinRegistry& settings) {
  vport_tbl* first = drawing->vport_slot[0];
  const double gridSpacing = settings.Integer(setting::cad::GridSpacing);
  kv_set_grid_style(settings.Integer(setting::cad::GridStyle),
                    settings.Integer(setting::cad::GridColor), gridSpacing, gridSpacing, first);
  kv_set_grid_status(settings.Boolean(setting::cad::GridOn), first);
}

void TSketchPage::InitKVCad(HWND window, const RECT* rectangle) {
  if (!DataArea) makeDataArea();
  try {
    rect_2d limits{};
    kv_set_rect_2d(kDrawingWidth, kDrawingHeight, 0, 0, &limits);
    const pnt_3d extentsMin{EmptyExtents[0], EmptyExtents[1], EmptyExtents[2]};
    const pnt_3d extentsMax{EmptyExtents[3], EmptyExtents[4], EmptyExtents[5]};
    const pnt_2d corner1{limits.x1, limits.y1}, corner2{limits.x2, limits.y2};
    // The drawing's own blocks come before those a load read, as on a page made before
    // it is filled.
    list_hdr* readBlocks = std::exchange(DataArea->blocks, ll_create_list());
    ScreenContext =
        kv_init_drawing(window, DataArea, 7, 0, &corner1, &corner2, &extentsMin, &extentsMax);
    if (!DataArea->blocks) DataArea->blocks = std::exchange(readBlocks, nullptr);
    if (readBlocks) moveItemsAndFree(readBlocks, DataArea->blocks);
    if (!ScreenContext) throw Exception("The page's drawing could not be made.");
    const TVornwinRegistry& settings = *State().VornwinRegistry;
    SetEngineIniPath(ScreenContext, settings);
    SetUpPageDrawing(ScreenContext, DataArea);
    ApplyGridSettings(ScreenContext, settings);
    vport_tbl* current = ScreenContext->vport_slot[ScreenContext->current_viewport];
    kv_set_snap_status(1, current);
    kv_set_snap_style(0, 0, 0, settings.Real(setting::cad::SnapWidth),
                      settings.Real(setting::cad::SnapHeight), 0, current);
    CurrentPageScope::MakeCurrent(this);
    for (const char* name : kPageLayers) CreateLayer(ScreenContext, name);
    kv_set_current_layer(ScreenContext, "S1");
    // A sketch file from before version 24 keeps no layer table: the layers of a drawing
    // that came from a DXF file come back with its entities.
    ShowEntityLayers(ScreenContext, DataArea);
    // The engine's UCS icon stays off sketch pages.
    if (layer_tbl* icon = FindLayerByName(kIconLayer)) icon->flags = 1;
    ScreenContext->wide_lines = -1;
    if (rectangle) placeViewport(ScreenContext, DataArea, window, *rectangle);
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in TSketchPage.InitKVCad: ") + error.what());
    throw;
  }
}

// The page's own values are current while its areas and texts go; afterwards the
// values come back, unless they named this page, which is gone.
TSketchPage::~TSketchPage() {
  const bool current = CurrentTextList() == &TextList;
  {
    // A page that was never used gets no drawing only to lose it, nor a loaded page
    // never shown its screen context.
    const CurrentPageScope scope(nullptr);
    if (HasDrawing()) CurrentPageScope::MakeRecordsCurrent(*this);
    // The drawing goes with the page: recording each area's removal for undo would
    // copy every entity only to free the copy.
    if (DataArea) kv_set_sys_undoflag(DataArea, 0);
    releaseLinks();
    AreaList.Clear();
    DetachedAreas.Clear();
    TextList.Clear();
  }
  if (current) CurrentPageScope::MakeCurrent(nullptr);
  BlockList.Inserts.clear();
  // The screen context reads nothing of the drawing as it goes; after it nothing
  // reaches the drawing, which the releaser's thread frees.
  if (ScreenContext) kv_purge_scrn_glb(ScreenContext);
  DrawingReleaser::Global().Release(DataArea);
  if (ClipRegion) DeleteObject(ClipRegion);
  if (MetafileDC && GetObjectType(MetafileDC) == OBJ_ENHMETADC)
    DeleteEnhMetaFile(CloseEnhMetaFile(MetafileDC));
  else if (MetafileDC)
    DeleteMetaFile(CloseMetaFile(MetafileDC));
}

// The drawing and the text list go whole, each in one pass: the areas let go of what
// the two hold. An outline's label that no list holds goes with its outline; the
// outlines' vertices are walked only when some label is out of the list.
void TSketchPage::releaseLinks() {
  std::vector<const void*> textNodes, outlineRecords, entityRecords;
  for (TStListNode* node = TextList.Head; node;
       node = node == TextList.Tail ? nullptr : node->FNext)
    textNodes.push_back(node);
  const AddressSet texts(std::move(textNodes));
  const bool strayLabels = TextList.LinksNodeOutside(texts);
  std::vector<TDrawableArea*> areas = AreaList.Areas();
  for (TDrawableArea* area : DetachedAreas.Areas()) areas.push_back(area);
  for (const TDrawableArea* area : areas) outlineRecords.push_back(area->Outline);
  const AddressSet outlines(std::move(outlineRecords));
  for (list_item* item : ListItems(DataArea ? DataArea->entities : nullptr)) {
    auto* record = static_cast<entity*>(item->data);
    if (!record) continue;
    entityRecords.push_back(record);
    if (!strayLabels || !outlines.contains(record) || record->entity_type != ENTITY_POLYLINE ||
        !record->geometry)
      continue;
    for (list_item* vertexItem : ListItems(GeometryOf<polyline_ent>(record)->vertices)) {
      const auto* vertex = static_cast<entity*>(vertexItem->data);
      TStListNode* label = TextList.VertexLabel(vertex);
      if (!label || texts.contains(label)) continue;
      FreeLabelNode(label);
      TextList.SetVertexLabel(vertex, nullptr);
    }
  }
  const AddressSet entities(std::move(entityRecords));
  for (TDrawableArea* area : areas) area->LeaveToPage(entities, texts);
}

bool TSketchPage::IsSitePlanPage() const {
  TDDAList* table = State().DDAList;
  bool outsideNonCalculated = false;
  for (TDrawableArea* area : AreaList.Areas()) {
    if (!definitionIn(table, *area, {kSiteCategory, kLandCategory, kNonCalculatedCategory}))
      return false;
    if (!definitionIn(table, *area, {kNonCalculatedCategory})) outsideNonCalculated = true;
  }
  return outsideNonCalculated;
}

bool TSketchPage::IsEmpty() const {
  return AreaList.Count == 0 && TextList.Count == 0 &&
         (!DataArea || !DataArea->entities || !DataArea->entities->head);
}

double TSketchPage::MetricScaleRatio() const {
  return PrintScale * UnitFactors[kUnitMetres][kUnitFeet];
}

void TSketchPage::SetPrintScale(double value) {
  PrintScale = value == 0 ? 120 : value;
  if (Owner) AnnounceSketchChange(*Owner, SketchChange::Scale);
  if (!ScreenContext) return;
  const double width = PageWidth * PrintScale / 12;
  const double height = PageHeight * PrintScale / 12;
  kv_set_world_coordinates(ScreenContext, 0, 0, width, height);
  const double world[] = {0, 0, width, height};
  kv_set_vport_world(ScreenContext, 0, world);
  kv_reset_vport(ScreenContext, 0);
}

void TSketchPage::RescaleKeepingTextSizes(double value) {
  const double previous = PrintScale;
  SetPrintScale(value);
  const double factor = PrintScale / previous;
  TextList.ForEach([&](void* data) {
    auto* text = static_cast<TWindowsText*>(data);
    text->Height *= factor;
    text->Width *= factor;
  });
}

void AnnounceAreasChanged(const TSketchPage& page) {
  if (page.Owner) AnnounceSketchChange(*page.Owner, SketchChange::Areas);
}

void TSketchPage::ConvertUnits(std::int32_t unit) {
  const std::int32_t old = Owner ? Owner->Measurement : kUnitFeet;
  const double factor =
      UnitFactors.at(static_cast<std::size_t>(old)).at(static_cast<std::size_t>(unit));
  // A page without a drawing has no entities or areas; its texts and fonts still change.
  const CurrentPageScope scope(HasDrawing() ? this : nullptr);
  if (HasDrawing()) {
    ScaleEntityList(DataArea->entities, old, unit);
    for (list_item* item : ListItems(DataArea->blocks))
      if (item->data) ScaleEntityList(static_cast<block_ent*>(item->data)->entities, old, unit);
  }
  convertAreas(unit, factor);
  convertTexts(unit, factor);
  scaleFont(DimensionFont, factor);
  scaleFont(TextFont, factor);
}

void TSketchPage::convertAreas(std::int32_t unit, double factor) {
  for (TDrawableArea* area : AreaList.Areas()) {
    MeasureConvertedArea(*area, unit);
    if (area->FillPattern != kNoFill)
      area->SetFill(area->FillPattern, area->FillColor, PrintScale * factor / 12);
  }
}

void TSketchPage::convertTexts(std::int32_t unit, double factor) {
  const SurveyTerms terms{State(), unit};
  TextList.ForEach([&](void* data) {
    try {
      ConvertText(*static_cast<TWindowsText*>(data), factor, terms);
    } catch (const std::exception& error) {
      // One text that cannot be converted leaves the others to go on.
      DebugMessage(std::string("Exception in TDrawableSketchPage.ConvertUnits: ") + error.what());
    }
  });
}

void MeasureConvertedArea(TDrawableArea& area, std::int32_t unit) {
  const TVornwinRegistry& settings = *area.State.VornwinRegistry;
  const std::string& suffix = settings.Text(unit == kUnitMetres ? setting::cad::ConvertAreaText
                                                                : setting::cad::AreaSqftSuffix);
  const std::int32_t decimals = settings.Integer(setting::survey::SurveyUnitOfPrecision);
  area.CalcSize();
  if (area.SizeLabel)
    static_cast<TWindowsText*>(area.SizeLabel->Data)
        ->SetText(FormatFixed(std::nearbyint(area.SqFt * area.Multiplier), decimals) + suffix);
}

// Dimension labels are worded in the new unit.
void ConvertText(TWindowsText& text, double factor, const SurveyTerms& terms) {
  text.SetPosition({text.TextPosition.x * factor, text.TextPosition.y * factor});
  text.Height *= factor;
  text.Width *= factor;
  if (auto* dimension = dynamic_cast<TWindowsDimension*>(&text)) dimension->FormatDimension(terms);
}

void TSketchPage::SetTextFontSize(std::int32_t value) { setFontSize(TextFont, value); }

void TSketchPage::SetDimensionFontSize(std::int32_t value) { setFontSize(DimensionFont, value); }

void ImportDxfDrawing(TSketchPage& page, const std::string& fileName) {
  ImportDxfFile(fileName, page.DataArea);
  ShowEntityLayers(page.ScreenContext, page.DataArea);
}

void PurgeEmptyEntities(data_area* area) {
  if (!area || !area->entities) return;
  list_hdr* list = area->entities;
  list_item* saved = list->current;
  std::vector<entity*> empty;
  for (list_item* item : ListItems(list)) {
    auto* record = static_cast<entity*>(item->data);
    if (!record) continue;
    const auto* polyline =
        record->entity_type == ENTITY_POLYLINE ? GeometryOf<polyline_ent>(record) : nullptr;
    const bool emptyPolyline = record->entity_type == ENTITY_POLYLINE &&
                               (!polyline || !polyline->vertices || !polyline->vertices->head);
    if (record->entity_type == 0 || emptyPolyline) empty.push_back(record);
  }
  bool savedGone = false;
  for (entity* record : empty) {
    savedGone = savedGone || (saved && saved->data == record);
    kv_update_entity_list(area, 2, record);
  }
  list->current = savedGone ? list->head : saved;
}

void CleanUpPage(TSketchPage& page) {
  if (!page.HasDrawing()) return;
  CurrentPageScope::MakeRecordsCurrent(page);
  page.AreaList.DropAreasWithoutOutline();
  PurgeEmptyEntities(page.DataArea);
}

std::int32_t CountFreeFormLines(const TSketchPage& page, const list_hdr* list) {
  std::int32_t count = 0;
  const AreaOutlineIndex areas(page.AreaList);
  for (list_item* item : ListItems(list)) {
    const auto* record = static_cast<const entity*>(item->data);
    if (!record || record->entity_type != ENTITY_POLYLINE || !record->geometry) continue;
    const list_hdr* vertices = GeometryOf<polyline_ent>(record)->vertices;
    if (vertices && vertices->count == 2 && !areas.Find(record)) ++count;
  }
  return count;
}

}  // namespace vorn
