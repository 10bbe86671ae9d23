#pragma once
// Program-wide values of the sketch model.

#include <cstdint>
#include <string>

struct data_area;
struct scrn_glb;

namespace vorn {

// The page being worked on: its engine data area and its drawing (screen context).
// Read-only: CurrentPageScope (sketch_page.h) alone changes them.
extern data_area* const& CurrentDataArea;
extern scrn_glb* const& CurrentDrawing;

// Set by the import commands while pages are read into the open sketch.
extern bool ImportingSketch;

// Set by the main window while an integration client is connected.
extern bool IntegrationActive;

// Window-message integration with a partner forms program: 0 off, 1 registered, 2 bound.
extern int WindowIntegrationState;

// Version of the area code table being read.
extern std::int32_t CodeTableVersion;

// The main window's progress meter, shown during the entity passes; none until the
// main window exists.
class ProgressMeter {
 public:
  virtual ~ProgressMeter() = default;
  virtual void SetPercent(std::int32_t percent) = 0;
  virtual void SetVisible(bool visible) = 0;
};
extern ProgressMeter* MainProgressMeter;

inline constexpr const char* kApplicationTitle = "Vornay Windows";

}  // namespace vorn
