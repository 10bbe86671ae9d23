#pragma once
// The handheld sync server's object, which reaches the device: an outside in-process
// server, created by class identifier. Its operations follow the three IUnknown slots
// in this order; every result the program uses comes through an out parameter.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/com.h"

namespace vorn {

constexpr CLSID CLSID_PVornSyncObj = {
    0xF953D431, 0x0D28, 0x49C3, {0x8B, 0xED, 0xA4, 0xE4, 0x91, 0x06, 0x74, 0x3A}};
constexpr IID IID_IPVornSyncObj = {
    0x627D1544, 0x9A1B, 0x449C, {0xB4, 0x1F, 0xF8, 0x22, 0x5B, 0xC5, 0x6E, 0x0E}};

// The device's find record: attributes, three times, size, object id, then at byte 40
// the file name of 260 UTF-16 characters, little-endian.
constexpr std::size_t kFindRecordSize = 560;
constexpr std::size_t kFindRecordNameOffset = 40;
constexpr std::size_t kFindRecordNameLength = 260;
using DeviceFindRecord = std::array<std::uint8_t, kFindRecordSize>;

class IPVornSyncObj : public IUnknown {
 public:
  // 1 when the connection to the device is ready.
  virtual HRESULT InitDevice(std::int32_t* result) = 0;
  virtual HRESULT UninitDevice(std::int32_t* result) = 0;
  // The device folder, valid while the object lives; names are appended to it directly.
  virtual HRESULT GetDeviceFolder(const char16_t** folder) = 0;
  virtual HRESULT CopyFromDevice(const char16_t* desktopPath, const char16_t* devicePath) = 0;
  virtual HRESULT CopyToDevice(const char16_t* devicePath, const char16_t* desktopPath) = 0;
  virtual HRESULT FindFirstDeviceFile(const char16_t* pattern, std::uint8_t* record,
                                      std::int32_t* found) = 0;
  virtual HRESULT FindNextDeviceFile(std::uint8_t* record, std::int32_t* found) = 0;
  virtual HRESULT FindCloseDevice() = 0;
  // Two operations the program never calls.
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT IsDeviceConnected(std::int32_t* connected) = 0;

 protected:
  ~IPVornSyncObj() = default;
};

// The sync object, or none when its class is not registered. Any other failure to make
// it throws Exception.
IPVornSyncObj* CreateSyncObject();

// The name in a find record.
std::u16string FindRecordName(const DeviceFindRecord& record);
// A name a device may hand out that is a handheld sketch the program can copy into a
// folder: extension "PVN" in any case, and no folder part, ".." or cut-off.
bool IsTransferableName(const std::u16string& name);
// The handheld sketches of the device folder, as the device lists them.
std::vector<std::u16string> DeviceSketchNames(IPVornSyncObj& sync, const std::u16string& folder);
// Whether the device folder holds the file.
bool DeviceHasFile(IPVornSyncObj& sync, const std::u16string& folder, const std::u16string& name);

}  // namespace vorn
