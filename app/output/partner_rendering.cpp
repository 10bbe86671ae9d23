#include "app/output/window_integration.h"

namespace vorn {

bool IntegrationSending = false;
std::string IntegrationPartnerClassName;

}  // namespace vorn
