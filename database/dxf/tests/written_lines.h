#pragma once
// A drawing of a test's own written as a whole DXF file, and the runs of
// lines a test looks at in it.

#include "database/dxf/tests/entity_fixture.h"
#include "database/dxf/tests/export_drawing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dxftest {

using Lines = std::vector<std::string>;

// count lines from the first place where head stands; empty when it stands nowhere.
inline Lines run(const Lines& all, const Lines& head, size_t count) {
  const auto found = std::search(all.begin(), all.end(), head.begin(), head.end());
  if (found == all.end()) return {};
  const auto start = static_cast<size_t>(found - all.begin());
  return Lines(found, all.begin() + static_cast<long>(std::min(all.size(), start + count)));
}

// The code and value lines of a HEADER variable; empty when it is not written.
inline Lines variable(const Lines& all, const std::string& name) {
  Lines values;
  for (size_t i = 0; i + 1 < all.size(); i += 2) {
    if (all[i] != "  9" || all[i + 1] != name) continue;
    for (size_t j = i + 2; j + 1 < all.size() && all[j] != "  9" && all[j] != "  0"; j += 2)
      values.insert(values.end(), {all[j], all[j + 1]});
    return values;
  }
  return values;
}

// The pairs of the first entity of the given name, up to the next group 0.
inline Lines entityPairs(const Lines& all, const std::string& name) {
  for (size_t i = 0; i + 1 < all.size(); i += 2) {
    if (all[i] != "0" || all[i + 1] != name) continue;
    size_t end = i + 2;
    while (end + 1 < all.size() && all[end] != "0" && all[end] != "  0") end += 2;
    return Lines(all.begin() + static_cast<long>(i), all.begin() + static_cast<long>(end));
  }
  return {};
}

// A new drawing and a screen context that shows it, freed together.
struct Drawing {
  Drawing() { context->drawing = db; }
  ~Drawing() {
    kv_purge_scrn_glb(context);
    kv_purge_data_area(db);
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  Lines written(int32_t dxf_version) const {
    return lines(writtenFile(context, dxf_version, folder));
  }
  void add(entity* e) const { kv_update_entity_list(db, UPDATE_ADD, e); }

  Folder folder;
  data_area* db = kv_create_data_area();
  scrn_glb* context = kv_create_scrn_glb();
};

}  // namespace dxftest
