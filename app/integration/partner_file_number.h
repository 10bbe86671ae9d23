#pragma once
// The file number of the partner forms program, asked over DDE: service "qzv", the
// caller's topic, item "FileNo" as text, 15 seconds for the answer.

#include <string>

namespace vorn {

// The last number received, at most 150 characters, and whether one was received.
extern std::string PartnerFileNo;
extern bool PartnerFileNoReceived;

// The partner's file number, or empty when no partner answers in time. A number
// received is kept and the flag set; asking clears both first.
void SorvaneSetSketchFileName(const std::string& topic, std::string& fileNo);

// A sketch window goes: a partner that gave a number is asked again.
void RenewPartnerFileNo(const std::string& topic);

}  // namespace vorn
