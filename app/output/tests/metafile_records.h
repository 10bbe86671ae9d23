#pragma once
// The records of a Windows metafile as numbers, for tests and benchmarks to compare.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/little_endian.h"
#include "platform/gdi/wmf_records.h"

// Each record of a Windows metafile as its function followed by its parameter words.
inline std::vector<std::vector<int>> metafileRecords(HMETAFILE metafile) {
  std::vector<std::uint8_t> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, UINT(bits.size()), bits.data());
  std::vector<std::vector<int>> records;
  gdi::wmf::RecordWalk walk(bits);
  while (const std::optional<gdi::wmf::Record> record = walk.next()) {
    std::vector<int> words{record->function};
    for (std::size_t i = 0; i + 1 < record->parameters.size(); i += 2)
      words.push_back(std::int16_t(gdi::read16(&record->parameters[i])));
    records.push_back(words);
  }
  return records;
}
