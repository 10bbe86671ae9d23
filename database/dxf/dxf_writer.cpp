// Writing the drawing of a screen context as a DXF file: the version that
// the context's version word chooses, each version's sections in their order,
// and the file put in place only when every write succeeded.

#include "database/dxf/dxf_writers.h"

namespace {

using kv::dxf::DxfVersion;

using Sections = void (*)(FILE*, scrn_glb&);

int32_t writeFile(scrn_glb* context, const char* name, Sections sections) {
  if (!kv::dxf::hasDrawing(context) || !name) return 1;
  FILE* file = kv_dxf_open(name, 1);
  if (!file) return 1;
  sections(file, *context);
  kv_dxfo_end_of_file(file);
  // The close renames the written file over the target, or removes it when a
  // write failed.
  return kv_dxf_close(file) == 0 ? 0 : 1;
}

void r12Sections(FILE* file, scrn_glb& context) {
  kv::dxf::writeHeaderSection(file, context, DxfVersion::R12);
  kv_dxf12_write_tables(file, context);
  kv_dxf12_write_blocks(file, context);
  kv_dxf12_write_entities(file, context);
}

void r13Sections(FILE* file, scrn_glb& context) {
  kv_write_dxf_header_section(file, &context);
  kv::dxf::writeClassesSection(file);
  kv_write_dxf_tables_section(file, &context);
  kv_write_dxf_blocks_section(file, &context);
  kv_write_dxf_entities_section(file, &context);
  kv::dxf::writeObjectsSection(file);
}

void r14Sections(FILE* file, scrn_glb& context) {
  kv::dxf::writeHeaderSection(file, context, DxfVersion::R14);
  kv::dxf::writeClassesSection(file);
  kv::dxf::writeR14TablesSection(file, context);
  kv::dxf::writeR14BlocksSection(file, context);
  kv_write_dxf_entities_section(file, &context);
  kv::dxf::writeObjectsSection(file);
}

}  // namespace

int32_t kv_dxfout12(scrn_glb* context, const char* name) {
  return writeFile(context, name, r12Sections);
}

extern "C" {

int32_t kv_dxfout13(scrn_glb* context, const char* name) {
  return writeFile(context, name, r13Sections);
}

int32_t kv_dxfout14(scrn_glb* context, const char* name) {
  return writeFile(context, name, r14Sections);
}

// The sign of the version word chooses the colours, its size the version.
int32_t kv_output_dxf_file(scrn_glb* context, const char* name) {
  if (!context || !name) return 1;
  switch (context->dxf_version) {
    case 13:
    case -13: return kv_dxfout13(context, name);
    case 14:
    case -14: return kv_dxfout14(context, name);
    default: return kv_dxfout12(context, name);
  }
}

int32_t kv_write_dxf_entities_section(FILE* file, scrn_glb* context) {
  if (!file || !kv::dxf::hasDrawing(context)) return 1;
  const int32_t flag = kv::dxf::exchangeFlag(*context);
  kv_dxfo_start_entity_sec(file);
  kv::dxf::forEachRecord<entity>(kv_get_data_list(context->drawing, TABLE_ENTITIES),
                                 [&](entity& record) {
                                   const kv::dxf::ExchangedColor color(flag, record.color);
                                   kv_dxfo_put_entity(file, &record);
                                 });
  kv_dxfo_end_section(file);
  return 0;
}

}  // extern "C"
