// The simple geometric records: fixed sets of points and numbers, all zero when
// new. Records of one layout share their init routine.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"

static_assert(sizeof(ray_ent) == sizeof(line_ent), "RAY and XLINE are reset as a LINE is");
static_assert(sizeof(arc_path) == sizeof(arc_ent), "an arc path is reset as an ARC is");

extern "C" {

pnt_ent* kv_create_pnt_ent(void) { return kv::createRecord<pnt_ent>("kv_create_pnt_ent"); }

void kv_init_pnt_ent(pnt_ent* record) {
  if (record) kv::clearRecord(record);
}

line_ent* kv_create_line_ent(void) { return kv::createRecord<line_ent>("kv_create_line"); }

line_ent* kv_create_3dline_ent(void) { return kv::createRecord<line_ent>("kv_create_3dline"); }

void kv_init_line_ent(line_ent* record) {
  if (record) kv::clearRecord(record);
}

dwgline_ent* kv_create_dwgline_ent(void) {
  return kv::createRecord<dwgline_ent>("kv_create_dwgline");
}

arc_ent* kv_create_arc_ent(void) { return kv::createRecord<arc_ent>("kv_create_arc"); }

int32_t kv_init_arc_ent(arc_ent* record) {
  if (record) kv::clearRecord(record);
  return 0;
}

circle_ent* kv_create_circle_ent(void) {
  return kv::createRecord<circle_ent>("kv_create_circle_ent");
}

void kv_init_circle_ent(circle_ent* record) {
  if (record) kv::clearRecord(record);
}

ellipse_ent* kv_create_ellipse_ent(void) {
  return kv::createRecord<ellipse_ent>("kv_create_ellipse");
}

void kv_init_ellipse_ent(ellipse_ent* record) {
  if (record) kv::clearRecord(record);
}

ray_ent* kv_create_ray_ent(void) { return kv::createRecord<ray_ent>("kv_create_ray"); }

ray_ent* kv_create_xline_ent(void) { return kv::createRecord<ray_ent>("kv_create_xline"); }

face_3d_ent* kv_create_3dface_ent(void) {
  return kv::createRecord<face_3d_ent>("kv_create_3dface");
}

void kv_init_3dface_ent(face_3d_ent* record) {
  if (record) kv::clearRecord(record);
}

solid_ent* kv_create_solid_ent(void) { return kv::createRecord<solid_ent>("kv_create_solid_ent"); }

void kv_init_solid_ent(solid_ent* record) {
  if (record) kv::clearRecord(record);
}

trace_ent* kv_create_trace_ent(void) { return kv::createRecord<trace_ent>("kv_create_trace_ent"); }

void kv_init_trace_ent(trace_ent* record) {
  if (record) kv::clearRecord(record);
}

// The names differ only in the record type of their parameter, which the alias
// check would flag.
#pragma GCC diagnostic push
// Clang has no such check, and would refuse the unknown name.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wattribute-alias"
#endif

void kv_init_ray_ent(ray_ent*) __attribute__((alias("kv_init_line_ent")));
void kv_init_xline_ent(ray_ent*) __attribute__((alias("kv_init_line_ent")));
int32_t kv_init_arc_path(arc_path*) __attribute__((alias("kv_init_arc_ent")));

#pragma GCC diagnostic pop

}  // extern "C"
