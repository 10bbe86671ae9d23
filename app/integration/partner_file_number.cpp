// A client instance of its own, made on first use and kept for the run; the transport
// refuses a partner that runs as another user before anything is asked.

#include "app/integration/partner_file_number.h"

#include "app/model/advise.h"
#include "platform/dde/ddeml.h"

namespace vorn {

std::string PartnerFileNo;
bool PartnerFileNoReceived = false;

namespace {

constexpr DWORD kRequestTimeoutMs = 15000;
constexpr std::size_t kMaxFileNo = 150;

DWORD clientInstance = 0;

// The client serves nothing: every transaction offered to it is refused.
HDDEDATA DDECallBack(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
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
  HCONV conversation = serviceName && topicName
                           ? DdeConnect(clientInstance, serviceName, topicName, nullptr)
                           : nullptr;
  if (serviceName) DdeFreeStringHandle(clientInstance, serviceName);
  if (topicName) DdeFreeStringHandle(clientInstance, topicName);
  return conversation;
}

// The answer read by its length, up to its first zero.
std::string DDERequestData(HCONV conversation, const char* item) {
  HSZ itemName = DdeCreateStringHandle(clientInstance, item, CP_WINANSI);
  if (!itemName) return {};
  DWORD result = 0;
  HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, itemName, CF_TEXT, XTYP_REQUEST,
                                       kRequestTimeoutMs, &result);
  DdeFreeStringHandle(clientInstance, itemName);
  if (!data) return {};
  DWORD size = 0;
  const BYTE* bytes = DdeAccessData(data, &size);
  std::string text(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
  DdeFreeDataHandle(data);
  return text.substr(0, text.find('\0'));
}

std::string RequestPartnerFileNo(const std::string& topic) {
  HCONV conversation = ConnectDDE("qzv", topic);
  if (!conversation) return {};
  std::string fileNo = DDERequestData(conversation, "FileNo");
  DdeDisconnect(conversation);
  return fileNo;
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
  const std::string received = RequestPartnerFileNo(topic);
  if (received.empty()) return;
  PartnerFileNo = received.substr(0, kMaxFileNo);
  PartnerFileNoReceived = true;
  fileNo = PartnerFileNo;
}

}  // namespace vorn
