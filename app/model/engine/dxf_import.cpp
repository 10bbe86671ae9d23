// Reading a DXF file into a page's drawing through the engine's DXF reader.

#include "app/model/dxf_import.h"

#include "app/model/entity_records.h"
#include "app/model/entity_transforms.h"
#include "app/model/vertex_forms.h"
#include "database/kvdxf.h"

namespace vorn {

int ImportDxfFile(const std::string& fileName, data_area* area) {
  FILE* file = kv_dxf_open(fileName.c_str(), 0);
  if (!file) return DXF_NOTHING_READ;
  const int result = kv_dxfi_load_dxf_file(file, area);
  kv_dxf_close(file);
  ExpandVertexForms(area);
  // Drawings come in unit 5 and sketches measure in unit 4.
  ScaleEntityList(EntitiesOf(area), 5, 4);
  return result;
}

}  // namespace vorn
