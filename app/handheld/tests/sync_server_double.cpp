// A stand-in for the outside handheld sync server, registered under its class id: the
// device is a folder. The environment sets it up for each test:
//   VORN_SYNC_DEVICE     the device folder, ending in "/"; without it no device is connected
//   VORN_SYNC_STATE      "broken": no object can be made; "noinit": the device does
//                        not initialise
//   VORN_SYNC_FAIL_COPY  a file name whose copy the server refuses
//   VORN_SYNC_LOSE_COPY  a file name whose copy the server reports done but never makes
//   VORN_SYNC_LOG        a file that gets one line per call of the lifecycle and copies

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/handheld/handheld_sync.h"
#include "platform/com/class_factory.h"
#include "platform/com/server_registration.h"

namespace {

namespace fs = std::filesystem;
using vorn::IPVornSyncObj;

// An unset variable reads as an empty text, so callers can test the first character or compare
// without a null check. The environment is read again at each call.
const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The file is opened for appending and closed again for each line, so a test can read the log
// while the server is still loaded.
void log(const std::string& line) {
  if (*variable("VORN_SYNC_LOG"))
    std::ofstream(variable("VORN_SYNC_LOG"), std::ios::app) << line << "\n";
}

std::string narrow(const char16_t* path) { return fs::path(std::u16string(path)).string(); }

const com::ClassRegistration kRegistration{vorn::CLSID_PVornSyncObj,
                                           "PVornSyncObj Class",
                                           "PVornSync.PVornSyncObj.1",
                                           "PVornSync.PVornSyncObj",
                                           "",
                                           vorn::CLSID_PVornSyncObj};

// Plays the device with plain file operations. The HRESULT says whether the call itself worked,
// and the out parameter carries the device's answer: with "noinit", InitDevice returns S_OK and a
// result of 0.
class SyncObject final : public IPVornSyncObj {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid != IID_IUnknown && iid != vorn::IID_IPVornSyncObj) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IPVornSyncObj*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // The count is kept in a local because no member may be read once the object has deleted
    // itself. Only the last release is logged, so that line marks the object's end.
    const ULONG left = --references_;
    if (!left) {
      log("Release");
      delete this;
    }
    return left;
  }

  HRESULT InitDevice(std::int32_t* result) override {
    log("InitDevice");
    *result = std::string(variable("VORN_SYNC_STATE")) == "noinit" ? 0 : 1;
    return S_OK;
  }
  HRESULT UninitDevice(std::int32_t* result) override {
    log("UninitDevice");
    *result = 1;
    return S_OK;
  }
  HRESULT GetDeviceFolder(const char16_t** folder) override {
    // The text is kept in a member because the caller gets a bare pointer to it, which holds until
    // the next call of this method or the object's end.
    folder_ = fs::path(variable("VORN_SYNC_DEVICE")).u16string();
    *folder = folder_.c_str();
    return S_OK;
  }
  // Both interface methods take the destination first, while copy takes the source first, hence
  // the swapped arguments.
  HRESULT CopyFromDevice(const char16_t* desktopPath, const char16_t* devicePath) override {
    return copy(devicePath, desktopPath);
  }
  HRESULT CopyToDevice(const char16_t* devicePath, const char16_t* desktopPath) override {
    return copy(desktopPath, devicePath);
  }
  // "*.*" lists the folder; any other pattern names one file.
  HRESULT FindFirstDeviceFile(const char16_t* pattern, std::uint8_t* record,
                              std::int32_t* found) override {
    const fs::path asked(narrow(pattern));
    names_.clear();
    // With an error code, a folder that cannot be opened gives an empty listing instead of an
    // exception crossing the interface.
    std::error_code error;
    if (asked.filename() == "*.*") {
      for (const auto& entry : fs::directory_iterator(asked.parent_path(), error))
        names_.push_back(entry.path().filename().u16string());
    } else if (fs::exists(asked, error)) {
      names_.push_back(asked.filename().u16string());
    }
    // The first match is delivered by the same code as the later ones, so an empty list reports
    // found as 0 here too.
    next_ = 0;
    return FindNextDeviceFile(record, found);
  }
  HRESULT FindNextDeviceFile(std::uint8_t* record, std::int32_t* found) override {
    *found = next_ < names_.size() ? 1 : 0;
    // The end of the list is still S_OK and leaves the record untouched, so the caller has to look
    // at found.
    if (!*found) return S_OK;
    const std::u16string& name = names_[next_++];
    // Clearing the record first leaves zeros after a short name; a name longer than the field is
    // cut.
    std::fill(record, record + vorn::kFindRecordSize, 0);
    for (std::size_t k = 0; k < name.size() && k < vorn::kFindRecordNameLength; ++k) {
      // Each UTF-16 unit is stored low byte first: "A", 0x0041, becomes 41 00.
      record[vorn::kFindRecordNameOffset + 2 * k] = static_cast<std::uint8_t>(name[k] & 0xFF);
      record[vorn::kFindRecordNameOffset + 2 * k + 1] = static_cast<std::uint8_t>(name[k] >> 8);
    }
    return S_OK;
  }
  HRESULT FindCloseDevice() override {
    names_.clear();
    return S_OK;
  }
  HRESULT Reserved1() override { return E_FAIL; }
  HRESULT Reserved2() override { return E_FAIL; }
  HRESULT IsDeviceConnected(std::int32_t* connected) override {
    *connected = *variable("VORN_SYNC_DEVICE") ? 1 : 0;
    return S_OK;
  }

 private:
  static HRESULT copy(const char16_t* from, const char16_t* to) {
    const fs::path source(narrow(from));
    const std::string name = source.filename().string();
    // Logged before the outcome is decided, so refused and lost copies show up in the log as well.
    log("copy " + name);
    if (name == variable("VORN_SYNC_FAIL_COPY")) return E_FAIL;
    // The caller sees success here and can notice the loss only by looking for the file.
    if (name == variable("VORN_SYNC_LOSE_COPY")) return S_OK;
    std::error_code error;
    // An existing target is replaced, but its folder must already exist, since copy_file creates
    // none.
    fs::copy_file(source, narrow(to), fs::copy_options::overwrite_existing, error);
    return error ? E_FAIL : S_OK;
  }

  std::atomic<ULONG> references_{0};
  std::u16string folder_;
  std::vector<std::u16string> names_;
  std::size_t next_ = 0;
};

// A broken server makes no object.
class Factory final : public com::ClassFactory<SyncObject> {
 public:
  // The class object can still be obtained in the "broken" state; the failure comes only when an
  // object is asked for.
  HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
    if (std::string(variable("VORN_SYNC_STATE")) == "broken") {
      if (object) *object = nullptr;
      return E_FAIL;
    }
    return ClassFactory::CreateInstance(outer, iid, object);
  }
};

Factory factory;

}  // namespace

extern "C" HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != vorn::CLSID_PVornSyncObj) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(iid, object);
}

// S_FALSE asks the host to keep the module loaded, so the static factory and the objects it made
// keep their code.
extern "C" HRESULT DllCanUnloadNow() { return S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
  // The path is looked up from the address of a function in this module, so the entry names this
  // library and not the program that loaded it.
  com::registerClass(kRegistration,
                     com::modulePath(reinterpret_cast<const void*>(&DllGetClassObject)));
  return S_OK;
}

extern "C" HRESULT DllUnregisterServer() {
  com::unregisterClass(kRegistration);
  return S_OK;
}
