#pragma once
// Message codes, mouse-key flags and key codes of the input records, and the packing
// of two 16-bit words into one 32-bit value.

#include "platform/win/types.h"

constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;

constexpr DWORD MK_LBUTTON = 0x0001;
constexpr DWORD MK_RBUTTON = 0x0002;
constexpr DWORD MK_SHIFT = 0x0004;
constexpr DWORD MK_CONTROL = 0x0008;
constexpr DWORD MK_MBUTTON = 0x0010;

constexpr DWORD VK_TAB = 0x09;
constexpr DWORD VK_SPACE = 0x20;
constexpr DWORD VK_RETURN = 0x0D;
constexpr DWORD VK_ESCAPE = 0x1B;
constexpr DWORD VK_INSERT = 0x2D;
constexpr DWORD VK_DELETE = 0x2E;
constexpr DWORD VK_ADD = 0x6B;
constexpr DWORD VK_SUBTRACT = 0x6D;
constexpr DWORD VK_F7 = 0x76;
constexpr DWORD VK_F8 = 0x77;
constexpr DWORD VK_F9 = 0x78;
constexpr DWORD VK_OEM_PLUS = 0xBB;
constexpr DWORD VK_OEM_MINUS = 0xBD;

constexpr DWORD MAKELONG(WORD low, WORD high) { return DWORD(low) | DWORD(high) << 16; }
