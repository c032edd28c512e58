// Basic value types of the window-system layer.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using LONG_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;   // wide enough to carry a pointer
using LPARAM = std::intptr_t;    // carries record addresses between handlers
using LRESULT = std::intptr_t;
using ATOM = WORD;
using UINT_PTR = std::uintptr_t;
using COLORREF = std::uint32_t;  // red in the low byte, then green, then blue

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

constexpr WORD LOWORD(LPARAM v) { return WORD(std::uintptr_t(v) & 0xFFFF); }
constexpr WORD HIWORD(LPARAM v) { return WORD((std::uintptr_t(v) >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return LPARAM(DWORD(lo) | (DWORD(hi) << 16)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return WPARAM(DWORD(lo) | (DWORD(hi) << 16)); }
// Signed coordinates packed by MAKELPARAM (mouse and hit-test positions).
constexpr int GET_X_LPARAM(LPARAM v) { return std::int16_t(LOWORD(v)); }
constexpr int GET_Y_LPARAM(LPARAM v) { return std::int16_t(HIWORD(v)); }

struct POINT {
  int x = 0;
  int y = 0;
};

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Handles are opaque pointers to objects the layer owns; null is "none".
using HWND = struct WindowObject*;
using HMENU = struct MenuObject*;
using HDC = struct DeviceContext*;
using HGDIOBJ = struct GdiObject*;
using HFONT = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HPEN = HGDIOBJ;
using HICON = struct IconObject*;
using HCURSOR = struct CursorObject*;
using HINSTANCE = struct InstanceObject*;
using HMODULE = HINSTANCE;
