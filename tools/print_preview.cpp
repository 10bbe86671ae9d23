// kv_print_preview: the window turned into a preview of the drawing on paper,
// tiles and zoom, and the window given back as it was.

#include "kernel/kvmath.h"
#include "support/guarded.h"
#include "tools/kvtools.h"

#include "display/kvdevice.h"
#include "display/kvdraw.h"
#include "display/kvtransform.h"
#include "display/kvview.h"
#include "display/kvviewport.h"
#include "display/kvzoom.h"
#include "display/viewport_restore.h"

#include "database/kvdata.h"
#include "database/kventplaces.h"
#include "database/kventtypes.h"

#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "platform/ui/window_api.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

// Replaces the viewports that are on by a single preview viewport, paints a sheet of paper with
// the drawing on it, and later brings the old viewports back. The state between calls is the
// context's preview_state. The first call with on 1 runs start, take and draw, and that draw also
// saves the viewports and creates the preview viewport and its layer. Later calls zoom, take new
// paper values or end the preview. A preview that has been started must be ended, because end
// frees the saved viewports and removes the viewport and layer.
constexpr const char* kPreviewViewport = "KVCAD_PRINTPREVIEW";
constexpr const char* kPreviewLayer = "KVCAD_PREVIEWLAYER";
constexpr const char* kUcsIconLayer = "ZIZEVORUD";
constexpr int32_t kBorderColour = 9000;
constexpr double kViewDistance = 1000000.0;
constexpr int32_t kZoomSteps = 5;

// Holds just two pointers, so it can be made anew for each call; what must outlast a call is in
// preview_state. Its destructor restores nothing, and leaving the preview is the work of end.
class kv_preview_object {
 public:
  explicit kv_preview_object(scrn_glb* context)
      : context_(context), state_(&context->preview_state) {}
  virtual ~kv_preview_object() = default;
  kv_preview_object(const kv_preview_object&) = delete;
  kv_preview_object& operator=(const kv_preview_object&) = delete;

  int32_t run(int32_t on, int32_t x, int32_t y, int32_t mode, double scale, int32_t units,
              double width, double height, int32_t tiles);

 private:
  void start();
  void take(double scale, int32_t units, double width, double height, int32_t tiles);
  void draw();
  void first_pass();
  void create_preview();
  void zoom();
  void draw_sheet(vport_tbl& viewport);
  void draw_borders(const vport_tbl& viewport);
  void end(bool restore_icon_layer);
  vport_tbl* preview_record() const;

  scrn_glb* context_;
  preview_state* state_;
};

// Gives the tiles along one side of a square arrangement: 9 tiles make 3 rows and 3 columns. A
// count not listed gives 1.
int32_t tileSide(int32_t tiles) {
  switch (tiles) {
    case 4: return 2;
    case 9: return 3;
    case 16: return 4;
    default: return 1;
  }
}

int32_t kv_preview_object::run(int32_t on, int32_t x, int32_t y, int32_t mode, double scale,
                               int32_t units, double width, double height, int32_t tiles) {
  if (!state_->preview_on) {
    // start comes before take, because it resets the scale, units and tile count that take may
    // then replace.
    if (on == 1) start();
    take(scale, units, width, height, tiles);
    if (on == 1) draw();
    // Cleared once the first drawing is over, so viewports are saved and the preview viewport is
    // created once per preview.
    state_->first_pass = 0;
    return 1;
  }
  // Mode 14 ends the preview even while on is not 0, but then end leaves the zoom step and the
  // icon layer as they are.
  if (on == 0 || mode == 14) {
    end(on == 0);
    return 0;
  }
  // A click takes precedence over on: the paper arguments of such a call are ignored.
  if (mode == 1 || mode == 3) {
    state_->event = mode;
    state_->event_x = x;
    state_->event_y = y;
  } else if (on == 1) {
    take(scale, units, width, height, tiles);
    // The last click is forgotten here, or zoom would apply it again when new paper values are
    // drawn.
    state_->event = 0;
  } else {
    return 0;
  }
  draw();
  return 1;
}

void kv_preview_object::start() {
  preview_state& s = *state_;
  s.preview_on = 1;
  s.tile_count = 1;
  s.first_pass = 1;
  s.scale = 1.0;
  s.paper_units = 0;
  s.sheet_margin = 10;
  // -1 marks an empty slot here and in saved_slots; preview_record turns it into a null pointer.
  s.preview_slot = -1;
  s.saved_count = 0;
  s.zoom_step = 0;
  std::fill(std::begin(s.saved_slots), std::end(s.saved_slots), -1);
  s.event = 0;
}

void kv_preview_object::take(double scale, int32_t units, double width, double height,
                             int32_t tiles) {
  preview_state& s = *state_;
  // A scale that is zero, negative or within the tolerance leaves the former one in force, and so
  // does a tile count outside the list below.
  if (scale > KV_TOLERANCE) s.scale = scale;
  if (tiles == 1 || tiles == 2 || tiles == 4 || tiles == 9 || tiles == 16) s.tile_count = tiles;
  double factor = 1.0;
  // Units outside 1 to 3 are stored as 0 and leave the sizes unscaled. With units 1 a width of 210
  // becomes 21.
  s.paper_units = units >= 1 && units <= 3 ? units : 0;
  if (units == 1) factor = 0.1;
  if (units == 2) factor = 3.937;
  if (units == 3) factor = 39.37;
  s.sheet_width = width * factor;
  s.sheet_height = height * factor;
}

vport_tbl* kv_preview_object::preview_record() const {
  const int32_t slot = state_->preview_slot;
  return slot >= 0 && slot < KV_VPORT_SLOTS ? context_->vport_slot[slot] : nullptr;
}

void kv_preview_object::draw() {
  HDC taken = nullptr;
  if (!context_->hdc) {
    taken = GetDC(context_->hwnd);
    if (!taken) return;
    kv_set_window_DC(context_, taken);
  }
  preview_state& s = *state_;
  // Has to run before the preview viewport is created, as it saves and turns off the viewports it
  // finds on.
  if (s.first_pass) first_pass();
  const int32_t printing = context_->printing;
  context_->printing = 1;
  s.rows = s.columns = tileSide(s.tile_count);
  s.total_width = s.columns * s.sheet_width;
  s.total_height = s.rows * s.sheet_height;
  const double w = context_->max_x, h_window = context_->max_y;
  const double h = h_window - s.sheet_margin;
  const double cx = std::trunc(w / 2), cy = std::trunc(h_window / 2);
  // The sheet fills the window's height less the margin, and its width follows from its
  // proportions. With a window of 800 by 600, a margin of 10 and a sheet of 21 by 29.7, h is 590
  // and e is 208.5, so the box runs from 0.239 to 0.761 across and from 0.008 to 0.992 in height.
  const double e = std::trunc(h * s.total_width / s.total_height) * 0.5;
  s.sheet_box[0] = (cx - e) / w;
  s.sheet_box[1] = (cy - h / 2) / h_window;
  s.sheet_box[2] = (cx + e) / w;
  s.sheet_box[3] = (cy + h / 2) / h_window;
  // create_preview takes its boundary from sheet_box and its world from the totals, so both must
  // be worked out first.
  if (s.first_pass) create_preview();
  // If the viewport could not be created nothing is painted, but the device context and the
  // printing flag are still put back below.
  if (vport_tbl* viewport = preview_record()) {
    zoom();
    draw_sheet(*viewport);
  }
  kv_set_window_DC(context_, nullptr);
  if (taken) ReleaseDC(context_->hwnd, taken);
  context_->printing = printing;
}

void kv_preview_object::first_pass() {
  preview_state& s = *state_;
  if (const layer_tbl* icons = kv_get_layer(context_, 0, kUcsIconLayer)) {
    // The former state is read before the layer goes off, for end to decide whether to turn it on
    // again.
    s.ucs_icon_was_on = kv_layer_on(icons);
    kv_set_layer_off(context_, kUcsIconLayer);
  }
  // The extents are taken once per preview; zoom centres the unzoomed view on them.
  kv_compute_drawing_extents(context_);
  if (!s.saved_vports)
    s.saved_vports = static_cast<vport_tbl*>(std::calloc(KV_PREVIEW_SAVED, sizeof(vport_tbl)));
  // Without room to keep them, the viewports stay on.
  if (!s.saved_vports) return;
  for (int32_t slot = 0; slot < KV_VPORT_SLOTS && s.saved_count < KV_PREVIEW_SAVED; ++slot) {
    const vport_tbl* viewport = context_->vport_slot[slot];
    if (!viewport || viewport->status != 1) continue;
    // The copy is made before the viewport is turned off, and its slot number goes to the same
    // index of saved_slots, which is how end pairs them.
    s.saved_vports[s.saved_count] = *viewport;
    s.saved_slots[s.saved_count++] = slot;
    kv_set_vport_status(context_, 0, slot);
  }
}

void kv_preview_object::create_preview() {
  preview_state& s = *state_;
  if (vport_tbl* viewport = kv_create_vport_tbl(kPreviewViewport)) {
    kv_set_vport_bdry(s.sheet_box[0], s.sheet_box[1], s.sheet_box[2], s.sheet_box[3], viewport);
    kv_set_vport_view(0.0, 0.0, 1.0, 1.0, 0.0, 0.0, kViewDistance, viewport);
    kv_update_vport_table(context_->drawing, 0, viewport);
    kv_assign_vport(context_, kPreviewViewport);
    // The slot is known only after the viewport has been assigned to the context, and the status,
    // world and reset calls below all need it.
    s.preview_slot = kv_get_vport_id(context_, kPreviewViewport);
    if (preview_record()) {
      kv_set_vport_status(context_, 1, s.preview_slot);
      const double sheet[] = {0.0, 0.0, s.total_width, s.total_height};
      kv_set_vport_world(context_, s.preview_slot, sheet);
      kv_reset_vport(context_, s.preview_slot);
    }
  }
  // This layer carries the tile borders that draw_borders makes.
  if (layer_tbl* layer = kv_create_layer_tbl(kPreviewLayer)) {
    kv_update_layer_table(context_->drawing, 0, layer);
    if (kv_assign_layer(context_, kPreviewLayer) >= 0) kv_set_layer_on(context_, kPreviewLayer);
  }
}

void kv_preview_object::zoom() {
  preview_state& s = *state_;
  const int32_t slot = s.preview_slot;
  const double sheet[] = {0.0, 0.0, s.total_width, s.total_height};
  pnt_2d at{};
  // The click is turned into a world point while the view still matches the screen; after the
  // reset below the same pixel would mean another place.
  if ((s.event == 1 || s.event == 3) &&
      kv_get_world_pnt(context_, s.event_x, s.event_y, &at.x, &at.y) == 0) {
    // The view returns to the full sheet first, so the zoom factor counts from there and does not
    // build on the last one.
    kv_set_vport_world(context_, slot, sheet);
    kv_reset_vport(context_, slot);
    // Event 1 zooms in one step and goes from step 5 back to 0; event 3 zooms out and stops at 0.
    // Step 3 magnifies 8 times, step 5 32 times.
    s.zoom_step = s.event == 1 ? (s.zoom_step >= kZoomSteps ? 0 : s.zoom_step + 1)
                               : std::max(s.zoom_step - 1, 0);
    if (s.zoom_step > 0) kv_zoom_point(context_, slot, at, double(1 << s.zoom_step));
  }
  // While zoomed in the view is kept; what follows sets up the unzoomed sheet.
  if (s.zoom_step != 0) return;
  vport_tbl& viewport = *preview_record();
  kv_set_vport_world(context_, slot, sheet);
  kv_reset_vport(context_, slot);
  viewport.origin_x = viewport.origin_y = 0;
  const pnt_3d low = context_->extents_min, high = context_->extents_max;
  kv_zoom_vport_center(context_, slot, {(low.x + high.x) / 2, (low.y + high.y) / 2},
                       viewport.view_height);
  // A scale of 1 keeps the fitted view. Any other replaces it: 0.5 with a view distance of 1000000
  // gives 50000000.
  if (std::fabs(s.scale - 1.0) > 2e-7) viewport.scale = s.scale * 100.0 * viewport.view_distance;
}

// Paints from back to front: grey surroundings, white paper, its outline, the drawing and last the
// tile borders, so each layer covers the one before.
void kv_preview_object::draw_sheet(vport_tbl& viewport) {
  kv_begin_draw(context_);
  HDC dc = context_->hdc;
  const RECT client{0, 0, context_->max_x, context_->max_y};
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  const RECT sheet{viewport.device_left, viewport.device_top, viewport.device_right,
                   viewport.device_bottom};
  FillRect(dc, &sheet, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // A hollow brush keeps the outline from filling the sheet, and both old objects are selected
  // again before the display library uses the context.
  HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, sheet.left, sheet.top, sheet.right, sheet.bottom);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  kv_draw_vport(context_, state_->preview_slot);
  if (state_->rows > 1 || state_->columns > 1) draw_borders(viewport);
  kv_end_draw(context_);
  // The client area is marked as up to date, so a pending paint request does not draw over the
  // preview.
  ValidateRect(context_->hwnd, &client);
}

void kv_preview_object::draw_borders(const vport_tbl& viewport) {
  preview_state& s = *state_;
  // The visible world area is worked out from the view's centre, height and aspect ratio, so the
  // borders span whatever part is shown.
  const double half_width = viewport.view_height * viewport.aspect_ratio / 2;
  const double left = viewport.view_center.x - half_width,
               right = viewport.view_center.x + half_width;
  const double bottom = viewport.view_center.y - viewport.view_height / 2;
  const double top = viewport.view_center.y + viewport.view_height / 2;
  static constexpr double kHalves[] = {0.5};
  static constexpr double kThirds[] = {0.33, 0.66};
  static constexpr double kQuarters[] = {0.25, 0.5, 0.75};
  // Rows and columns are equal, so one count serves the vertical and the horizontal borders; n
  // tiles on a side have n - 1 borders between them.
  const int32_t borders = s.columns - 1;
  const double* fractions = borders == 1 ? kHalves : borders == 2 ? kThirds : kQuarters;
  if (s.first_pass)
    for (int32_t i = 0; i < borders; ++i) {
      // With two columns of width 21 the total is 42, and the border lies at left + 21.
      s.tile_x[i] = left + s.total_width * fractions[i];
      s.tile_y[i] = bottom + s.total_height * fractions[i];
    }
  entity border{};
  kv_init_entity(&border);
  std::snprintf(border.layer, sizeof border.layer, "%s", kPreviewLayer);
  border.color = kBorderColour;
  line_ent line{};
  border.entity_type = ENTITY_LINE;
  // The entity points at one line on the stack, whose ends are rewritten before each drawing call.
  border.geometry = &line;
  for (int32_t i = 0; i < borders; ++i) {
    line = {{s.tile_x[i], bottom, 0.0}, {s.tile_x[i], top, 0.0}};
    kv_draw_entity(context_, &border);
    line = {{left, s.tile_y[i], 0.0}, {right, s.tile_y[i], 0.0}};
    kv_draw_entity(context_, &border);
  }
  // The display library recorded the border's device geometry; the stack
  // entity owns those lists.
  for (list_hdr*& list : border.drawing_list) {
    kv_purge_drawing_list(list);
    list = nullptr;
  }
  kv::dropPlaces(border);
}

void kv_preview_object::end(bool restore_icon_layer) {
  preview_state& s = *state_;
  // The preview leaves the screen before the saved viewports come back on.
  if (preview_record()) kv_set_vport_status(context_, 0, s.preview_slot);
  for (int32_t i = 0; i < s.saved_count; ++i) {
    const int32_t slot = s.saved_slots[i];
    vport_tbl* viewport = slot >= 0 && slot < KV_VPORT_SLOTS ? context_->vport_slot[slot] : nullptr;
    // A slot that has been emptied during the preview is passed over.
    if (!viewport) continue;
    kvview::restoreViewValues(*viewport, s.saved_vports[i]);
    viewport->status = 0;
    kv_set_vport_status(context_, 1, slot);
    kv_reset_vport(context_, slot);
  }
  // Freed after the loop that reads it and set to null, so the next preview allocates a new array.
  std::free(std::exchange(s.saved_vports, nullptr));
  s.scale = 1.0;
  s.preview_on = 0;
  s.paper_units = 0;
  s.tile_count = 1;
  s.preview_slot = -1;
  s.saved_count = 0;
  s.first_pass = 0;
  std::fill(std::begin(s.saved_slots), std::end(s.saved_slots), -1);
  if (restore_icon_layer) {
    s.zoom_step = 0;
    if (s.ucs_icon_was_on == 1) kv_set_layer_on(context_, kUcsIconLayer);
  }
  // Undoes create_preview: the record is looked up while its name is still assigned, taken off the
  // context, and then passed to the table with action 2, where creation used 0.
  if (vport_tbl* viewport = kv_get_vport(context_, 0, kPreviewViewport)) {
    kv_remove_vport(context_, kPreviewViewport);
    kv_update_vport_table(context_->drawing, 2, viewport);
  }
  if (layer_tbl* layer = kv_get_layer(context_, 0, kPreviewLayer)) {
    kv_remove_layer(context_, kPreviewLayer);
    kv_update_layer_table(context_->drawing, 2, layer);
  }
}

}  // namespace

extern "C" int32_t kv_print_preview(scrn_glb* context, int32_t on, int32_t x, int32_t y,
                                    int32_t mode, double scale, int32_t paper_units,
                                    double paper_width, double paper_height, int32_t tile_count) {
  return vorn::guarded(0, [&]() -> int32_t {
    if (!context) return 0;
    kv_preview_object object(context);
    return object.run(on, x, y, mode, scale, paper_units, paper_width, paper_height, tile_count);
  });
}
