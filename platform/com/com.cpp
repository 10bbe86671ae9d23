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
  std::lock_guard lock(mutex);
  auto found = loaded.find(path);
  if (found != loaded.end()) return found->second;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle) loaded.emplace(path, handle);
  return handle;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid,
                         void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  auto classes = settings::RegistryStore(settings::Hive::ClassesRoot).read();
  const std::string key = "CLSID\\" + com::guidText(clsid) + "\\InprocServer32";
  std::string path = classes.text(key, "", "");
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

void* CoTaskMemAlloc(std::size_t size) { return std::malloc(size ? size : 1); }

void CoTaskMemFree(void* block) { std::free(block); }

namespace com {

std::string guidText(const GUID& guid) {
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1,
                guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return text;
}

std::optional<GUID> parseGuid(std::string_view text) {
  // Positions of the hexadecimal digits' groups: 8-4-4-4-12 between braces.
  static constexpr std::string_view kPattern = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
  if (text.size() != kPattern.size()) return std::nullopt;
  uint8_t bytes[16] = {};
  int nibble = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kPattern[i] != 'x') {
      if (text[i] != kPattern[i]) return std::nullopt;
      continue;
    }
    int digit = hexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    bytes[nibble / 2] = static_cast<uint8_t>(bytes[nibble / 2] << 4 | digit);
    ++nibble;
  }
  GUID guid{};
  guid.Data1 =
      uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
  guid.Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
  guid.Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
  return guid;
}

}  // namespace com
