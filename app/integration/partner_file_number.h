#pragma once
// The file number of the partner forms program, asked over DDE: service "qzv", the
// caller's topic, item "FileNo" as text, 15 seconds for the answer.

#include <span>
#include <string>

#include "platform/dde/ddeml.h"

namespace vorn {

// The frame holds one for the run: its client instance is made on first use and ended
// with it.
class TPartnerFileNumber {
 public:
  TPartnerFileNumber() = default;
  ~TPartnerFileNumber();
  TPartnerFileNumber(const TPartnerFileNumber&) = delete;
  TPartnerFileNumber& operator=(const TPartnerFileNumber&) = delete;

  // The partner's file number, or empty when no partner answers in time. A number
  // received is kept and the flag set; asking clears both first.
  void SorvaneSetSketchFileName(const std::string& topic, std::string& fileNo);
  // A sketch window goes: a partner that gave a number is asked again.
  void Renew(const std::string& topic);

  // The last number received, at most 150 characters, and whether one was received.
  const std::string& FileNo() const { return fileNo_; }
  bool Received() const { return received_; }

 private:
  bool InitDDESpecial();
  HCONV ConnectDDE(const char* service, const std::string& topic);
  const char* DDERequestData(HCONV conversation, const char* item, std::span<char> buffer);
  void RequestPartnerFileNo(const std::string& topic, std::string& text);

  DWORD clientInstance_ = 0;
  std::string fileNo_;
  bool received_ = false;
};

}  // namespace vorn
