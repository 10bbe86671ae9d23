#pragma once
// Which page form the page printer loads for a sketch's form id.

#include <cstdint>

#include "app/output/partner_rendering.h"

namespace vorn {

struct ProgramState;

// The id itself, unless pages are being rendered for the integration partner, whose
// forms stand in for the universal and standard forms (and for the others, the form the
// state's settings start with decides).
std::int32_t FormIdForLoading(std::int32_t id, const PartnerRendering& partner,
                              const ProgramState& state);

}  // namespace vorn
