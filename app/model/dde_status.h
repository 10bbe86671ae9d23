#pragma once
// The program's DDE service as the model uses it: its instance identifier (0 while
// the program serves no DDE), the text of the SketchFile item and whether a client may
// open a new bound sketch. The text announces its changes; the server, subscribed,
// advises the client.

#include <cstdint>
#include <functional>
#include <string>

#include "app/model/announcer.h"

namespace vorn {

extern std::uint32_t DdeInstanceId;
// True when FILE;OPEN may open a new bound sketch.
extern bool DdeOpenReady;

// The listener hears each text that SetDdeStatusText sets.
[[nodiscard]] Subscription SubscribeToDdeStatusText(std::function<void()> listener);

// Keeps the first 150 characters as the SketchFile item's text and announces it.
void SetDdeStatusText(const std::string& text);
const std::string& DdeStatusText();
// The user kept a sketch the client locked: the text says so when the client asks.
void SetDdeStatusRequestClose();
// The bound sketch window goes: "CLOSE" is advised and fetched, then "NO SKETCH".
void PostDdeStatusClose();
// FILE;OPEN was refused.
void PostDdeStatusError();

}  // namespace vorn
