#pragma once
// What the page output reads of the window-message integration: whether pages are
// being rendered for the partner program, and the class name of the partner's window.
// Nothing sets them yet, so pages keep their own forms.

#include <string>

namespace vorn {

extern bool IntegrationSending;
extern std::string IntegrationPartnerClassName;

}  // namespace vorn
