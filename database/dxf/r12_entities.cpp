// The BLOCKS and ENTITIES sections of R12 files, the R12 entity dispatch, the
// groups every R12 entity carries, and the entities whose R12 form is a fixed
// list of groups. Types that R12 lacks are left out.

#include "database/dxf/dxf_writers.h"
#include "database/entities/entity_kinds.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace {

using kv::dxf::field;
using kv::dxf::notZero;
using kv::dxf::Writer;

// A direction whose three components all lie within KV_TOLERANCE of zero counts as unset and is
// left out. A set one still depends on the kind's dxf12 form, which can leave the extrusion out
// for that kind.
bool writesExtrusion(const entity& record) {
  const pnt_3d& e = record.coordsys;
  if (std::fabs(e.x) <= KV_TOLERANCE && std::fabs(e.y) <= KV_TOLERANCE &&
      std::fabs(e.z) <= KV_TOLERANCE)
    return false;
  return !kv::entityKind(record.entity_type).dxf12.skips_extrusion;
}

// A scale is written when it is not 1 within the writers' tolerance.
bool notOne(double scale) { return std::fabs(scale - 1.0) > 2e-7; }

// The corners go out in the order given, with no reordering for traces, solids or faces, so the
// record's own order is what a reader of groups 10 to 13 gets.
void putCorners(Writer& out, const pnt_3d& c1, const pnt_3d& c2, const pnt_3d& c3,
                const pnt_3d& c4) {
  out.point(10, c1);
  out.point(11, c2);
  out.point(12, c3);
  out.point(13, c4);
}

}  // namespace

void kv_dxf12_write_entities(FILE* file, const scrn_glb& context) {
  // One flag serves the whole section, whereas kv_dxf12_write_blocks works out a flag for each
  // block.
  const int32_t flag = kv::dxf::exchangeFlag(context);
  kv_dxfo_start_entity_sec(file);
  kv::dxf::forEachRecord<entity>(kv_get_data_list(context.drawing, TABLE_ENTITIES),
                                 [&](entity& record) {
                                   // This object needs its name and its place in the lambda: a
                                   // bare temporary would be gone before the put call reads
                                   // record.color.
                                   const kv::dxf::ExchangedColor color(flag, record.color);
                                   kv_dxf12_put_entity(file, &record);
                                 });
  kv_dxfo_end_section(file);
}

// Every block is written, the UCS icon's too, and no space block is added.
void kv_dxf12_write_blocks(FILE* file, const scrn_glb& context) {
  kv_dxfo_start_blocks_sec(file);
  kv::dxf::forEachRecord<block_ent>(
      kv_get_data_list(context.drawing, TABLE_BLOCKS), [&](block_ent& block) {
        kv_dxf12_put_block(file, &block, kv::dxf::blockExchangeFlag(context, block));
      });
  kv_dxfo_end_section(file);
}

// The flag 1 trades the colours of the block's entities while they are written.
int32_t kv_dxf12_put_block(FILE* file, const block_ent* block, int32_t flag) {
  // A missing file or block is reported as 1, but a block without a name is skipped with 0 before
  // any group is written, so callers can't tell it from a written one.
  if (!file || !block) return 1;
  const block_ent& b = *block;
  if (!b.name[0]) return 0;
  Writer out(file);
  out.text(0, "BLOCK");
  out.text(2, field(b.name));
  if (b.xref[0]) out.text(1, field(b.xref));
  if (b.alt_name[0]) out.text(3, field(b.alt_name));
  out.text(8, b.layer[0] ? field(b.layer) : "0");
  out.integer(70, b.flags, 3);
  out.point(10, b.basepnt);
  // A negative space goes through negated first. Unlike group 67 of an entity, this one is written
  // for zero too.
  out.integer(67, b.space < 0 ? kv::dxf::negated(b.space) : b.space, 1);
  kv::dxf::forEachRecord<entity>(b.entities, [&](entity& record) {
    const kv::dxf::ExchangedColor color(flag, record.color);
    const kv::DxfForm& form = kv::entityKind(record.entity_type).dxf12;
    // Whether a kind may stand inside a block is decided by form.blocks, apart from form.entities,
    // which kv_dxf12_put_entity asks. The writer's result is dropped, so an entity that fails
    // doesn't stop the block, and ENDBLK still follows.
    if (form.blocks) form.write(file, &record);
  });
  out.verbatim({"0", "ENDBLK"});
  return 0;
}

void kv_dxf12_put_entity(FILE* file, const entity* record) {
  // A null record is looked up as type 0 instead of being read. Whether its writer then runs, with
  // the null passed on, depends on that kind's form.
  const kv::DxfForm& form = kv::entityKind(record ? record->entity_type : 0).dxf12;
  if (form.entities) form.write(file, record);
}

// The colour is the one the section or block has traded.
int32_t kv_dxf12_put_bentity(FILE* file, const entity* record) {
  // Null input gives 0 here, while the entity writers below give 1 when they get no record of
  // their type.
  if (!file || !record) return 0;
  const entity& e = *record;
  Writer out(file);
  if (e.layer[0]) out.text(8, field(e.layer));
  if (e.line_style[0]) out.text(6, field(e.line_style));
  // Elevation and thickness are compared with zero exactly, so even a tiny value is written; the
  // angles in the entity writers go through notZero instead.
  if (e.elevation != 0.0) out.real(38, e.elevation);
  if (e.thickness != 0.0) out.real(39, e.thickness);
  // The test looks at the stored colour, but the number written is the mapped one.
  if (e.color != 0) out.integer(62, kv_dxfo_map_color(e.color), 4);
  if (e.space != 0) out.integer(67, e.space, 2);
  if (writesExtrusion(e)) out.point(210, e.coordsys);
  return 0;
}

int32_t kv_dxf12_put_point_entity(FILE* file, const entity* record) {
  // The other entity writers follow this pattern: startR12 gives the typed record or null, null
  // ends the call with 1, and the entity's own groups come after.
  const auto* point = kv::dxf::startR12<pnt_ent>(file, record, ENTITY_POINT, "POINT");
  if (!point) return 1;
  Writer out(file);
  out.point(10, point->pnt);
  if (notZero(point->angle)) out.real(50, point->angle);
  return 0;
}

int32_t kv_dxf12_put_line_entity(FILE* file, const entity* record) {
  const auto* line = kv::dxf::startR12<line_ent>(file, record, ENTITY_LINE, "LINE");
  if (!line) return 1;
  Writer out(file);
  out.point(10, line->start);
  out.point(11, line->end);
  return 0;
}

int32_t kv_dxf12_put_circle_entity(FILE* file, const entity* record) {
  const auto* circle = kv::dxf::startR12<circle_ent>(file, record, ENTITY_CIRCLE, "CIRCLE");
  if (!circle) return 1;
  Writer out(file);
  // Centre and radius are written unconditionally, even a zero radius.
  out.point(10, circle->centre);
  out.real(40, circle->radius);
  return 0;
}

int32_t kv_dxf12_put_arc_entity(FILE* file, const entity* record) {
  const auto* arc = kv::dxf::startR12<arc_ent>(file, record, ENTITY_ARC, "ARC");
  if (!arc) return 1;
  Writer out(file);
  out.point(10, arc->centre);
  out.real(40, arc->radius);
  // Both angles are always written, unlike the optional rotation of points, shapes and texts. An
  // arc stored from 0 to 90 gets 50 with 0 and 51 with 90.
  out.real(50, arc->start_angle);
  out.real(51, arc->end_angle);
  return 0;
}

int32_t kv_dxf12_put_trace_entity(FILE* file, const entity* record) {
  const auto* trace = kv::dxf::startR12<trace_ent>(file, record, ENTITY_TRACE, "TRACE");
  if (!trace) return 1;
  Writer out(file);
  putCorners(out, trace->corner1, trace->corner2, trace->corner3, trace->corner4);
  return 0;
}

int32_t kv_dxf12_put_solid_entity(FILE* file, const entity* record) {
  const auto* solid = kv::dxf::startR12<solid_ent>(file, record, ENTITY_SOLID, "SOLID");
  if (!solid) return 1;
  Writer out(file);
  putCorners(out, solid->corner1, solid->corner2, solid->corner3, solid->corner4);
  return 0;
}

int32_t kv_dxf12_put_3dface_entity(FILE* file, const entity* record) {
  const auto* face = kv::dxf::startR12<face_3d_ent>(file, record, ENTITY_3DFACE, "3DFACE");
  if (!face) return 1;
  Writer out(file);
  putCorners(out, face->corner1, face->corner2, face->corner3, face->corner4);
  // The edge flags are written even when they are 0, so every face carries group 70.
  out.integer(70, face->edge_flags, 3);
  return 0;
}

int32_t kv_dxf12_put_shape_entity(FILE* file, const entity* record) {
  const auto* shape = kv::dxf::startR12<shape_ent>(file, record, ENTITY_SHAPE, "SHAPE");
  if (!shape) return 1;
  Writer out(file);
  out.point(10, shape->insertpnt);
  out.real(40, shape->size);
  out.text(2, field(shape->name));
  if (notZero(shape->rotangle)) out.real(50, shape->rotangle);
  // With the tolerance of 2e-7, a scale of 1.0000001 is off by 1e-7 and left out, while 1.000001
  // is off by 1e-6 and written.
  if (notOne(shape->xscale)) out.real(41, shape->xscale);
  if (notZero(shape->obangle)) out.real(51, shape->obangle);
  return 0;
}

// The alignment point goes with either justification.
int32_t kv_dxf12_put_text_entity(FILE* file, const entity* record) {
  const auto* text = kv::dxf::startR12<text_ent>(file, record, ENTITY_TEXT, "TEXT");
  if (!text) return 1;
  Writer out(file);
  out.point(10, text->insertpnt);
  out.real(40, text->height);
  // A null string becomes an empty one, so group 1 is present in every TEXT.
  out.text(1, text->text ? text->text : "");
  if (notZero(text->rotangle)) out.real(50, text->rotangle);
  if (notOne(text->scalefactor)) out.real(41, text->scalefactor);
  if (notZero(text->slantangle)) out.real(51, text->slantangle);
  // Group 7 is always written too, with STANDARD for a text that names no style.
  out.text(7, text->name[0] ? field(text->name) : "STANDARD");
  if (text->hjust != 0) out.integer(72, text->hjust, 1);
  if (text->vjust != 0) out.integer(73, text->vjust, 1);
  // Each justification is left out on its own when 0, but the point needs only one of them. With
  // hjust 0 and vjust 2, groups 73 and 11 are written and 72 is not.
  if (text->hjust != 0 || text->vjust != 0) out.point(11, text->alignpnt);
  if (text->direction != 0) out.integer(71, text->direction, 1);
  return 0;
}
