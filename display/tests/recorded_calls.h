#pragma once
// What a drawing asks of a device that records: the moves, lines and pixels set that a
// metafile in place of the context's device context records, each as its record's bytes.

#include "database/kvscreen.h"

#include "platform/gdi/metafiles.h"

#include <cstdint>
#include <cstring>
#include <vector>

template <typename Draw>
std::vector<std::vector<BYTE>> recordedCalls(scrn_glb* context, const Draw& draw) {
  HDC window = context->hdc;
  context->hdc = CreateEnhMetaFileA(window, nullptr, nullptr, nullptr);
  draw();
  HENHMETAFILE metafile = CloseEnhMetaFile(context->hdc);
  context->hdc = window;
  std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(metafile);
  constexpr uint32_t kSetPixel = 15, kMoveTo = 27, kLineTo = 54;
  std::vector<std::vector<BYTE>> calls;
  for (std::size_t at = 0; at + 8 <= bytes.size();) {
    uint32_t type = 0, size = 0;
    std::memcpy(&type, &bytes[at], 4);
    std::memcpy(&size, &bytes[at + 4], 4);
    if (size < 8 || size > bytes.size() - at) break;
    if (type == kSetPixel || type == kMoveTo || type == kLineTo)
      calls.emplace_back(bytes.begin() + std::ptrdiff_t(at),
                         bytes.begin() + std::ptrdiff_t(at + size));
    at += size;
  }
  return calls;
}
