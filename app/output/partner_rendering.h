#pragma once
// What the page output reads of the window-message integration, which sets them:
// whether pages are being rendered for the partner program, and the class name of the
// partner's window.

#include <string>

namespace vorn {

extern bool IntegrationSending;
extern std::string IntegrationPartnerClassName;

}  // namespace vorn
