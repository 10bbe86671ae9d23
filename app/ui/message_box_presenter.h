#pragma once
// The program's message boxes as the user sees them: the presenter of the message sink.

#include "platform/win/message_box.h"

namespace vorn {

// Shows the box over the active window and waits for the user's button.
int PresentMessageBox(const win::MessageBoxRequest& request);

}  // namespace vorn
