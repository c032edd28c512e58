// Window messages and the message queue of the one program thread.
//
// Parameters follow the 32-bit packing: WM_COMMAND carries
// MAKEWPARAM(id, notification) and the control's handle as lParam, so a
// button click arrives with wParam == id (BN_CLICKED is 0).
#pragma once

#include "platform/core/types.h"

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;         // lParam: CREATESTRUCT*; -1 refuses
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;           // lParam: client origin x, y
constexpr UINT WM_SIZE = 0x0005;           // wParam: SIZE_*; lParam: client width, height
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;       // wParam: the window losing the focus
constexpr UINT WM_KILLFOCUS = 0x0008;      // wParam: the window getting the focus
constexpr UINT WM_ENABLE = 0x000A;         // wParam: enabled
constexpr UINT WM_SETTEXT = 0x000C;        // lParam: const char*
constexpr UINT WM_GETTEXT = 0x000D;        // wParam: buffer size; lParam: char*
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;           // wParam: exit code
constexpr UINT WM_QUERYOPEN = 0x0013;      // non-zero lets a minimized window open
constexpr UINT WM_ERASEBKGND = 0x0014;     // wParam: HDC; non-zero: erased
constexpr UINT WM_SHOWWINDOW = 0x0018;     // wParam: shown
constexpr UINT WM_DRAWITEM = 0x002B;       // wParam: control id; lParam: DRAWITEMSTRUCT*
constexpr UINT WM_MEASUREITEM = 0x002C;    // wParam: control id; lParam: MEASUREITEMSTRUCT*
constexpr UINT WM_DELETEITEM = 0x002D;     // wParam: control id; lParam: DELETEITEMSTRUCT*
constexpr UINT WM_SETFONT = 0x0030;        // wParam: HFONT; lParam: redraw
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_QUERYDRAGICON = 0x0037;  // result: HICON
constexpr UINT WM_NCHITTEST = 0x0084;      // lParam: screen x, y (GET_X_LPARAM); result: HT*
constexpr UINT WM_KEYDOWN = 0x0100;        // wParam: VK_*
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;           // wParam: the character byte
constexpr UINT WM_INITDIALOG = 0x0110;     // wParam: first tab stop; lParam: DialogBoxParam's value
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;     // wParam: SC_* or the program's own command
constexpr UINT WM_TIMER = 0x0113;          // wParam: timer id; lParam: TIMERPROC or 0
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_MOUSEWHEEL = 0x020A;     // HIWORD(wParam): signed turn, WHEEL_DELTA a notch
constexpr UINT WM_USER = 0x0400;

constexpr int WHEEL_DELTA = 120;

// WM_SIZE types.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// Virtual keys used by the layer and the program.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;  // Page Up
constexpr WPARAM VK_NEXT = 0x22;   // Page Down
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;  // the layer's clock in ms, when the message was queued or generated
  POINT pt{};
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Calls the window's procedure at once; 0 for a window that does not exist.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Queues the message; FALSE when `window` is neither null nor a live window.
// Posted messages are handled in the order they were posted.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Asks the loop to end: GetMessage gives WM_QUIT with `exitCode` once the
// posted messages before it have been taken.
void PostQuitMessage(int exitCode);

// Takes the next message for any window: posted messages first, then
// repaints of visible invalid windows, then due timers; waits in the backend
// while there is none. Returns 0 for WM_QUIT, else non-zero. Only a null
// window filter and 0, 0 message range are supported.
BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax);

// Adds WM_CHAR for a WM_KEYDOWN of a character key (Return, Escape, Tab,
// Backspace, Space); TRUE when it added one.
BOOL TranslateMessage(const MSG* msg);

// Hands the message to its window's procedure (a WM_TIMER with a TIMERPROC
// to that procedure) and returns its result.
LRESULT DispatchMessage(const MSG* msg);

// The layer's clock in milliseconds (the backend's: virtual in the headless one).
DWORD GetTickCount();
