#pragma once
// Program-wide values of the sketch model.

#include <cstdint>
#include <string>

struct data_area;
struct scrn_glb;

namespace vorn {

// The page being worked on: its engine data area and its drawing (screen context).
extern data_area* CurrentDataArea;
extern scrn_glb* CurrentDrawing;

// Set by the import commands while pages are read into the open sketch.
extern bool ImportingSketch;

// Version of the area code table being read.
extern std::int32_t CodeTableVersion;

inline constexpr const char* kApplicationTitle = "Vornay Windows";

}  // namespace vorn
