// VIEWPORT of an R12 paper space: the view settings ride in its extended
// data, mapped by the position of each 1010, 1020, 1030, 1040 and 1070 group.

#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"
#include "database/dxf/list_items.h"

#include <cstring>

namespace {

using kv::dxf::readInt;
using kv::dxf::readReal;

// Holds what must be remembered between the groups of one VIEWPORT: how often each repeated code
// has come, and whether the last group was a 1003. The counts choose the field, so an object
// serves one entity and no more.
class ViewportReading {
 public:
  explicit ViewportReading(entity& record) : record_(record) {}

  // Groups without a value are skipped; a 1003 without one still starts a run.
  void read(viewport_ent& v, int32_t code, const char* value) {
    // The old flag is saved before it is overwritten, since addFrozenLayer must know whether the
    // group just before was a 1003 too. Any other code ends the run, even one without a value:
    // after 1003 A, 1003 B, 1070 0, 1003 C the list holds C alone.
    const bool frozen_run = in_frozen_run_;
    in_frozen_run_ = code == 1003;
    if (code == 1003) return addFrozenLayer(v, frozen_run, value);
    // Leaving here keeps the counters as they are, so a group without a value takes up no
    // position.
    if (!*value) return;
    if (kv::dxf::isCommonGroupButScale(code)) return kv_dxfi_get_b_groups(&record_, code, value);
    switch (code) {
      case 10: readReal(v.center.x, value); break;
      case 20: readReal(v.center.y, value); break;
      case 30: readReal(v.center.z, value); break;
      case 40: readReal(v.width, value); break;
      case 41: readReal(v.height, value); break;
      case 68: readInt(v.status, value); break;
      case 69: readInt(v.id, value); break;
      case 1001: kv_strcpy(v.app_name, sizeof v.app_name, value); break;
      case 1002: kv_strcpy(v.data_name, 6, value); break;
      // The count before this group is passed on: the first 1010 sets target.x, the second
      // view_direction.x, and later ones are ignored. Each axis has its own counter, so x, y and z
      // of a point pair up by occurrence.
      case 1010: readTargetOrDirection(v, &pnt_3d::x, counts_[0]++, value); break;
      case 1020: readTargetOrDirection(v, &pnt_3d::y, counts_[1]++, value); break;
      case 1030: readTargetOrDirection(v, &pnt_3d::z, counts_[2]++, value); break;
      case 1040: readViewReal(v, reals_++, value); break;
      case 1070: readViewInteger(v, integers_++, value); break;
      default: break;
    }
  }

 private:
  static void readTargetOrDirection(viewport_ent& v, double pnt_3d::*axis, int occurrence,
                                    const char* value) {
    pnt_3d* point = occurrence == 0 ? &v.target : occurrence == 1 ? &v.view_direction : nullptr;
    if (point) readReal(point->*axis, value);
  }

  // The table order is the order of the 1040 groups in the file and must not change. The fifth
  // group has occurrence 4 and sets lens_length; from the fifteenth on they are ignored.
  static void readViewReal(viewport_ent& v, int occurrence, const char* value) {
    double* const fields[] = {
        &v.twist_angle,    &v.view_height,    &v.view_center.x,  &v.view_center.y, &v.lens_length,
        &v.front_clip,     &v.back_clip,      &v.snap_angle,     &v.snap_base.x,   &v.snap_base.y,
        &v.snap_spacing.x, &v.snap_spacing.y, &v.grid_spacing.x, &v.grid_spacing.y};
    if (occurrence < static_cast<int>(std::size(fields))) readReal(*fields[occurrence], value);
  }

  // Works like the table of reals, for the 1070 groups: the first sets xdata_version, the tenth
  // hidden_in_plot, and further ones are dropped.
  static void readViewInteger(viewport_ent& v, int occurrence, const char* value) {
    int32_t* const fields[] = {&v.xdata_version, &v.view_mode,     &v.circle_zoom, &v.fast_zoom,
                               &v.ucsicon,       &v.snap_on,       &v.grid_on,     &v.snap_style,
                               &v.snap_isopair,  &v.hidden_in_plot};
    if (occurrence < static_cast<int>(std::size(fields))) readInt(*fields[occurrence], value);
  }

  // A run of 1003 groups is the list of frozen layers; a later run replaces it.
  static void addFrozenLayer(viewport_ent& v, bool run_goes_on, const char* value) {
    list_hdr*& layers = v.frozen_layers;
    // The old list goes as soon as a run starts, before the value is looked at, so a lone 1003
    // without a name leaves an empty list.
    if (!run_goes_on) {
      kv::purgeOwnedList(layers);
      layers = ll_create_list();
    }
    if (!layers || !*value) return;
    const auto length = static_cast<int32_t>(std::strlen(value));
    char* name = kv_create_char_array(length);
    if (!name) return;
    std::memcpy(name, value, length + 1);
    // The name belongs to the list from here on and is freed with it when a later run replaces the
    // list.
    kv::dxf::appendOwned(layers, name, LL_STRING);
  }

  entity& record_;
  int counts_[3] = {};
  int reals_ = 0;
  int integers_ = 0;
  bool in_frozen_run_ = false;
};

}  // namespace

extern "C" {

int32_t kv_dxfi_get_viewport(FILE* file, entity* record, int32_t* code, char* value) {
  if (!record) return -1;
  // Made anew for each entity so that its counts start at 0. It takes a reference, which is why a
  // null record is turned away first.
  ViewportReading reading(*record);
  return kv::dxf::readEntity(
      file, record, code, value, ENTITY_VIEWPORT, kv_create_viewport_ent, kv_purge_viewport_ent,
      [&](viewport_ent& viewport, int32_t c, const char* v) { reading.read(viewport, c, v); },
      kv::dxf::takesNoCommonGroup);
}

}  // extern "C"
