#pragma once
// The component runtime the handheld converter is written against: class identifiers,
// result codes, the two base interfaces, creation of a registered in-process class and
// the task allocator. Classes are found under the classes-root hive of the settings
// store; their libraries are loaded once and stay loaded for the life of the process.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win/types.h"

using HRESULT = int32_t;
using ULONG = uint32_t;

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  friend bool operator==(const GUID&, const GUID&) = default;
};
using CLSID = GUID;
using IID = GUID;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);
// The registered library cannot be loaded, or lacks the entry point asked for.
constexpr HRESULT E_MODULE_NOT_FOUND = static_cast<HRESULT>(0x8007007E);
constexpr HRESULT E_PROC_NOT_FOUND = static_cast<HRESULT>(0x8007007F);

constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Interfaces are abstract classes whose virtual functions follow the slot order.
// Objects are released, never deleted through an interface.
class IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
 public:
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// The entry points an in-process server exports by name.
using DllGetClassObjectFunction = HRESULT (*)(const CLSID& clsid, const IID& iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();

// Creates an object of a registered class through the library named by
// "CLSID\{...}\InprocServer32". The object pointer is null on every failure.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid,
                         void** object);

// The task allocator: memory one module hands to another, freed by the receiver.
void* CoTaskMemAlloc(std::size_t size);
void CoTaskMemFree(void* block);

namespace com {

// "{15C9C707-549D-4A1A-93D8-7F9403733827}": braces, upper-case hexadecimal.
std::string guidText(const GUID& guid);

}  // namespace com
