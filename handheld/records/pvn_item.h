#pragma once
// A file record in memory and the lists that hold them. An item list is a CursorList
// whose nodes point at PvnItems and carry each item's type as their number.

#include <cstdint>
#include <vector>

#include "handheld/lists/cursor_list.h"

namespace pvfiles {

// Record types of the file.
enum PvnRecordType : int32_t {
  kObjectRecord = 0,
  kTextRecord = 3,
  kFontRecord = 4,
  kTextPlacementRecord = 5,
  kPenRecord = 6,
  kLineRecord = 7,
  kArcRecord = 8,
  kBrushRecord = 9,
  kBoxRecord = 11,
  kCircleRecord = 12,
  kAreaRecord = 16,
  kLineSegmentRecord = 17,
  kArcSegmentRecord = 18,
  kMarkerRecord = 19,
  kDimensionHeaderRecord = 20,
  kObjectDataRecord = 21,
  kGlobalDataRecord = 22,
  kClientHeaderRecord = 23,
  kClientDataRecord = 24,
  kLastRecordType = 24,
};

// Values of marker records.
enum PvnMarker : int32_t {
  kAreaDefinitionMarker = 0,
  kSegmentsStartMarker = 1,
  kSegmentDataMarker = 2,
  kSegmentsEndMarker = 3,
  kSegmentMarker = 4,
  kDimensionsEndMarker = 5,
};

struct PvnItem {
  int32_t Type = 0;
  std::vector<uint8_t> Data;

  uint32_t Size() const { return static_cast<uint32_t>(Data.size()); }
};

// Appends a new item; the list's owner releases it.
void AddItem(CursorList& items, int32_t type, std::vector<uint8_t> data);

// Frees every item of the list and empties it.
void ReleaseItems(CursorList& items);

}  // namespace pvfiles
