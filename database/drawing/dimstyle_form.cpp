// The file form of a dimension style, 488 bytes. The header carries the
// current style in the same form.

#include "database/drawing/record_forms.h"

namespace kv {

void writeDimstyleForm(FormWriter& f, const dimstyle_tbl& r) { dimstyleFields(f, r); }

bool readDimstyleForm(FormReader& f, dimstyle_tbl& r) {
  dimstyleFields(f, r);
  return f.terminated();
}

}  // namespace kv
