#pragma once
// The printer chosen for printing in this run and the device mode that Printer Setup
// left. The frame keeps the one of the run and hands it to the print dialog, the preview
// and the page layout dialog it opens, so that a printer chosen in one holds in the next.

#include <cstdint>
#include <optional>

#include "platform/print/printing.h"

namespace vorn {

struct PrinterChoice {
  PrinterChoice() = default;
  // Every dialog holds the one it was handed: a copy would choose apart from it.
  PrinterChoice(const PrinterChoice&) = delete;
  PrinterChoice& operator=(const PrinterChoice&) = delete;

  // Forgets the device mode Printer Setup left, so that the next job reads the printer anew.
  void FreeCachedDevMode() { CachedDevMode.reset(); }

  // -1 until a printer is chosen.
  std::int32_t CurrentPrinterIndex = -1;
  // A copy of the device mode Printer Setup left; none until it has run.
  std::optional<DEVMODEA> CachedDevMode;
};

}  // namespace vorn
