/*
 * Gives the test server and its tests the identifiers and the interface they must agree on.
 */
#pragma once
// The one class of the runtime's test server.

#include "platform/com/com.h"

constexpr CLSID CLSID_TestCounter = {
    0x6B1C3F0A, 0x2D4E, 0x4F11, {0x9A, 0x55, 0x10, 0x22, 0x33, 0x44, 0x55, 0x66}};
constexpr IID IID_ITestCounter = {
    0x6B1C3F0B, 0x2D4E, 0x4F11, {0x9A, 0x55, 0x10, 0x22, 0x33, 0x44, 0x55, 0x66}};

class ITestCounter : public IUnknown {
 public:
  virtual HRESULT Add(int32_t amount, int32_t* total) = 0;

 protected:
  // Protected, so that holders of the interface end their use through Release, not delete.
  ~ITestCounter() = default;
};
