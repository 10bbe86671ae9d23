// Reads any bytes as a page-font file: the font of every element that has a whole
// record, written back over its record, reads back the same.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "app/output/page_font_file.h"
#include "platform/stream/fuzz/scratch_file.h"

namespace {

bool sameFont(const LOGFONTA& a, const LOGFONTA& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight &&
         std::memcmp(&a.lfItalic, &b.lfItalic, 8) == 0 &&
         std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = vfuzz::scratchFile(std::span(data, size), ".vfl");
  // The ids that the input's whole records name, the first few of them.
  for (std::size_t at = vorn::kPageFontHeaderBytes;
       at + vorn::kPageFontRecordBytes <= size && at < 64 * vorn::kPageFontRecordBytes;
       at += vorn::kPageFontRecordBytes) {
    const auto id = static_cast<std::int16_t>(data[at] | data[at + 1] << 8);
    const std::optional<LOGFONTA> font = vorn::ReadPageFont(path, id);
    if (!font) continue;
    if (!vorn::WritePageFont(path, id, *font, true)) std::abort();
    const std::optional<LOGFONTA> again = vorn::ReadPageFont(path, id);
    if (!again || !sameFont(*font, *again)) std::abort();
  }
  return 0;
}
