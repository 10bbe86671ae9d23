// Compiled by a check, not run: as it stands it compiles; with one of the faults below
// defined it must not, since settings are read by their typed keys alone.

#include "app/model/settings.h"

namespace vorn {

bool OrthoIsOn(const TVornwinRegistry& settings) {
#if defined(MISSPELLED_KEY)
  return settings.Boolean(setting::cad::OrthoOm);
#elif defined(KEY_OF_ANOTHER_KIND)
  return settings.Boolean(setting::cad::DimensionPlacement);
#elif defined(NAMED_BY_STRINGS)
  return settings.Boolean("CAD", "Ortho On");
#else
  return settings.Boolean(setting::cad::OrthoOn);
#endif
}

}  // namespace vorn
