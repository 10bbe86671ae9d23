// Drawing a page's engine entities, with the program's rules for open polylines, icon
// backgrounds and eraser icons.

#include "app/model/entity_drawing.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/model/drawing_record.h"
#include "app/model/entity_tables.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/trace.h"
#include "database/kvdata.h"
#include "display/kvattrib.h"
#include "display/kvdevice.h"
#include "display/kvdraw.h"
#include "display/kvgrid.h"
#include "display/kvinsert.h"
#include "display/kvpolyline.h"
#include "display/kvview.h"
#include "kernel/kvanalytic.h"
#include "platform/gdi/gdi.h"
#include "database/support/extrusion.h"

namespace vorn {
namespace {

constexpr const char* kEraserName = "ERASER";

std::string className(const std::exception& e) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

// What the entity recorded when it was last drawn gives way to this drawing, as in the
// engine's own single-entity draw: the polyline renderer and the list draw keep the
// records, so every repaint of a page would add a copy of each outline's and spline's.
void clearDrawingLists(const scrn_glb* drawing, entity* record) {
  for (std::int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place)
    if (drawing->onscreen_vport[place] != -1) kv_clear_drawing_list(record->drawing_list[place]);
}

void drawPolyline(scrn_glb* drawing, entity* record) {
  auto* polyline = GeometryOf<polyline_ent>(record);
  if (!polyline->vertices || !polyline->vertices->head) return;
  clearDrawingLists(drawing, record);
  // The last vertex's bulge belongs to a closing side, which an open polyline lacks.
  auto* last = GeometryOf<vertex_ent>(static_cast<entity*>(polyline->vertices->tail->data));
  double bulge = last->bulge;
  if ((polyline->flags & 1) == 0) last->bulge = 0;
  try {
    kv_draw_polyline_entity(drawing, record);
  } catch (const std::exception& e) {
    DebugMessage("kv_draw_entity excepted with " + className(e) + "  " + e.what() + ".");
    try {
      kv_draw_entity(drawing, record);
    } catch (...) {
    }
  }
  last->bulge = bulge;
}

// The engine's single-entity draw passes splines over; its list draw takes them, so a
// spline is drawn as the one item of a list.
void drawSpline(scrn_glb* drawing, entity* record) {
  list_item item{record, record->entity_type, nullptr, nullptr};
  list_hdr alone{&item, &item, &item, 1};
  clearDrawingLists(drawing, record);
  kv_draw_entity_list(drawing, &alone);
}

// Blanks the icon's unrotated box, turned with the insert, in white. The box lies in the
// world, the insertion point and the turn in the insert's own coordinate system, which a
// downward extrusion mirrors: each corner is turned there and taken back.
void blankIconBackground(scrn_glb* drawing, entity* record, const insert_ent& insert) {
  const double* box = record->bdry;
  const pnt_3d corners[] = {{box[0], box[4], box[2]},
                            {box[3], box[4], box[2]},
                            {box[3], box[1], box[2]},
                            {box[0], box[1], box[2]}};
  const ExtrusionFrame frame(record->coordsys);
  const pnt_2d centre{insert.insertpnt.x, insert.insertpnt.y};
  POINT points[4];
  try {
    for (std::size_t i = 0; i < 4; ++i) {
      const pnt_3d own = frame.toEntity(corners[i]);
      const pnt_2d unturned{own.x, own.y};
      pnt_2d turned{};
      kv_rotatepnt2d(insert.rotangle, &centre, &unturned, &turned);
      const pnt_3d world = frame.toWorld({turned.x, turned.y, own.z});
      ConvertFromPnt2D(drawing, {world.x, world.y}, points[i]);
    }
  } catch (const ECoordOutOfRange&) {
    return;
  }
  HDC dc = DrawingDc(drawing);
  HGDIOBJ pen = SelectObject(dc, GetStockObject(WHITE_PEN));
  HGDIOBJ brush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Polygon(dc, points, 4);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
}

void drawInsert(scrn_glb* drawing, entity* record) {
  auto* insert = GeometryOf<insert_ent>(record);
  std::string name(insert->name, strnlen(insert->name, sizeof insert->name));
  if (!name.starts_with(kFillBlockPrefix)) {
    MeasureInsert(drawing, record);
    block_ent* block = FindBlockByName(insert->name);
    if (block && block->alt_name[kBlockTransparencyByte] == 0)
      blankIconBackground(drawing, record, *insert);
  }
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  if (name.find(kEraserName) != std::string::npos) return;
  std::int32_t colour = kv_set_temp_color(drawing, record->color);
  kv_draw_entity(drawing, record);
  kv_set_temp_color(drawing, colour);
}

}  // namespace

void MeasureInsert(scrn_glb* drawing, entity* record) {
  auto* insert = GeometryOf<insert_ent>(record);
  std::int32_t output = SetDrawingNoOutput(drawing, 1);
  double rotation = insert->rotangle;
  insert->rotangle = 0;
  kv_draw_block_entity(drawing, record);
  insert->rotangle = rotation;
  SetDrawingNoOutput(drawing, output);
}

void BeginDrawPass(scrn_glb* drawing, HDC dc) {
  kv_set_window_DC(drawing, dc);
  kv_begin_draw(drawing);
}

void EndDrawPass(scrn_glb* drawing) {
  kv_end_draw(drawing);
  kv_set_window_DC(drawing, nullptr);
}

void DrawEngineEntity(scrn_glb* drawing, entity* record) {
  try {
    switch (record->entity_type) {
      case ENTITY_POLYLINE: drawPolyline(drawing, record); break;
      case ENTITY_INSERT: drawInsert(drawing, record); break;
      case ENTITY_SPLINE: drawSpline(drawing, record); break;
      default: kv_draw_entity(drawing, record); break;
    }
  } catch (...) {
  }
}

void DrawAllEntities(scrn_glb* drawing, ProgressMeter* meter) {
  try {
    kv_draw_grid(drawing);
  } catch (...) {
  }
  data_area* area = DrawingDataArea(drawing);
  const list_hdr* entities = area ? area->entities : nullptr;
  if (!entities || entities->count == 0) return;
  if (meter) meter->SetVisible(true);
  std::int32_t drawn = 0;
  for (list_item* item : ListItems(entities)) {
    if (meter) meter->SetPercent(drawn * 100 / entities->count);
    if (item->data && item->datatype != kBlockItem)
      DrawEngineEntity(drawing, static_cast<entity*>(item->data));
    ++drawn;
  }
  if (meter) {
    meter->SetPercent(100);
    meter->SetVisible(false);
  }
}

}  // namespace vorn
