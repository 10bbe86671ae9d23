// A debug server standing in for the outside one: every call to it and to its log is
// written as a line to the file named by VORN_DEBUG_DOUBLE_LOG.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/model/debug_server_interfaces.h"
#include "platform/com/class_factory.h"

namespace {

// Gives the tests a loadable COM server whose calls can be read back as text. DllGetClassObject
// hands out a factory for the server, the server's OpenLog hands out a log, and both pass one line
// per logged call to this function. The file is opened for appending and closed again each time,
// so lines keep their order and can be read while the library is still loaded. If the variable is
// unset or the file cannot be opened, the line is dropped and the call still succeeds.
void record(const std::string& line) {
  const char* name = std::getenv("VORN_DEBUG_DOUBLE_LOG");
  if (FILE* file = name ? std::fopen(name, "a") : nullptr) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

std::string number(long value) { return std::to_string(value); }

// Supplies reference counting and refuses the IDispatch calls. The count starts at zero, so
// whoever creates an object must call AddRef before handing it out.
template <typename Interface>
class Dispatch : public Interface {
 public:
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    // The count is copied to a local first, because the member is gone once the object deletes
    // itself.
    if (!left) delete this;
    return left;
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_FAIL; }
  HRESULT GetTypeInfo(UINT, DWORD, void**) override { return E_FAIL; }
  HRESULT GetIDsOfNames(const IID&, const char**, UINT, DWORD, int32_t*) override { return E_FAIL; }
  HRESULT Invoke(int32_t, const IID&, DWORD, WORD, void*, void*, void*, UINT*) override {
    return E_FAIL;
  }

 protected:
  // Protected, so outside code must let go through Release; virtual, so deleting here also runs
  // the derived destructor.
  virtual ~Dispatch() = default;

 private:
  ULONG references_ = 0;
};

class Log final : public Dispatch<IDebugLog> {
 public:
  // Answers for no interface at all; the client already receives an IDebugLog pointer from
  // OpenLog.
  HRESULT QueryInterface(const IID&, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The line layouts are a contract with debug_server_test.cpp, which compares them whole: thread
  // 4242, level 1 and "hi" give "message 4242 1 hi".
  HRESULT Message(DWORD thread, int32_t level, const char* text) override {
    record("message " + number(thread) + " " + number(level) + " " + text);
    return S_OK;
  }
  HRESULT CategoryMessage(DWORD thread, const char* category, int32_t level,
                          const char* text) override {
    record("category " + number(thread) + " " + category + " " + number(level) + " " + text);
    return S_OK;
  }
  HRESULT CloseLog(DWORD thread) override {
    record("close " + number(thread));
    return S_OK;
  }
  HRESULT EnterMethod(DWORD thread, const char* name) override {
    record("enter " + number(thread) + " " + name);
    return S_OK;
  }
  HRESULT LeaveMethod(DWORD thread, const char* name) override {
    record("leave " + number(thread) + " " + name);
    return S_OK;
  }
  HRESULT Value(DWORD thread, int32_t level, const char* text, const char* value) override {
    record("value " + number(thread) + " " + number(level) + " " + text + "=" + value);
    return S_OK;
  }
  HRESULT NumbersMessage(DWORD thread, int32_t level, const char* text, int32_t a, int32_t b,
                         int32_t c, int32_t d) override {
    record("numbers " + number(thread) + " " + number(level) + " " + text + " " + number(a) + "," +
           number(b) + "," + number(c) + "," + number(d));
    return S_OK;
  }
};

class Server final : public Dispatch<IDebugServer> {
 public:
  // A successful query adds a reference that the caller must release; a refused one clears the
  // pointer.
  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IDebugServer) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IDebugServer*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT ServerOperation1() override { return E_FAIL; }
  HRESULT ServerOperation2() override { return E_FAIL; }
  HRESULT OpenLog(const char* program, const char* module, const char* logName, const char* text,
                  DWORD processId, IDebugLog** log) override {
    // Bars separate the fields so that empty ones still show: an empty log name and text leave
    // three bars in a row before the process id.
    record(std::string("open ") + program + "|" + module + "|" + logName + "|" + text + "|" +
           number(processId));
    *log = new Log;
    (*log)->AddRef();
    return S_OK;
  }
};

}  // namespace

// Exported with an unmangled name so that it can be looked up once the library is loaded.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(const CLSID& clsid,
                                                                            const IID& iid,
                                                                            void** object) {
  // Static, so the factory outlives this call and the returned pointer stays valid.
  static com::ClassFactory<Server> factory;
  if (clsid != CLSID_DebugServer) return CLASS_E_CLASSNOTAVAILABLE;
  // The iid names the interface wanted from the factory, not from the server it makes.
  return factory.QueryInterface(iid, object);
}
