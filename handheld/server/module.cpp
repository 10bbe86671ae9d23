// The server's four entry points: class objects, the unload question and the
// registration of both classes with the type library.

#include <atomic>
#include <string>

#include "handheld/pvfiles.h"
#include "handheld/server/com_object.h"
#include "handheld/server/file_convert.h"
#include "handheld/server/obj_conv.h"
#include "platform/com/class_factory.h"
#include "platform/com/server_registration.h"

namespace pvfiles {
namespace {

// Atomic because locks can be taken and given back on different threads while DllCanUnloadNow
// reads the count.
std::atomic<long> moduleLocks{0};

// Turns the factory's BOOL into one step up or down. A lock that is not matched by an unlock keeps
// the count above zero and the library loaded.
void lockServer(BOOL lock) {
  if (lock)
    LockModule();
  else
    UnlockModule();
}

com::ClassFactory<PVNFileConvert> fileConvertFactory(lockServer);
com::ClassFactory<PVNObjConv> objConvFactory(lockServer);

// Used for registering and unregistering alike, so the same identifiers that were put in are taken
// out again.
const com::ClassRegistration kFileConvert{CLSID_PVNFileConvert,
                                          "PVNFileConvert Class",
                                          "PVFiles.PVNFileConvert.1",
                                          "PVFiles.PVNFileConvert",
                                          "Apartment",
                                          LIBID_PVFILESLib};
const com::ClassRegistration kObjConv{
    CLSID_PVNObjConv, "PVNObjConv Class", "PVFiles.PVNObjConv.1", "PVFiles.PVNObjConv", "",
    LIBID_PVFILESLib};
constexpr const char* kTypeLibVersion = "1.0";
constexpr const char* kTypeLibHelp = "PVFiles 1.0 Type Library";

}  // namespace

void LockModule() { ++moduleLocks; }
void UnlockModule() { --moduleLocks; }
long ModuleLockCount() { return moduleLocks; }

}  // namespace pvfiles

// The out pointer is cleared before the class is looked up, so an unknown class leaves null behind
// along with the error.
extern "C" HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // The iid asks for an interface of the factory, not of the class it makes; the factory is a
  // static object and is not created per call.
  if (clsid == CLSID_PVNFileConvert) return pvfiles::fileConvertFactory.QueryInterface(iid, object);
  if (clsid == CLSID_PVNObjConv) return pvfiles::objConvFactory.QueryInterface(iid, object);
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT DllCanUnloadNow() { return pvfiles::ModuleLockCount() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
  // An address inside this library is what identifies its own file, rather than that of the
  // program that loaded it.
  const std::string path = com::modulePath(reinterpret_cast<const void*>(&DllGetClassObject));
  // Stops before the first entry is written, since a class registered without a path could not be
  // loaded.
  if (path.empty()) return SELFREG_E_CLASS;
  com::registerClass(pvfiles::kFileConvert, path);
  com::registerClass(pvfiles::kObjConv, path);
  com::registerTypeLib(LIBID_PVFILESLib, pvfiles::kTypeLibVersion, pvfiles::kTypeLibHelp);
  return S_OK;
}

extern "C" HRESULT DllUnregisterServer() {
  com::unregisterClass(pvfiles::kFileConvert);
  com::unregisterClass(pvfiles::kObjConv);
  com::unregisterTypeLib(LIBID_PVFILESLib, pvfiles::kTypeLibVersion);
  return S_OK;
}
