#pragma once
// The file forms of the records the native drawing file stores.

#include "database/drawing/form_writer.h"
#include "database/kvdata.h"

#include <cstdint>
#include <span>

namespace kv {

// The size of a dimension style's file form.
inline constexpr std::size_t kDimstyleFormSize = 488;

void writeDimstyleForm(FormWriter& writer, const dimstyle_tbl& record);

void writeHeaderForm(const header& record, std::span<uint8_t, KV_HEADER_FORM_SIZE> out);

}  // namespace kv
