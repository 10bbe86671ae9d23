// INSERT with the ATTRIB entities that follow it up to their SEQEND, read and
// written.

#include "database/dxf/attribute_groups.h"
#include "database/dxf/dxf_internal.h"
#include "database/dxf/entity_reading.h"
#include "kernel/support/list_walk.h"

namespace {

using kv::dxf::readInt;
using kv::dxf::readReal;
using kv::dxf::startsWith;

void readInsertGroup(insert_ent& insert, int32_t code, const char* value) {
  if (kv::dxf::readPoint(insert.insertpnt, 10, code, value)) return;
  switch (code) {
    // Blocks keep their names under this same kind, so a long name shortened for a block is found
    // again by its INSERT.
    case 2: kv::dxf::copyName(TABLE_BLOCK, insert.name, value); break;
    case 41: readReal(insert.xscale, value); break;
    case 42: readReal(insert.yscale, value); break;
    case 43: readReal(insert.zscale, value); break;
    case 44: readReal(insert.column_spacing, value); break;
    case 45: readReal(insert.row_spacing, value); break;
    case 50: readReal(insert.rotangle, value); break;
    // The value is only stored. Whether attributes are read depends on an ATTRIB entity actually
    // following.
    case 66: readInt(insert.attribs_follow, value); break;
    case 70: readInt(insert.columns, value); break;
    case 71: readInt(insert.rows, value); break;
    default: break;
  }
}

// One attribute, from the pair after its name up to the next group 0.
int32_t readAttribute(FILE* file, list_hdr* attributes, int32_t* code, char* value) {
  entity* record = kv_create_entity();
  if (!record) return -2;
  // The record joins the list only once it is complete, so a failure here purges it without
  // leaving the list a dangling pointer.
  if (kv::dxf::readEntity(file, record, code, value, ENTITY_ATTRIB, kv_create_attrib_ent,
                          kv_purge_attrib_ent, kv::dxf::readAttributeGroup<attrib_ent>) != 0) {
    kv_purge_entity(record);
    return -2;
  }
  ll_add_list_item(attributes, LL_TAIL, record, ENTITY_ATTRIB);
  return 0;
}

// SEQEND's own groups belong to nobody.
int32_t skipToNextEntity(FILE* file, int32_t* code, char* value) {
  // Stops with the next entity's group 0 in code and value, which the caller goes on from. A
  // failed read, such as one before any group 0, gives -2.
  do {
    if (kv_dxfi_read_grpval(file, code, value) != 0) return -2;
  } while (*code != 0);
  return 0;
}

}  // namespace

int32_t kv_dxfi_get_insert_attribs(FILE* file, insert_ent* insert, int32_t* code, char* value) {
  if (!insert) return -1;
  if (!insert->attribs && !(insert->attribs = ll_create_list())) return -2;
  // Each attribute read leaves the following group 0 in code and value, and that drives the loop:
  // ATTRIB, ATTRIB, SEQEND, LINE adds two records and returns with "LINE" in value.
  while (*code == 0 && startsWith(value, "ATTRIB"))
    if (readAttribute(file, insert->attribs, code, value) != 0) return -2;
  // A missing SEQEND is accepted; the pair already read is then left for the caller.
  if (*code == 0 && startsWith(value, "SEQEND")) return skipToNextEntity(file, code, value);
  return 0;
}

extern "C" {

int32_t kv_dxfi_get_insert(FILE* file, entity* record, int32_t* code, char* value) {
  if (!record) return -1;
  insert_ent* insert = kv_create_insert_ent();
  if (!insert) return -2;
  // The groups are read first, since only then does value hold the name of the next entity.
  // Without an ATTRIB there, this step makes no attribute list.
  const bool read =
      kv::dxf::readEntityGroups(
          file, record, code, value,
          [&](int32_t c, const char* v) { readInsertGroup(*insert, c, v); }) == 0 &&
      (!startsWith(value, "ATTRIB") || kv_dxfi_get_insert_attribs(file, insert, code, value) == 0);
  if (!read) {
    kv_purge_insert_ent(insert);
    return -2;
  }
  // The record takes the insert only after everything was read, so on failure the purged insert is
  // never reachable through it.
  record->entity_type = ENTITY_INSERT;
  record->geometry = insert;
  return 0;
}

int32_t kv_dxfo_put_insert_entity(FILE* file, const entity* record) {
  const auto* insert = kv::dxf::typeRecord<insert_ent>(file, record, ENTITY_INSERT);
  if (!insert) return 1;
  // An empty list counts as no attributes, so neither group 66 nor a SEQEND is written for it.
  const bool has_attributes = insert->attribs && ll_get_list_count(insert->attribs) > 0;
  kv::dxf::Writer out(file);
  out.start("INSERT");
  kv_dxfo_put_bentity(file, record);
  if (has_attributes) out.integer(66, insert->attribs_follow, 1);
  out.text(2, insert->name);
  out.point(10, insert->insertpnt);
  out.real(41, insert->xscale);
  out.real(42, insert->yscale);
  out.real(43, insert->zscale);
  // From here on, zero values are left out of the file.
  if (kv::dxf::notZero(insert->rotangle)) out.real(50, insert->rotangle);
  if (kv::dxf::notZero(insert->column_spacing)) out.real(44, insert->column_spacing);
  if (kv::dxf::notZero(insert->row_spacing)) out.real(45, insert->row_spacing);
  if (insert->rows != 0) out.integer(71, insert->rows, 1);
  if (insert->columns != 0) out.integer(70, insert->columns, 1);
  // SEQEND closes a run of attributes, so an INSERT without any must end before it.
  if (!has_attributes) return 0;
  const list_hdr* attributes = insert->attribs;
  // Attributes were appended at the tail when read, so they are written back in the file's order.
  for (const list_item* item : vorn::items(attributes))
    kv_dxfo_put_attrib_entity(file, static_cast<const entity*>(item->data));
  out.text(0, "SEQEND");
  return 0;
}

}  // extern "C"
