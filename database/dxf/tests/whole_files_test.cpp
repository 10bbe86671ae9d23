// Whole files of one drawing in each version and colour convention, byte for
// byte against golden files, and the drawing as it was after every write.

#include "database/dxf/tests/export_drawing.h"
#include "kernel/support/list_walk.h"

#include <fstream>
#include <iterator>

namespace {

std::string golden(const std::string& name) {
  std::ifstream in(std::string(VORN_SOURCE_DIR "/database/dxf/tests/data/") + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A mismatch leaves what was written beside the test for a look.
void expectGolden(const std::string& written, const std::string& name) {
  if (written == golden(name)) return;
  std::ofstream(name + ".actual", std::ios::binary) << written;
  ADD_FAILURE() << name << " differs; the output is in " << name << ".actual";
}

struct Case {
  int32_t dxf_version;
  const char* golden;
};

// Colours and spaces of every record the writers trade for a while.
std::vector<int32_t> tradedFields(const data_area* db) {
  std::vector<int32_t> fields;
  auto entities = [&](const list_hdr* list) {
    for (list_item* i : vorn::items(list)) fields.push_back(static_cast<entity*>(i->data)->color);
  };
  entities(db->entities);
  for (list_item* i : vorn::items(db->blocks)) {
    auto* block = static_cast<block_ent*>(i->data);
    fields.push_back(block->space);
    entities(block->entities);
  }
  for (list_item* i : vorn::items(db->layer_list))
    fields.push_back(static_cast<layer_tbl*>(i->data)->color);
  for (list_item* i : vorn::items(db->dimstyle_list)) {
    auto* style = static_cast<dimstyle_tbl*>(i->data);
    fields.insert(fields.end(), {style->dimclrd, style->dimclre, style->dimclrt});
  }
  fields.push_back(db->header->color);
  return fields;
}

TEST(DxfWholeFiles, EachVersionAndConventionAsGolden) {
  const Case cases[] = {
      {12, "drawing_r12.dxf"}, {-12, "drawing_r12_plain.dxf"},
      {13, "drawing_r13.dxf"}, {-13, "drawing_r13_plain.dxf"},
      {14, "drawing_r14.dxf"}, {-14, "drawing_r14_plain.dxf"},
  };
  for (const Case& c : cases) {
    // Each write takes handles for its blocks' ends, so every case starts afresh.
    dxftest::ExportDrawing drawing;
    const std::vector<int32_t> before = tradedFields(drawing.db);
    expectGolden(drawing.written(c.dxf_version), c.golden);
    EXPECT_EQ(tradedFields(drawing.db), before) << c.golden;
  }
}

}  // namespace
