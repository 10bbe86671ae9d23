// Reads any bytes as a PVN file, writes the shapes it gave back out and reads that
// file again.

#include <cstdint>
#include <filesystem>
#include <span>

#include "handheld/file/pvn_file.h"
#include "handheld/lists/wide_text.h"
#include "handheld/shapes/shape_records.h"
#include "platform/stream/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path input = vfuzz::scratchFile(std::span(data, size), ".pvn");
  const std::u16string inputName = pvfiles::Utf8ToUtf16(input.string());
  const std::u16string outputName = pvfiles::Utf8ToUtf16(input.string() + ".out");
  pvfiles::CursorList shapes;
  pvfiles::KeptFileInfo kept;
  if (pvfiles::LoadPvnItems(shapes, inputName.c_str(), &kept) == 1 &&
      pvfiles::SavePvnItems(shapes, outputName.c_str(), &kept) == 1) {
    pvfiles::LoadPvnItems(shapes, outputName.c_str(), nullptr);
  }
  pvfiles::ReleaseShapes(shapes);
  return 0;
}
