#pragma once
// The handle tables behind the calls: names (one handle per name, whatever its case), data
// and formats. Main thread only, like the callbacks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dde/ddeml.h"

namespace dde {

// Each call adds a reference that DdeFreeStringHandle gives back.
HSZ acquireName(std::string_view text);
void releaseName(HSZ name);
// Empty for a handle that is no name.
std::string nameText(HSZ name);

HDDEDATA makeData(std::vector<std::uint8_t> bytes, HSZ item, UINT format);
// nullptr for a handle that is no data (a callback's number, or a freed handle).
std::vector<std::uint8_t>* dataBytes(HDDEDATA data);

std::string formatName(UINT format);

}  // namespace dde
