/*
 * Creates the COM object that reaches the device and picks sketch names out of its raw find
 * records. A search that found something runs through FindNextDeviceFile and must end with
 * FindCloseDevice; one that found nothing is not closed.
 */
#include "app/handheld/handheld_sync.h"

#include <QString>

#include "app/model/exceptions.h"

namespace vorn {

IPVornSyncObj* CreateSyncObject() {
  void* object = nullptr;
  const HRESULT result = CoCreateInstance(CLSID_PVornSyncObj, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IPVornSyncObj, &object);
  // A missing registration is an ordinary outcome, so callers must test for null.
  if (result == REGDB_E_CLASSNOTREG) return nullptr;
  if (FAILED(result) || !object)
    throw Exception("The handheld sync object could not be created (" +
                    QString::number(static_cast<std::uint32_t>(result), 16).toStdString() + ").");
  return static_cast<IPVornSyncObj*>(object);
}

std::u16string FindRecordName(const DeviceFindRecord& record) {
  std::u16string name;
  for (std::size_t k = 0; k < kFindRecordNameLength; ++k) {
    const std::size_t at = kFindRecordNameOffset + 2 * k;
    // Characters are stored low byte first: 0x50, 0x00 is 'P'. Without a zero, the name comes out
    // 260 long, which IsTransferableName refuses.
    const auto c = static_cast<char16_t>(record[at] | record[at + 1] << 8);
    if (c == 0) break;
    name.push_back(c);
  }
  return name;
}

bool IsTransferableName(const std::u16string& name) {
  // A name that fills the whole field has lost its end.
  if (name.empty() || name.size() >= kFindRecordNameLength) return false;
  if (name.find_first_of(u"/\\") != std::u16string::npos) return false;
  if (name.find(u"..") != std::u16string::npos) return false;
  // Only the last extension counts: "plan.Pvn" passes, "plan.pvn.txt" does not.
  const std::size_t dot = name.rfind(u'.');
  return dot != std::u16string::npos &&
         QString::fromStdU16String(name.substr(dot + 1)).toUpper() == QStringLiteral("PVN");
}

std::vector<std::u16string> DeviceSketchNames(IPVornSyncObj& sync, const std::u16string& folder) {
  std::vector<std::u16string> names;
  DeviceFindRecord record{};
  std::int32_t found = 0;
  sync.FindFirstDeviceFile((folder + u"*.*").c_str(), record.data(), &found);
  if (found != 1) return names;
  while (found == 1) {
    if (std::u16string name = FindRecordName(record); IsTransferableName(name))
      names.push_back(std::move(name));
    // Cleared so that a call which leaves the value alone ends the loop.
    found = 0;
    sync.FindNextDeviceFile(record.data(), &found);
  }
  sync.FindCloseDevice();
  return names;
}

bool DeviceHasFile(IPVornSyncObj& sync, const std::u16string& folder, const std::u16string& name) {
  DeviceFindRecord record{};
  std::int32_t found = 0;
  sync.FindFirstDeviceFile((folder + name).c_str(), record.data(), &found);
  if (found != 1) return false;
  // Only the hit matters, but the search it opened still has to be closed.
  sync.FindCloseDevice();
  return true;
}

}  // namespace vorn
