#pragma once
// A sketch page saved as a metafile file: placeable, plain or enhanced. The page draws
// itself, white background and brand line included; these choose the page, write the
// file and report what went wrong.

#include <array>
#include <cstdint>
#include <string>

#include "platform/gdi/metafiles.h"

namespace vorn {

class SketchWindow;
class TSketchPage;

// The page by its number from 1, or the current page for 0. An empty file name is
// reported and nothing is written; so is a missing page, except by the placeable form,
// which writes nothing silently. Whether the file was written.
bool SavePageAsPlaceableWmf(SketchWindow& window, int pageNumber, const std::string& fileName);
bool SavePageAsWmf(SketchWindow& window, int pageNumber, const std::string& fileName);
bool SavePageAsEmf(SketchWindow& window, int pageNumber, const std::string& fileName);

// Whether the file was written; a failure is reported.
bool WritePagePlaceableWmf(TSketchPage& page, const std::string& fileName);
bool WritePageWmf(TSketchPage& page, const std::string& fileName);
bool WritePageEmf(TSketchPage& page, const std::string& fileName);

// The XOR of the header's ten words before the checksum, little-endian.
std::uint16_t PlaceableHeaderChecksum(const std::array<std::uint8_t, 22>& header);
// The header and the metafile's bits replace the file only once both are written
// whole, so a failure leaves what was there; it is reported.
bool WritePlaceableMetafile(const std::array<std::uint8_t, 22>& header, HMETAFILE metafile,
                            const std::string& fileName);

}  // namespace vorn
