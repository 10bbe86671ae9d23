// A client instance of its own, made on first use and kept for the run; the transport
// refuses a partner that runs as another user before anything is asked.

#include "app/integration/partner_file_number.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "app/model/advise.h"
#include "platform/dde/ddeml.h"

namespace vorn {

std::string PartnerFileNo;
bool PartnerFileNoReceived = false;

namespace {

constexpr const char* kPartnerService = "qzv";
constexpr const char* kFileNoItem = "FileNo";
constexpr DWORD kRequestTimeoutMs = 15000;
constexpr std::size_t kMaxFileNo = 150;

DWORD clientInstance = 0;

// The client serves nothing: every transaction offered to it is refused, and a partner
// that leaves is reported.
HDDEDATA DDECallBack(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  if (type == XTYP_DISCONNECT) AdviseMessage("DDE has disconnected.");
  return nullptr;
}

bool InitDDESpecial() {
  if (clientInstance == 0 &&
      DdeInitialize(&clientInstance, DDECallBack, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR)
    clientInstance = 0;
  return clientInstance != 0;
}

HCONV ConnectDDE(const char* service, const std::string& topic) {
  HSZ serviceName = DdeCreateStringHandle(clientInstance, service, CP_WINANSI);
  HSZ topicName = DdeCreateStringHandle(clientInstance, topic.c_str(), CP_WINANSI);
  HCONV made = serviceName && topicName
                   ? DdeConnect(clientInstance, serviceName, topicName, nullptr)
                   : nullptr;
  if (serviceName) DdeFreeStringHandle(clientInstance, serviceName);
  if (topicName) DdeFreeStringHandle(clientInstance, topicName);
  return made;
}

// The answer copied into the zero-filled buffer, its last byte kept zero so that the
// text always ends inside it; none when no answer came.
const char* DDERequestData(HCONV conversation, const char* item, std::span<char> buffer) {
  std::ranges::fill(buffer, '\0');
  HSZ itemName = DdeCreateStringHandle(clientInstance, item, CP_WINANSI);
  if (!itemName) return nullptr;
  DWORD result = 0;
  HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, itemName, CF_TEXT, XTYP_REQUEST,
                                       kRequestTimeoutMs, &result);
  DdeFreeStringHandle(clientInstance, itemName);
  if (!data) return nullptr;
  DWORD size = 0;
  if (const BYTE* bytes = DdeAccessData(data, &size))
    std::memcpy(buffer.data(), bytes, std::min<std::size_t>(size, buffer.size() - 1));
  DdeFreeDataHandle(data);
  return buffer.data();
}

// Each request has a conversation of its own, closed once answered: one left open would
// hold the partner's connection for the rest of the run.
void RequestPartnerFileNo(const std::string& topic, std::string& text) {
  text.clear();
  HCONV conversation = ConnectDDE(kPartnerService, topic);
  if (!conversation) return;
  std::array<char, kMaxFileNo + 1> buffer;
  if (const char* answer = DDERequestData(conversation, kFileNoItem, buffer)) text = answer;
  DdeDisconnect(conversation);
}

}  // namespace

void SorvaneSetSketchFileName(const std::string& topic, std::string& fileNo) {
  fileNo.clear();
  PartnerFileNo.clear();
  PartnerFileNoReceived = false;
  if (!InitDDESpecial()) {
    AdviseMessage("Exception in InitDDESpecial.");
    return;
  }
  std::string received;
  RequestPartnerFileNo(topic, received);
  if (received.empty()) return;
  PartnerFileNo = received;
  PartnerFileNoReceived = true;
  fileNo = PartnerFileNo;
}

void RenewPartnerFileNo(const std::string& topic) {
  if (!PartnerFileNoReceived) return;
  std::string fileNo;
  SorvaneSetSketchFileName(topic, fileNo);
}

}  // namespace vorn
