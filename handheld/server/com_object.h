#pragma once
// Reference counting of the module's objects. Every living object and every server
// lock counts into one module count, which decides whether the module may be unloaded.

#include <atomic>

#include "platform/com/com.h"

namespace pvfiles {

void LockModule();
void UnlockModule();
long ModuleLockCount();

// Interface implemented by an object of the module; deleted on its last release.
template <typename Interface, IID kInterfaceId>
class ComObject : public Interface {
 public:
  ComObject() { LockModule(); }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;
  virtual ~ComObject() { UnlockModule(); }

  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid != IID_IUnknown && iid != kInterfaceId) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> references_{0};
};

}  // namespace pvfiles
