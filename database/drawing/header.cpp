// The header of system variables: its defaults, release, and the settings
// that are records or flags rather than single variables.

#include "database/kvdata.h"
#include "database/entities/list_walk.h"
#include "kernel/support/record_alloc.h"

namespace {

// Creates and frees the record of system variables and changes the settings in it that need more
// than a plain assignment. A new record gets its defaults only if createRecord returned one;
// otherwise the null goes straight back to the caller. The other functions work on the header a
// database already holds and return 0 when the database or its header is null. Selecting a
// dimension style also moves the current item of the dimension style list, which other walks of
// that list share.
constexpr pnt_3d kEmptyExtentMin{1e+20, 1e+20, 1e+20};
constexpr pnt_3d kEmptyExtentMax{-1e+20, -1e+20, -1e+20};

void setName(char (&field)[32], const char* name) { kv_strcpy(field, sizeof field, name); }

// Fields not named here keep what createRecord left in them.
void setDefaults(header& h) {
  h.attmode = 1;
  h.attreq = 1;
  h.blipmode = 1;
  h.color = 256;
  setName(h.ltype, "BYLAYER");
  h.ltscale = 1.0;
  setName(h.layer, "0");
  h.cmlscale = 1.0;
  setName(h.cmlstyle, "STANDARD");
  h.coords = 1;
  h.dimaso = 1;
  h.dimsho = 1;
  h.dragmode = 2;
  // The minimum starts above the maximum, so the first point merged by min and max replaces both
  // corners.
  h.extmax = kEmptyExtentMax;
  h.extmin = kEmptyExtentMin;
  h.fillmode = 1;
  h.handling = 1;
  // kv_get_next_handle returns the seed before raising it, so the first handle given out is 80.
  h.handseed = 80;
  h.limmax = {12.0, 9.0};
  h.dxf_ltscale = 1.0;
  h.lunits = 2;
  h.luprec = 4;
  h.maxactvp = 16;
  kv_strcpy(h.menu, sizeof h.menu, "acad");
  h.mirrtext = 1;
  h.pdsize = 1.0;
  h.pextmax = kEmptyExtentMax;
  h.pextmin = kEmptyExtentMin;
  h.pickstyle = 1;
  h.plimmax = {12.0, 9.0};
  h.psltscale = 1;
  h.pucsxdir = {1.0, 0.0, 0.0};
  h.pucsydir = {0.0, 1.0, 0.0};
  h.regenmode = 1;
  h.shadedge = 1;
  h.shadedif = 70;
  h.sketchinc = 0.1;
  h.splinesegs = 8;
  h.splinetype = 6;
  h.surftab1 = 6;
  h.surftab2 = 6;
  h.surftype = 6;
  h.surfu = 6;
  h.surfv = 6;
  h.txtsize = 0.2;
  setName(h.textstyle, "STANDARD");
  h.tilemode = 1;
  h.tracewid = 0.05;
  h.ucsxdir = {1.0, 0.0, 0.0};
  h.ucsydir = {0.0, 1.0, 0.0};
  h.usrtimer = 1;
  h.worldview = 1;
  kv_init_entity_bdry(h.spare_box);
  h.spare_word = 1;
  kv_init_dimstyle_tbl(&h.dimstyle);
  // Named after the initialisation, so that nothing it writes can replace the name.
  setName(h.dimstyle.name, "STANDARD");
  setName(h.dimtxsty, "STANDARD");
  h.undosize = 10;
  h.reserved_2020 = 0.5;
  h.reserved_2028 = 1.0;
  h.reserved_2052 = 1.0;
  h.panpercent = 0.1;
  h.miterlimit = 15.0;
  h.degree_inc = 7.5;
}

}  // namespace

extern "C" {

header* kv_create_header(void) {
  auto* record = kv::createRecord<header>("kv_create_header");
  if (record) setDefaults(*record);
  return record;
}

int32_t kv_purge_header(header* record) {
  kv::freeRecord(record);
  return 0;
}

int32_t kv_set_draw_last_entity(data_area* database, int32_t flag) {
  if (!database || !database->header) return 0;
  database->header->draw_last_entity = flag;
  return 1;
}

// A result of 0 means either a cleared flag or no header.
int32_t kv_draw_last_entity_status(const data_area* database) {
  return database && database->header ? database->header->draw_last_entity : 0;
}

// Copies the table's record into the header by value, so later edits to that record do not reach
// the header until this is called again. The list's current item goes back to the head whether or
// not the name was found.
int32_t kv_set_sys_dimstyle(data_area* database, const char* name) {
  if (!database || !database->header || !name || !database->dimstyle_list) return 0;
  const auto* found = kv::findByName<dimstyle_tbl>(database->dimstyle_list, name);
  ll_set_list_currpntr(database->dimstyle_list, LL_HEAD);
  if (!found) return 0;
  database->header->dimstyle = *found;
  return 1;
}

}  // extern "C"
