// A server of one class, TestCounter, built the way a real server is: a class
// factory behind DllGetClassObject and its keys written by DllRegisterServer.

#include <atomic>
#include "platform/com/class_factory.h"
#include "platform/com/server_registration.h"
#include "platform/com/tests/test_counter.h"

namespace {

// The number of living TestCounter objects; DllCanUnloadNow answers S_OK only while it is zero.
std::atomic<long> moduleCount{0};

// The class identifier serves as the type library's identifier as well.
const com::ClassRegistration kRegistration{
    CLSID_TestCounter, "TestCounter Class", "ComTest.TestCounter.1", "ComTest.TestCounter", "",
    CLSID_TestCounter};

class TestCounter final : public ITestCounter {
 public:
  TestCounter() { ++moduleCount; }
  ~TestCounter() { --moduleCount; }
  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_ITestCounter) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<ITestCounter*>(this);
    // The caller receives a reference of its own and must give it back with Release.
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // The count is copied first, because the member is gone once the object has deleted itself.
    ULONG left = --references_;
    if (!left) delete this;
    return left;
  }
  HRESULT Add(int32_t amount, int32_t* total) override {
    total_ += amount;
    if (total) *total = total_;
    return S_OK;
  }

 private:
  // A new object starts without a reference: the first successful QueryInterface makes it 1, and
  // the matching Release deletes the object.
  ULONG references_ = 0;
  int32_t total_ = 0;
};
com::ClassFactory<TestCounter> factory;

}  // namespace

// The result is cleared before the class is compared, so a request for another class leaves null
// behind.
extern "C" HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_TestCounter) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(iid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return moduleCount == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
  // The address of a function in this library leads modulePath to the library's own file, so the
  // path need not be passed in.
  com::registerClass(kRegistration,
                     com::modulePath(reinterpret_cast<const void*>(&DllGetClassObject)));
  return S_OK;
}

extern "C" HRESULT DllUnregisterServer() {
  com::unregisterClass(kRegistration);
  return S_OK;
}
