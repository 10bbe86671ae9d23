// A page drawn on screen or into a device: fills, outlines, entities, texts and breakdowns.

#include "app/model/drawable_page.h"

#include <cstring>
#include <string>

#include "app/model/drawing_record.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_tables.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/trace.h"
#include "database/kvdata.h"
#include "database/kvscreen.h"
#include "display/kvattrib.h"
#include "display/kvgrid.h"
#include "platform/gdi/gdi.h"

namespace vorn {
namespace {

constexpr const char* kSiteAreaType = "SITE";

bool isFillInsert(const entity* record) {
  const auto* insert = GeometryOf<insert_ent>(record);
  return std::strncmp(insert->name, kFillBlockPrefix, std::strlen(kFillBlockPrefix)) == 0;
}

// A site outline is drawn with the survey's number of chords per curve.
void drawOutline(scrn_glb* drawing, entity* record, const TDrawableArea* area,
                 const TVornwinRegistry& settings) {
  if (!area || area->AreaType != kSiteAreaType) {
    DrawEngineEntity(drawing, record);
    return;
  }
  // The call returns the count that was in force, which is set again after the outline so that the
  // following entities keep their own smoothness.
  const std::int32_t chords =
      kv_set_conic_chords(drawing, settings.Integer(setting::survey::SurveyConicChords));
  DrawEngineEntity(drawing, record);
  kv_set_conic_chords(drawing, chords);
}

// An enhanced metafile's context reports the technology of its reference device, so this is meant
// for the old kind.
bool isMetafile(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE; }

// The area the calculated-areas dialog has chosen shows its breakdown, which the
// breakdown pass has drawn already while its own display is on.
void drawSelectedArea(TSketchPage& page) {
  // Nearly every repaint has none chosen, and looks at no area.
  if (page.SelectedArea < 1) return;
  const TDrawableAreaList& areas = page.AreaList;
  // Areas are numbered from 1 in list order: number 3 takes two steps from the head. A number
  // beyond the tail ends with a null node, and nothing is drawn.
  TStListNode* node = areas.Head;
  for (std::int32_t number = 1; node && number < page.SelectedArea; ++number)
    node = node == areas.Tail ? nullptr : node->FNext;
  if (!node) return;
  auto* area = static_cast<TDrawableArea*>(node->Data);
  if (area->ShowBreakdown) return;
  // The flag is on for this one draw only, so the area's own setting is unchanged afterwards.
  area->SetShowBreakdown(true);
  area->Draw();
  area->SetShowBreakdown(false);
}

}  // namespace

void DrawPageEntities(scrn_glb* drawing, std::int32_t iconFilter, const TSketchPage& page,
                      std::int32_t freeFormFilter) {
  try {
    kv_draw_grid(drawing);
  } catch (...) {
    // The entities are drawn without the grid.
  }
  data_area* area = DrawingDataArea(drawing);
  list_hdr* entities = area ? area->entities : nullptr;
  // Leaves before the progress meter is shown, so an empty page does not make it flash up.
  if (!entities || !entities->head) return;
  ProgressMeter* meter = page.State().MainProgressMeter;
  if (meter) meter->SetVisible(true);
  // The walk itself does not touch the list's current node, but it is put back at the end whatever
  // the drawing calls do with it.
  list_item* saved = entities->current;
  std::int32_t visited = 0, inserts = 0, freeFormLines = 0;
  const AreaOutlineIndex areas(page.AreaList);
  for (list_item* item : ListItems(entities)) {
    // Skipped items count too. With 200 items the 51st reports 50 * 100 / 200 = 25 and the last
    // one 99, which is why 100 is set after the loop.
    if (meter) meter->SetPercent(visited++ * 100 / entities->count);
    if (!item->data || item->datatype == kBlockItem) continue;
    auto* record = static_cast<entity*>(item->data);
    switch (record->entity_type) {
      case ENTITY_POINT:
      case ENTITY_LINE:
      case ENTITY_CIRCLE:
      case ENTITY_ARC:
      case ENTITY_ELLIPSE:
      // Splines and texts come only from drawing files the user imports.
      case ENTITY_SPLINE:
      case ENTITY_TEXT: DrawEngineEntity(drawing, record); break;
      case ENTITY_INSERT:
        // Every insert is counted, fill inserts included, but those are drawn regardless. With a
        // filter of 2 the first two inserts are left out unless they are fills, and the third is
        // drawn, so the result depends on list order.
        if (++inserts > iconFilter || isFillInsert(record)) DrawEngineEntity(drawing, record);
        break;
      case ENTITY_POLYLINE: {
        if (!record->geometry) break;
        const TDrawableArea* outlined = areas.Find(record);
        const list_hdr* vertices = GeometryOf<polyline_ent>(record)->vertices;
        // Two vertices and no area make a free-form line, which the filter can hide: a filter of 3
        // drops the first three. An area's outline is never counted or hidden, however few
        // vertices it has.
        if (vertices && vertices->count == 2 && !outlined) {
          if (++freeFormLines > freeFormFilter) DrawEngineEntity(drawing, record);
        } else {
          drawOutline(drawing, record, outlined, *page.State().VornwinRegistry);
        }
        break;
      }
      default: break;
    }
  }
  entities->current = saved;
  if (meter) {
    meter->SetPercent(100);
    meter->SetVisible(false);
  }
}

// The entities and breakdowns alone, without the fills, the texts and the selected area that a
// full screen draw adds.
void DrawPageEntityPass(TSketchPage& page) {
  if (page.DataArea && page.DataArea->entities)
    DrawPageEntities(page.ScreenContext, page.IconFilter, page, page.FreeFormFilter);
  page.AreaList.DrawBreakdownAreas();
}

// Later steps paint over earlier ones, so the fills go first and the outlines and texts stay
// visible on them. The selected area comes last, since it relies on the breakdown pass having
// drawn the areas whose display is on.
void DrawPageOnScreen(TSketchPage& page) {
  page.AreaList.DrawFills(page.ScreenContext);
  if (page.DataArea && page.DataArea->entities)
    DrawPageEntities(page.ScreenContext, page.IconFilter, page, page.FreeFormFilter);
  page.TextList.DrawFilteredOnScreen(page.TextFilter, page.DimensionFilter);
  page.AreaList.DrawBreakdownAreas();
  drawSelectedArea(page);
}

void DrawPageOnDevice(TSketchPage& page, scrn_glb* drawing) {
  HDC dc = DrawingDc(drawing);
  const bool metafile = isMetafile(dc);
  // The page's clip region holds for the fills and texts only. It is lifted for the entities in
  // between and at the end, and a metafile gets none.
  if (!metafile) SelectClipRgn(dc, page.ClipRegion);
  page.AreaList.DrawFills(drawing);
  SelectClipRgn(dc, nullptr);
  data_area* area = DrawingDataArea(drawing);
  if (area && area->entities) {
    // With a metafile context on the page, only the entities are sent there; the fills before and
    // the texts after go to the device itself.
    if (page.MetafileDC) {
      drawing->hdc = page.MetafileDC;
      drawing->printing = -1;
      drawing->map_mode = KV_MAP_DEVICE;
    }
    DrawPageEntities(drawing, page.IconFilter, page, page.FreeFormFilter);
    drawing->hdc = dc;
    if (page.MetafileDC) drawing->printing = 0;
  }
  if (!metafile) SelectClipRgn(dc, page.ClipRegion);
  page.TextList.DrawFilteredOnDevice(drawing, metafile, page.TextFilter, page.DimensionFilter);
  SelectClipRgn(dc, nullptr);
}

bool DrawKVEntitiesByPage(TSketchPage* page, HDC dc) {
  if (!page) return false;
  try {
    // Must come before the first use of the screen context below.
    page->EnsureDrawing();
    ApplyGridSettings(page->ScreenContext, *page->State().VornwinRegistry);
    // The page drawing takes its device from the context, not as an argument, so the pass has to
    // be opened on dc first.
    BeginDrawPass(page->ScreenContext, dc);
    DrawPageOnDevice(*page, page->ScreenContext);
    EndDrawPass(page->ScreenContext);
    return true;
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in Dllcore.DrawKVEntitiesByPage: ") + error.what());
    return false;
  }
}

}  // namespace vorn
