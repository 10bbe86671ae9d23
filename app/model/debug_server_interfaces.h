#pragma once
// The outside debug server as the program reaches it through the component runtime: a
// dispatch interface whose third own operation opens a log, and the log's operations,
// each taking the calling thread's identifier first. Texts are UTF-8.

#include <cstdint>

#include "platform/com/com.h"

// {00000001-0003-0002-0003-0080AD13763F}
constexpr CLSID CLSID_DebugServer = {
    0x00000001, 0x0003, 0x0002, {0x00, 0x03, 0x00, 0x80, 0xAD, 0x13, 0x76, 0x3F}};
// {00000001-0003-0002-0002-0080AD13763F}
constexpr IID IID_IDebugServer = {
    0x00000001, 0x0003, 0x0002, {0x00, 0x02, 0x00, 0x80, 0xAD, 0x13, 0x76, 0x3F}};

// The four slots every dispatch interface has after IUnknown's; the program calls none.
class IDispatch : public IUnknown {
 public:
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, DWORD locale, void** info) = 0;
  virtual HRESULT GetIDsOfNames(const IID& iid, const char** names, UINT count, DWORD locale,
                                int32_t* ids) = 0;
  virtual HRESULT Invoke(int32_t member, const IID& iid, DWORD locale, WORD flags, void* arguments,
                         void* result, void* exception, UINT* argumentError) = 0;

 protected:
  ~IDispatch() = default;
};

class IDebugLog : public IDispatch {
 public:
  virtual HRESULT Message(DWORD thread, int32_t level, const char* text) = 0;
  virtual HRESULT CategoryMessage(DWORD thread, const char* category, int32_t level,
                                  const char* text) = 0;
  virtual HRESULT CloseLog(DWORD thread) = 0;
  virtual HRESULT EnterMethod(DWORD thread, const char* name) = 0;
  virtual HRESULT LeaveMethod(DWORD thread, const char* name) = 0;
  virtual HRESULT Value(DWORD thread, int32_t level, const char* text, const char* value) = 0;
  virtual HRESULT NumbersMessage(DWORD thread, int32_t level, const char* text, int32_t first,
                                 int32_t second, int32_t third, int32_t fourth) = 0;

 protected:
  ~IDebugLog() = default;
};

class IDebugServer : public IDispatch {
 public:
  // The server's first two operations serve other clients.
  virtual HRESULT ServerOperation1() = 0;
  virtual HRESULT ServerOperation2() = 0;
  virtual HRESULT OpenLog(const char* program, const char* module, const char* logName,
                          const char* text, DWORD processId, IDebugLog** log) = 0;

 protected:
  ~IDebugServer() = default;
};
