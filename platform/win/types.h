#pragma once
// The Windows vocabulary that the engine and the program are written in.

#include <cstdint>

using BOOL = int32_t;
using UINT = uint32_t;
using DWORD = uint32_t;
using LONG = int32_t;
using LPCSTR = const char*;

// A window is an object of the windowing layer; code outside it only passes the handle on.
struct HWND__;
using HWND = HWND__*;
