// The frame's side of the window-message integration: the partner's messages, and
// the partners told when a sketch window goes.

#include "app/integration/partner_file_number.h"
#include "app/integration/window_integration.h"
#include "app/model/window_instance.h"
#include "app/sketch/sketch_form.h"
#include "app/ui/main_form.h"
#include "platform/dde/partner_windows.h"

namespace vorn {
namespace {

constexpr UINT kFirstPartnerMessage = WM_USER + 100;
constexpr UINT kLastPartnerMessage = WM_USER + 110;
// Left for the partner's send to end with the default answer.
constexpr UINT kUnansweredMessages[] = {WM_USER + 105, WM_USER + 107};

// The window bound to the partner, else the active one.
TSketchForm* partnerForm(TMainForm& frame) {
  for (TSketchForm* form : frame.Windows().SketchForms()) {
    const WindowInstance* instance = form->Instance();
    if (instance && instance->Block &&
        (instance->Block->IntegrationFlags & kBoundToWindowIntegration))
      return form;
  }
  return GetActiveSketchForm();
}

}  // namespace

void TMainForm::WndProc(UINT message, WPARAM, LPARAM lParam, const std::string& text) {
  if (message == kPartnerSubjectField)
    if (TSketchForm* form = partnerForm(*this)) ReceiveIntegrationField(*form, lParam, text);
  if (message < kFirstPartnerMessage || message > kLastPartnerMessage) return;
  for (UINT unanswered : kUnansweredMessages)
    if (message == unanswered) return;
  dde::replyPartnerMessage(1);
}

}  // namespace vorn
