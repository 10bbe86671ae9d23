#pragma once
// A region as a Windows metafile keeps it in its region record: a header with the
// bounds, then bands of rectangles sharing a top and a bottom, each band with the left
// and right edge of its rectangles. Coordinates are device pixels, 16 bits each.

#include <QRegion>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gdi::wmf {

// The parameters of the region record; empty when the region needs more bytes than the
// record's 16-bit size can count.
std::optional<std::vector<std::uint8_t>> encodeRegion(const QRegion& region);

// The region the parameters describe; empty when they are cut short or not a region.
std::optional<QRegion> decodeRegion(std::span<const std::uint8_t> parameters);

// A region no 16-bit coordinate lies outside of: what clipping to nothing is recorded as.
QRegion wholePlane();

}  // namespace gdi::wmf
