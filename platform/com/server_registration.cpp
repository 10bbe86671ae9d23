/*
 * Writes the keys that let a class be created from its identifier, and takes them out again. Each
 * public writer hands one function to updateClasses, so its edits reach the classes root in a
 * single update call. registerClass links both program identifiers to the class key and records
 * there the path of the library, which a server can get from modulePath. Type libraries have a key
 * of their own, apart from the classes that refer to them.
 */
#include "platform/com/server_registration.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/settings/registry_store.h"

namespace com {
namespace {

void updateClasses(const std::function<void(settings::RegistryTree&)>& change) {
  settings::RegistryStore(settings::Hive::ClassesRoot).update(change);
}

}  // namespace

void registerClass(const ClassRegistration& r, const std::string& serverPath) {
  const std::string clsid = guidText(r.clsid);
  const std::string classKey = "CLSID\\" + clsid;
  updateClasses([&](settings::RegistryTree& tree) {
    tree.setValue(r.progId, "", r.description);
    tree.setValue(r.progId + "\\CLSID", "", clsid);
    tree.setValue(r.versionIndependentProgId, "", r.description);
    tree.setValue(r.versionIndependentProgId + "\\CLSID", "", clsid);
    tree.setValue(r.versionIndependentProgId + "\\CurVer", "", r.progId);
    // Clears what an earlier registration left: a ThreadingModel from then would otherwise survive
    // when the new one records none.
    tree.deleteKey(classKey);
    tree.setValue(classKey, "", r.description);
    tree.setValue(classKey + "\\ProgID", "", r.progId);
    tree.setValue(classKey + "\\VersionIndependentProgID", "", r.versionIndependentProgId);
    tree.setValue(classKey + "\\InprocServer32", "", serverPath);
    if (!r.threadingModel.empty())
      tree.setValue(classKey + "\\InprocServer32", "ThreadingModel", r.threadingModel);
    tree.setValue(classKey + "\\TypeLib", "", guidText(r.typeLib));
  });
}

void unregisterClass(const ClassRegistration& r) {
  updateClasses([&](settings::RegistryTree& tree) {
    tree.deleteKey(r.progId);
    tree.deleteKey(r.versionIndependentProgId);
    tree.deleteKey("CLSID\\" + guidText(r.clsid));
  });
}

void registerTypeLib(const GUID& typeLib, const std::string& version,
                     const std::string& helpString) {
  updateClasses([&](settings::RegistryTree& tree) {
    tree.setValue("TypeLib\\" + guidText(typeLib) + "\\" + version, "", helpString);
  });
}

void unregisterTypeLib(const GUID& typeLib, const std::string& version) {
  const std::string key = "TypeLib\\" + guidText(typeLib);
  updateClasses([&](settings::RegistryTree& tree) {
    tree.deleteKey(key + "\\" + version);
    // With versions "1.0" and "2.0" recorded, removing "1.0" leaves the key in place, and removing
    // "2.0" then takes it away.
    if (tree.subKeyNames(key).empty()) tree.deleteKey(key);
  });
}

// The loader may know the library by a relative name, so it is completed from the current
// directory and "a/../b" becomes "b".
std::string modulePath(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  std::error_code error;
  auto path = std::filesystem::absolute(info.dli_fname, error);
  return error ? std::string() : path.lexically_normal().string();
}

}  // namespace com
