#pragma once
// The file number of the partner forms program, asked over DDE: service "qzv", the
// caller's topic, item "FileNo" as text. Nothing in the program asks yet.

#include <string>

namespace vorn {

// The last number received, at most 150 characters, and whether one was received.
extern std::string PartnerFileNo;
extern bool PartnerFileNoReceived;

// The partner's file number, or empty when no partner answers within 15 seconds.
// A number received is kept and the flag set.
void SorvaneSetSketchFileName(const std::string& topic, std::string& fileNo);

}  // namespace vorn
