#pragma once
// The class factory of an in-process server: one static instance per class, never
// deleted, which makes a new object of its class for each request. A server that
// counts its locks hands the factory the function that counts them.

#include <new>

#include "platform/com/com.h"

namespace com {

using LockServerFunction = void (*)(BOOL lock);

// Object starts with no references and deletes itself on its last release.
template <typename Object>
class ClassFactory : public IClassFactory {
 public:
  constexpr explicit ClassFactory(LockServerFunction lockServer = nullptr)
      : lockServer_(lockServer) {}

  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* created = new (std::nothrow) Object;
    if (!created) return E_OUTOFMEMORY;
    created->AddRef();
    const HRESULT result = created->QueryInterface(iid, object);
    created->Release();
    return result;
  }
  HRESULT LockServer(BOOL lock) override {
    if (lockServer_) lockServer_(lock);
    return S_OK;
  }

 private:
  LockServerFunction lockServer_;
};

}  // namespace com
