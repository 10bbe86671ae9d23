/*
 * Defines a flag that starts false and a name that starts empty.
 */
#include "app/output/partner_rendering.h"

namespace vorn {

bool IntegrationSending = false;
std::string IntegrationPartnerClassName;

}  // namespace vorn
