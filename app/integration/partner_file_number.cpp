// The transport refuses a partner that runs as another user before anything is asked.

#include "app/integration/partner_file_number.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/model/advise.h"

namespace vorn {
namespace {

constexpr const char* kPartnerService = "qzv";
constexpr const char* kFileNoItem = "FileNo";
constexpr DWORD kRequestTimeoutMs = 15000;
constexpr std::size_t kMaxFileNo = 150;

// The client serves nothing: every transaction offered to it is refused, and a partner
// that leaves is reported.
HDDEDATA DDECallBack(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  if (type == XTYP_DISCONNECT) AdviseMessage("DDE has disconnected.");
  return nullptr;
}

}  // namespace

TPartnerFileNumber::~TPartnerFileNumber() {
  if (clientInstance_ != 0) DdeUninitialize(clientInstance_);
}

bool TPartnerFileNumber::InitDDESpecial() {
  if (clientInstance_ == 0 &&
      DdeInitialize(&clientInstance_, DDECallBack, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR)
    clientInstance_ = 0;
  return clientInstance_ != 0;
}

HCONV TPartnerFileNumber::ConnectDDE(const char* service, const std::string& topic) {
  HSZ serviceName = DdeCreateStringHandle(clientInstance_, service, CP_WINANSI);
  HSZ topicName = DdeCreateStringHandle(clientInstance_, topic.c_str(), CP_WINANSI);
  HCONV made = serviceName && topicName
                   ? DdeConnect(clientInstance_, serviceName, topicName, nullptr)
                   : nullptr;
  if (serviceName) DdeFreeStringHandle(clientInstance_, serviceName);
  if (topicName) DdeFreeStringHandle(clientInstance_, topicName);
  return made;
}

// The answer copied into the zero-filled buffer, its last byte kept zero so that the
// text always ends inside it; none when no answer came.
const char* TPartnerFileNumber::DDERequestData(HCONV conversation, const char* item,
                                               std::span<char> buffer) {
  std::ranges::fill(buffer, '\0');
  HSZ itemName = DdeCreateStringHandle(clientInstance_, item, CP_WINANSI);
  if (!itemName) return nullptr;
  DWORD result = 0;
  HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation, itemName, CF_TEXT, XTYP_REQUEST,
                                       kRequestTimeoutMs, &result);
  DdeFreeStringHandle(clientInstance_, itemName);
  if (!data) return nullptr;
  DWORD size = 0;
  if (const BYTE* bytes = DdeAccessData(data, &size))
    std::memcpy(buffer.data(), bytes, std::min<std::size_t>(size, buffer.size() - 1));
  DdeFreeDataHandle(data);
  return buffer.data();
}

// Each request has a conversation of its own, closed once answered: one left open would
// hold the partner's connection for the rest of the run.
void TPartnerFileNumber::RequestPartnerFileNo(const std::string& topic, std::string& text) {
  text.clear();
  HCONV conversation = ConnectDDE(kPartnerService, topic);
  if (!conversation) return;
  std::array<char, kMaxFileNo + 1> buffer;
  if (const char* answer = DDERequestData(conversation, kFileNoItem, buffer)) text = answer;
  DdeDisconnect(conversation);
}

void TPartnerFileNumber::SorvaneSetSketchFileName(const std::string& topic, std::string& fileNo) {
  fileNo.clear();
  fileNo_.clear();
  received_ = false;
  if (!InitDDESpecial()) {
    AdviseMessage("Exception in InitDDESpecial.");
    return;
  }
  std::string received;
  RequestPartnerFileNo(topic, received);
  if (received.empty()) return;
  fileNo_ = received;
  received_ = true;
  fileNo = fileNo_;
}

void TPartnerFileNumber::Renew(const std::string& topic) {
  if (!received_) return;
  std::string fileNo;
  SorvaneSetSketchFileName(topic, fileNo);
}

}  // namespace vorn
