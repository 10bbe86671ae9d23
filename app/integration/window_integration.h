#pragma once
// The window-message integration: a partner program that owns a window starts the
// program with its window's handle (or announces it over DDE). The program tells the
// window when it is ready and when a sketch closes, takes subject fields from it, and
// hands the area totals and the pictures of the first five pages to the transfer
// utility "vorn16.exe" through the file "vorn16.bin" in the program's folder.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/output/partner_rendering.h"
#include "platform/win/types.h"

namespace vorn {

class SketchWindow;
struct ProgramState;

// Sent to the partner: the program is ready or a bound sketch opened; a sketch closes.
inline constexpr UINT kPartnerReady = WM_USER + 100;
inline constexpr UINT kPartnerClosing = WM_USER + 109;
// From the partner: one subject field, the field's index in the high word of lParam.
inline constexpr UINT kPartnerSubjectField = WM_USER + 101;
// A partner that does not answer within this time counts as gone.
inline constexpr int kPartnerTimeoutMs = 5000;

// The integration of one main window, made with it: the partner's window, and what the
// page output reads of it while the partner's pictures are rendered. Its state is the
// WindowIntegrationState of the program's state it is given, whose settings name the
// transfer's folder and the pictures' print options.
class WindowIntegration {
 public:
  explicit WindowIntegration(ProgramState& state);

  // The partner's window handle from the command line's second argument: a number that
  // is no window is reported, any other text ignored.
  void StartWindowIntegration(const std::string& partner);
  // The low 16 bits of the frame's handle go with message 1124.
  void NotifyIntegrationWindow(HWND frame, LPARAM lParam);
  void SignalIntegrationWindow();
  void EndWindowIntegration();
  // Only for the window bound to the partner: the transfer file, then the utility.
  void SendIntegrationData(SketchWindow& window, bool end);

  // 0 when there is no partner.
  std::uintptr_t IntegrationPartnerWindow = 0;
  PartnerRendering Rendering;

 private:
  // The transfer records between the two steps of one send.
  using TransferStream = std::optional<std::vector<std::uint8_t>>;

  ProgramState& state_;

  bool partnerIsWindow() const;
  void sendToPartner(UINT message, WPARAM wParam, LPARAM lParam);
  void WriteTransferFile(TransferStream& transferStream, const std::vector<std::uint8_t>& block,
                         int step) const;
  void SendAreaTotals(SketchWindow& window, TransferStream& transferStream) const;
  void SendWSMetaFileData(SketchWindow& window, TransferStream& transferStream) const;
};

// Stores the text as the subject field that the high word of lParam chooses.
void ReceiveIntegrationField(SketchWindow& window, LPARAM lParam, const std::string& text);

}  // namespace vorn
