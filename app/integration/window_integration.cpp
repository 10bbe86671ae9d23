// The partner is reached through the partner windows of platform/dde; a send that gets
// no answer in time ends the partner's turn as a window, so a hung partner never holds
// the program. The transfer utility is started and left to run.

#include "app/integration/window_integration.h"

#include <QProcess>
#include <QString>
#include <array>
#include <cstring>
#include <filesystem>

#include "app/integration/dde_items.h"
#include "app/model/advise.h"
#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_window.h"
#include "app/model/window_instance.h"
#include "app/output/page_pictures.h"
#include "platform/dde/partner_windows.h"
#include "platform/gdi/metafiles.h"
#include "platform/stream/streams.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

constexpr std::uint16_t kStartRecord = 34873;
constexpr std::uint16_t kPartnerRecord = 34874;
constexpr std::uint16_t kTotalsRecord = 34875;
constexpr std::uint16_t kPictureRecord = 34876;
constexpr std::uint16_t kPartnerMark = 7734;
constexpr std::uint32_t kStartRecordSize = 16;
constexpr int kTransferPages = 5;
constexpr std::uint32_t kIntegrationPictures = 1u << 31;

// The subject's fields by the index message 1125 sends.
constexpr std::array<TSubjectInformation::Field, 9> kPartnerFields = {
    TSubjectInformation::FileNo,
    TSubjectInformation::Borrower,
    TSubjectInformation::PropertyAddress,
    TSubjectInformation::City,
    TSubjectInformation::County,
    TSubjectInformation::State,
    TSubjectInformation::Zip,
    TSubjectInformation::LenderClient,
    TSubjectInformation::LenderAddress};

// The low byte goes first whatever the machine's own byte order: 34873, which is 0x8839, is
// written as 0x39, 0x88.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}
// The double's bits are copied into an integer so that its eight bytes can be shifted out low byte
// first, as the integers are.
void putDouble(std::vector<std::uint8_t>& out, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int shift = 0; shift < 64; shift += 8) out.push_back(std::uint8_t(bits >> shift));
}
// A record is a tag of 2 bytes, a size of 4 and then the payload. The size is the caller's word
// and isn't checked against the payload, which lets the start record state 16 and carry nothing
// itself.
void putRecord(std::vector<std::uint8_t>& out, std::uint16_t tag, std::uint32_t size,
               const std::vector<std::uint8_t>& payload) {
  put16(out, tag);
  put32(out, size);
  out.insert(out.end(), payload.begin(), payload.end());
}

// Without a registry the folder is the empty string, which is mapped like any other.
std::filesystem::path programFolder(const ProgramState& state) {
  const std::string folder =
      state.VornwinRegistry ? state.VornwinRegistry->Text(setting::directories::ProgramDirectory)
                            : std::string();
  return win::mapPath(folder);
}

// Null when the window has no instance, or the instance no block, so callers test the result
// before use.
TSketchFile* sketchOf(SketchWindow& window) {
  WindowInstance* instance = window.Instance();
  return instance && instance->Block ? instance->Block->SketchFile : nullptr;
}

// The first three codes of the first category and the third category's code.
std::array<std::string, 4> totalCodes(const TDDAList* table) {
  // Codes that the table lacks stay empty and keep their places: with two codes in the first
  // category and no third category, places 2 and 3 are empty.
  std::array<std::string, 4> codes;
  if (!table || table->Categories.empty()) return codes;
  const auto& first = table->Categories[0]->Children;
  for (std::size_t index = 0; index < 3 && index < first.size(); ++index)
    codes[index] = first[index]->Name();
  if (table->Categories.size() > 2) codes[3] = table->Categories[2]->Name();
  return codes;
}

// Both files are looked for first so that each failure gets its own message. The error_code form
// of exists doesn't throw; a path that can't be examined counts as not there.
void RunTransferUtility(const std::filesystem::path& folder) {
  const std::filesystem::path utility = folder / "vorn16.exe";
  const std::filesystem::path transfer = folder / "vorn16.bin";
  std::error_code error;
  if (!std::filesystem::exists(transfer, error)) {
    AdviseMessage("Data integration file could not be located");
    return;
  }
  if (!std::filesystem::exists(utility, error)) {
    AdviseMessage("Data transfer utility could not be located\n\r" + utility.string());
    return;
  }
  // Started with the transfer file as its one argument and left to run.
  if (!QProcess::startDetached(QString::fromStdString(utility.string()),
                               {QString::fromStdString(transfer.string())}))
    AdviseMessage("Could not execute integration utility");
}

}  // namespace

WindowIntegration::WindowIntegration(ProgramState& state) : state_(state) {}

// Asked anew before each use, because the partner may close its window at any time after the
// handle was stored.
bool WindowIntegration::partnerIsWindow() const {
  return IntegrationPartnerWindow != 0 && dde::isPartnerWindow(IntegrationPartnerWindow);
}

void WindowIntegration::sendToPartner(UINT message, WPARAM wParam, LPARAM lParam) {
  if (state_.WindowIntegrationState != 0 && partnerIsWindow())
    dde::sendPartnerMessage(IntegrationPartnerWindow, message, wParam, lParam, kPartnerTimeoutMs);
}

// Step 1 starts the stream with the start, partner and totals records. Any other step appends its
// block, which must already consist of whole records, saves the file and starts the utility. The
// caller keeps the stream between the two calls.
void WindowIntegration::WriteTransferFile(TransferStream& transferStream,
                                          const std::vector<std::uint8_t>& block, int step) const {
  if (step == 1) {
    transferStream.emplace();
    putRecord(*transferStream, kStartRecord, kStartRecordSize, {});
    std::vector<std::uint8_t> partner;
    // The payload is 2 + 4 + 4 = 10 bytes, the handle being cut to 32 bits and written twice. With
    // its 6 bytes of tag and size the record takes 16.
    put16(partner, kPartnerMark);
    put32(partner, std::uint32_t(IntegrationPartnerWindow));
    put32(partner, std::uint32_t(IntegrationPartnerWindow));
    putRecord(*transferStream, kPartnerRecord, std::uint32_t(partner.size()), partner);
    putRecord(*transferStream, kTotalsRecord, std::uint32_t(block.size()), block);
    return;
  }
  // Reached without a stream when step 1 was not run for this send, as when the window has no
  // sketch.
  if (!transferStream) {
    AdviseMessage("Data stream was not assigned");
    return;
  }
  transferStream->insert(transferStream->end(), block.begin(), block.end());
  // Saving replaces the older transfer file only once the new one is whole.
  try {
    vstream::saveAtomically(programFolder(state_) / "vorn16.bin", *transferStream);
  } catch (const vstream::StreamError& error) {
    // After a failed save the stream is dropped and the utility is not started, since it would
    // find an older file or none.
    transferStream.reset();
    AdviseMessage(error.what());
    return;
  }
  transferStream.reset();
  RunTransferUtility(programFolder(state_));
}

void WindowIntegration::SendAreaTotals(SketchWindow& window, TransferStream& transferStream) const {
  const TSketchFile* sketch = sketchOf(window);
  if (!sketch || !partnerIsWindow()) return;
  std::vector<std::uint8_t> block;
  // Two zero words come before the four totals, so the block is always 8 + 4 * 8 = 40 bytes. An
  // empty code still writes a 0 to keep the later totals in place.
  put32(block, 0);
  put32(block, 0);
  for (const std::string& code : totalCodes(sketch->State.DDAList))
    putDouble(block, code.empty() ? 0 : SketchTotalOfCode(*sketch, code));
  WriteTransferFile(transferStream, block, 1);
}

// Each of the first five pages as a picture record; an empty one for a page without one.
void WindowIntegration::SendWSMetaFileData(SketchWindow& window,
                                           TransferStream& transferStream) const {
  if (!partnerIsWindow()) return;
  const auto options = std::uint32_t(
      state_.VornwinRegistry ? state_.VornwinRegistry->Integer(setting::printing::PrintOptionBits)
                             : 0);
  std::vector<std::uint8_t> records;
  for (std::int32_t page = 0; page < kTransferPages; ++page) {
    // The call gets a copy, so the loop's own counter stays as it is whatever the call does with
    // its argument.
    std::int32_t index = page;
    METAFILEPICT picture{};
    BuildPageMetafile(window, index, options | kIntegrationPictures, picture, Rendering);
    std::vector<std::uint8_t> bits;
    if (picture.hMF) {
      // Asked with no buffer, GetMetaFileBitsEx returns the size needed; the second call copies
      // the bits and must return the same number.
      bits.resize(GetMetaFileBitsEx(picture.hMF, 0, nullptr));
      const bool whole =
          GetMetaFileBitsEx(picture.hMF, UINT(bits.size()), bits.data()) == bits.size();
      // Freed before the result is tested, so that the handle is released on both paths.
      DeleteMetaFile(picture.hMF);
      if (!whole) {
        AdviseMessage("WMF buffer size mismatch");
        continue;
      }
    }
    // A page without a picture gives a record of 6 bytes with size 0, which holds that page's
    // place among the five.
    putRecord(records, kPictureRecord, std::uint32_t(bits.size()), bits);
  }
  WriteTransferFile(transferStream, records, 2);
}

// Does nothing while an integration is on, so the present partner is kept. Text that is no number,
// or one too large, makes stoul throw and leaves the state at 0.
void WindowIntegration::StartWindowIntegration(const std::string& partner) {
  if (state_.WindowIntegrationState != 0) return;
  std::uintptr_t handle = 0;
  try {
    handle = std::stoul(partner);
  } catch (const std::exception&) {
    IntegrationPartnerWindow = 0;
    return;
  }
  if (dde::isPartnerWindow(handle)) {
    IntegrationPartnerWindow = handle;
    Rendering.IntegrationPartnerClassName = dde::partnerClassName(handle);
    state_.WindowIntegrationState = 1;
  } else {
    IntegrationPartnerWindow = 0;
    AdviseMessage("Destination window handle is not valid, integration can not be supported.");
  }
}

// Sends only once StartWindowIntegration has accepted a partner. A frame handle 0x00051A2C goes as
// 0x1A2C.
void WindowIntegration::NotifyIntegrationWindow(HWND frame, LPARAM lParam) {
  sendToPartner(kPartnerReady, reinterpret_cast<std::uintptr_t>(frame) & 0xFFFF, lParam);
}

// Sends the same message as EndWindowIntegration but keeps the partner and the state, so later
// sends still work.
void WindowIntegration::SignalIntegrationWindow() { sendToPartner(kPartnerClosing, 0, 0); }

void WindowIntegration::EndWindowIntegration() {
  if (state_.WindowIntegrationState == 0) return;
  // Sent before the state and handle are cleared, because sendToPartner sends nothing once either
  // is 0.
  sendToPartner(kPartnerClosing, 0, 0);
  state_.WindowIntegrationState = 0;
  IntegrationPartnerWindow = 0;
}

void ReceiveIntegrationField(SketchWindow& window, LPARAM lParam, const std::string& text) {
  // An lParam of 0x00020000 gives index 2, the property address; the low word is ignored.
  const auto index = std::size_t((std::uintptr_t(lParam) >> 16) & 0xFFFF);
  if (index >= kPartnerFields.size()) {
    AdviseMessage("Header index out of range.");
    return;
  }
  TSketchFile* sketch = sketchOf(window);
  if (!sketch) return;
  const TSubjectInformation::Field field = kPartnerFields[index];
  // The length is counted in QString's UTF-16 units, not in the bytes of the std::string.
  sketch->Subject.Fields[field] = QString::fromStdString(text)
                                      .left(qsizetype(TSubjectInformation::kMaximumLengths[field]))
                                      .toStdString();
}

void WindowIntegration::SendIntegrationData(SketchWindow& window, bool end) {
  const WindowInstance* instance = window.Instance();
  if (!instance || !instance->Block ||
      !(instance->Block->IntegrationFlags & kBoundToWindowIntegration))
    return;
  Rendering.IntegrationSending = true;
  // Clears the flag however the function is left, by an exception too.
  struct ClearedAtEnd {
    bool& flag;
    ~ClearedAtEnd() { flag = false; }
  } const sending{Rendering.IntegrationSending};
  TransferStream transferStream;
  SendAreaTotals(window, transferStream);
  SendWSMetaFileData(window, transferStream);
  // Comes last because both steps above need the partner's handle, which ending sets to 0.
  if (end) EndWindowIntegration();
}

}  // namespace vorn
