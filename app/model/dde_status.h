#pragma once
// The program's DDE service as the model uses it: the text of the SketchFile item. The
// text announces its changes; the server, subscribed, advises the client. The server's
// identifier and whether a client may open a new bound sketch are the program state's
// (program_state.h).

#include <cstdint>
#include <functional>
#include <string>

#include "app/model/announcer.h"

namespace vorn {

// The listener hears each text that SetDdeStatusText sets.
[[nodiscard]] Subscription SubscribeToDdeStatusText(std::function<void()> listener);

// The characters the SketchFile item holds.
inline constexpr std::size_t kDdeStatusLength = 150;

// Keeps the first kDdeStatusLength characters as the SketchFile item's text and
// announces it.
void SetDdeStatusText(const std::string& text);
const std::string& DdeStatusText();
// The user kept a sketch the client locked: the text says so when the client asks.
void SetDdeStatusRequestClose();
// The bound sketch window goes: "CLOSE" is advised and fetched, then "NO SKETCH".
void PostDdeStatusClose();
// FILE;OPEN was refused.
void PostDdeStatusError();

}  // namespace vorn
