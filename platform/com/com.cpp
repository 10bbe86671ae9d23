/*
 * Creates objects from class identifiers: guidText spells the key, the settings store yields a
 * library path, and that library's DllGetClassObject supplies the factory that makes the object.
 * Each stage has its own error code, so an unregistered class can be told from a library that will
 * not load. Only the table of loaded libraries outlives a call.
 */
#include "platform/com/com.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/settings/registry_store.h"

namespace {

// Loaded libraries by path; none is ever unloaded, so objects and code they handed
// out stay valid.
void* loadLibrary(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;
  // Held across dlopen too, so two threads asking for one path cannot both miss and load it.
  std::lock_guard lock(mutex);
  auto found = loaded.find(path);
  if (found != loaded.end()) return found->second;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // A failed load is not remembered, so the next request for that path tries again.
  if (handle) loaded.emplace(path, handle);
  return handle;
}

}  // namespace

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid,
                         void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  const auto classes = settings::RegistryStore(settings::Hive::ClassesRoot).read();
  const std::string key = "CLSID\\" + com::guidText(clsid) + "\\InprocServer32";
  std::string path = classes->text(key, "", "");
  if (path.empty()) return REGDB_E_CLASSNOTREG;

  void* library = loadLibrary(path);
  if (!library) return E_MODULE_NOT_FOUND;
  auto getClassObject =
      reinterpret_cast<DllGetClassObjectFunction>(dlsym(library, "DllGetClassObject"));
  if (!getClassObject) return E_PROC_NOT_FOUND;

  void* factoryPointer = nullptr;
  HRESULT result = getClassObject(clsid, IID_IClassFactory, &factoryPointer);
  if (FAILED(result)) return result;
  if (!factoryPointer) return E_POINTER;
  auto* factory = static_cast<IClassFactory*>(factoryPointer);
  result = factory->CreateInstance(outer, iid, object);
  factory->Release();
  if (FAILED(result)) *object = nullptr;
  return result;
}

// A request for 0 bytes gets 1, so a null result can only mean failure.
void* CoTaskMemAlloc(std::size_t size) { return std::malloc(size ? size : 1); }

void CoTaskMemFree(void* block) { std::free(block); }

namespace com {

std::string guidText(const GUID& guid) {
  // 32 digits, 4 hyphens and 2 braces make 38 characters, plus the terminating null.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1,
                guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return text;
}

}  // namespace com
