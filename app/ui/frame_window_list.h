#pragma once
// The sketch windows the frame holds, as the sketch windows ask after them: the room they
// have, their untitled numbering, their saving and printing, and the partners told when
// one goes.

#include "app/integration/partner_file_number.h"
#include "app/output/printer_choice.h"
#include "app/sketch/area_buffer.h"
#include "app/sketch/frame_services.h"

namespace vorn {

class TMainForm;

class FrameWindowList final : public FrameWindows {
 public:
  explicit FrameWindowList(TMainForm& frame) : frame_(frame) {}

  int GetDrawAreaWidth() const override;
  int GetDrawAreaHeight() const override;
  std::string GetWindowNumberText() const override;
  void NextWindowNumber() override;
  std::vector<TSketchForm*> SketchForms() const override;
  AreaBuffer& Buffer() override { return buffer_; }
  bool SaveSketchForm(TSketchForm& form) override;
  void WriteIniExport(TSketchForm& form) override;
  void RefreshIntegrationData(TSketchForm& form) override;
  bool SavedForIntegration() const override { return savedForIntegration_; }
  void SetSavedForIntegration(bool saved) override { savedForIntegration_ = saved; }
  void SignalIntegrationWindow() override;
  void RenewPartnerFileNo(const std::string& topic) override;
  void AddToRecentFiles(const std::string& fileName) override;
  PrintServices PrintingServices() override;
  PrinterChoice& ChosenPrinter() override { return chosenPrinter_; }

  // The active sketch window unless it is closing, or none.
  TSketchForm* LiveSketchForm() const;
  TPartnerFileNumber& PartnerFileNumber() { return partnerFileNumber_; }

  // FILE macro commands under way. One may wait for the user in a box, whose loop brings
  // the transactions of other clients: none of them may close a window under it.
  int RunningFileCommands = 0;

 private:
  TMainForm& frame_;
  int FUntitledNumber = 1;
  bool savedForIntegration_ = false;
  // The partner's file number, asked again when a sketch window goes.
  TPartnerFileNumber partnerFileNumber_;
  AreaBuffer buffer_;
  PrinterChoice chosenPrinter_;
};

}  // namespace vorn
