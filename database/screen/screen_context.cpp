// The screen context: its allocation with the side table and the tool work
// area, its starting values, its release and its accessors.

#include "database/kvscreen.h"
#include "database/tables/record_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Nothing reads or writes the side table's entries, so every context shares
// one that stays empty.
void* sharedSideTable[KV_SIDE_TABLE_ENTRIES + 1];

// The tool library writes only the records of the tool in use, and most
// contexts never use one: the area's pages come from the system, zeroed, on
// their first write, so an area left alone costs no memory.
void* mapToolArea() {
  void* area =
      mmap(nullptr, KV_TOOL_AREA_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return area == MAP_FAILED ? nullptr : area;
}

// The areas of contexts freed serve the next contexts made, their written pages
// given back to the system first, to come again zeroed: mapping and unmapping an
// area cost more than the rest of a context. A sketch load makes its first page's
// context while the window's blank page still holds one, so a few are kept.
class SpareToolAreas {
 public:
  void* take() {
    {
      const std::lock_guard lock(mutex_);
      if (count_ > 0) return areas_[--count_];
    }
    return mapToolArea();
  }
  void give(void* area) {
    if (madvise(area, KV_TOOL_AREA_SIZE, MADV_DONTNEED) == 0) {
      const std::lock_guard lock(mutex_);
      if (count_ < areas_.size()) {
        areas_[count_++] = area;
        return;
      }
    }
    munmap(area, KV_TOOL_AREA_SIZE);
  }

 private:
  std::mutex mutex_;
  std::array<void*, 4> areas_{};
  std::size_t count_ = 0;
};

constinit SpareToolAreas spareToolAreas;

// Files save the whole field, so the bytes after the terminator stay spaces.
constexpr char kDefaultFontPath[] = "\\KVCAD98\\KVFONT\\KVCAD.INI";
constexpr char kTempLineStyle[] = "xKV_DO_NOT_USE";

void setStartingValues(scrn_glb* context) {
  std::memset(context->text_font, ' ', sizeof context->text_font);
  kv_strcpy(context->temp_line_style, sizeof context->temp_line_style, kTempLineStyle);
  std::memset(context->font_path, ' ', sizeof context->font_path);
  std::memcpy(context->font_path, kDefaultFontPath, sizeof kDefaultFontPath);
  std::ranges::fill(context->onscreen_vport, -1);
  ll_init_list_hdr(&context->render_list);
  ll_init_list_hdr(&context->pick_list);
  context->paint_mode = 1;
  context->temp_color = 256;
  context->curve_segments = 64;
  context->color = 7;
  constexpr int32_t kEmptyDrawnBox[4] = {32000, 32000, 0, 0};
  std::ranges::copy(kEmptyDrawnBox, context->drawn_box);
  context->selected_viewport = -1;
  context->pick_box = 20;
  constexpr double kWorldWindow[4] = {0.0, 0.0, 1.0, 1.0};
  std::ranges::copy(kWorldWindow, context->world_window);
  context->saved_point_2 = {12.0, 9.0};
  context->extents_min = {1e20, 1e20, 1e20};
  context->extents_max = {-1e20, -1e20, -1e20};
  context->initial_extents_min = {1e20, 1e20, 1e20};
  context->initial_extents_max = {-1e20, -1e20, -1e20};
  context->first_draw = 1;
  context->map_mode = KV_MAP_DEVICE;
  context->pen_width = 1;
}

int32_t storedMapMode(int32_t mode) {
  switch (mode) {
    case KV_MAP_LOMETRIC:
    case KV_MAP_HIMETRIC:
    case KV_MAP_LOENGLISH:
    case KV_MAP_ISOTROPIC:
    case KV_MAP_ANISOTROPIC: return mode;
    case KV_MAP_HIENGLISH:
    case KV_MAP_TWIPS: return KV_MAP_HIENGLISH;
    default: return KV_MAP_DEVICE;
  }
}

// Stores a word of the context and gives back the one it replaces.
int32_t exchange(scrn_glb* context, int32_t scrn_glb::*field, int32_t value) {
  if (!context) return 0;
  return std::exchange(context->*field, value);
}

}  // namespace

extern "C" {

scrn_glb* kv_create_scrn_glb(void) {
  auto* context = static_cast<scrn_glb*>(std::calloc(1, sizeof(scrn_glb)));
  if (!context) return nullptr;
  context->side_table = sharedSideTable;
  setStartingValues(context);
  context->tool_area = spareToolAreas.take();
  if (!context->tool_area) {
    kv_memerr("kv_create_scrn_glb");
    kv_purge_scrn_glb(context);
    return nullptr;
  }
  return context;
}

int32_t kv_purge_scrn_glb(scrn_glb* context) {
  if (!context) return 0;
  if (context->palette_record || context->palette) kv_purge_logpalette(context);
  if (!context->font_shared) kv_purge_shape_tables(context->font_shapes, context->font_names);
  kv_purge_shape_tables(context->symbol_shapes, context->symbol_names);
  kv_clear_entity_list(&context->render_list);
  // The picked entities belong to the drawing.
  kv::drainList(&context->pick_list, [](void*, int32_t) {});
  kv::freeOwnedItems(&context->explode_list);
  std::free(context->preview_state.saved_vports);
  if (context->tool_area) spareToolAreas.give(context->tool_area);
  std::free(context);
  return 0;
}

int32_t kv_purge_explode_list(list_hdr* list) {
  kv::freeOwnedItems(list);
  return ll_purge_list(list);
}

int32_t kv_set_font_path(scrn_glb* context, const char* path) {
  if (!context || !path || !path[0]) return 0;
  kv_strcpy(context->font_path, sizeof context->font_path, path);
  return kv_strlen(context->font_path);
}

int32_t kv_get_font_path(const scrn_glb* context, char* buffer) {
  if (!context || !buffer) return 0;
  kv_strcpy(buffer, sizeof context->font_path, context->font_path);
  return kv_strlen(buffer);
}

int32_t kv_set_map_mode(scrn_glb* context, int32_t mode) {
  if (!context) return KV_MAP_DEVICE;
  return std::exchange(context->map_mode, storedMapMode(mode));
}

int32_t kv_get_map_mode(const scrn_glb* context) {
  return context ? context->map_mode : KV_MAP_DEVICE;
}

int32_t kv_set_file_type(scrn_glb* context, int32_t value) {
  return exchange(context, &scrn_glb::file_type, value);
}

int32_t kv_get_file_type(const scrn_glb* context) { return context ? context->file_type : 0; }

int32_t kv_set_outline_vport(scrn_glb* context, int32_t value) {
  return exchange(context, &scrn_glb::outline_vport, value);
}

int32_t kv_get_outline_vport(const scrn_glb* context) {
  return context ? context->outline_vport : 0;
}

int32_t kv_set_no_draw(scrn_glb* context, int32_t value) {
  return exchange(context, &scrn_glb::no_draw, value);
}

int32_t kv_get_no_draw(const scrn_glb* context) { return context ? context->no_draw : 0; }

void kv_set_temp_linestyle(scrn_glb* context, const char* name) {
  if (!context) return;
  kv_strcpy(context->temp_line_style, sizeof context->temp_line_style, name);
}

}  // extern "C"
