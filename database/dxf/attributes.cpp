// ATTDEF and ATTRIB met on their own, read and written.

#include "database/dxf/attribute_groups.h"
#include "database/dxf/entity_reading.h"

namespace {

// The common groups carry the subclass markers where the record has a handle.
template <class Attribute>
int32_t putAttribute(FILE* file, const entity* record, int32_t type, const char* name,
                     const char* subclass) {
  // Without a record of the wanted type the result is 1, before the entity's opening group is
  // written.
  const auto* attribute = kv::dxf::typeRecord<Attribute>(file, record, type);
  if (!attribute) return 1;
  kv::dxf::Writer(file).start(name);
  kv_dxfo_put_bentity(file, record);
  // With a handle, an ATTDEF's groups run 10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 100, 3, 2, 70, 73,
  // 74. Without one the null marker drops group 100 and moves 3, 2, 70 and 73 up behind group 1,
  // and 11 to the end.
  kv::dxf::writeAttributeGroups(file, *attribute, "", record->handle ? subclass : nullptr);
  return 0;
}

}  // namespace

extern "C" {

// The type constant, the create and purge functions and the group reader must all belong to the
// same entity type.
int32_t kv_dxfi_get_attdef(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_ATTDEF, kv_create_attdef_ent,
                             kv_purge_attdef_ent, kv::dxf::readAttributeGroup<attdef_ent>);
}

int32_t kv_dxfi_get_attrib(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_ATTRIB, kv_create_attrib_ent,
                             kv_purge_attrib_ent, kv::dxf::readAttributeGroup<attrib_ent>);
}

int32_t kv_dxfo_put_attdef_entity(FILE* file, const entity* record) {
  return putAttribute<attdef_ent>(file, record, ENTITY_ATTDEF, "ATTDEF", "AcDbAttributeDefinition");
}

int32_t kv_dxfo_put_attrib_entity(FILE* file, const entity* record) {
  return putAttribute<attrib_ent>(file, record, ENTITY_ATTRIB, "ATTRIB", "AcDbAttribute");
}

}  // extern "C"
