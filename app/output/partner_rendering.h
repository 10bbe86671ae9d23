#pragma once
// What the page output reads of the window-message integration: whether pages are being
// rendered for the partner program, and the class name of the partner's window. The
// integration hands its own to the page printers that draw the partner's pictures;
// every other page printer renders for no partner.

#include <string>

namespace vorn {

struct PartnerRendering {
  bool IntegrationSending = false;
  std::string IntegrationPartnerClassName;
};

}  // namespace vorn
