#pragma once
// Which page form the page printer loads for a sketch's form id.

#include <cstdint>

#include "app/output/partner_rendering.h"

namespace vorn {

// The id itself, unless pages are being rendered for the integration partner, whose
// forms stand in for the universal and standard forms.
std::int32_t FormIdForLoading(std::int32_t id, const PartnerRendering& partner);

}  // namespace vorn
