// Window classes, windows, their geometry and their default behaviour.
#pragma once

#include "platform/core/window/messages.h"
#include "platform/core/types.h"

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;  // top-level windows only
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;  // top-level windows only
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;

constexpr int CW_USEDEFAULT = int(0x80000000);

// GetWindowLong / SetWindowLong / SetClassWord indices.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_ID = -12;
constexpr int GCW_HICON = -14;
// GetWindowLongPtr / SetWindowLongPtr: a value the program keeps with the window.
constexpr int GWLP_USERDATA = -21;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos flags and z-order places.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;  // re-reads the style (scroll bars, frame)
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(std::intptr_t(1));
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(std::intptr_t(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(std::intptr_t(-2));

// Hit-test answers of WM_NCHITTEST.
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTBORDER = 18;

// GetSystemMetrics indices. The layer's values: desktop 1024 x 768 in the
// headless backend (the screen's size in the Qt one), caption 20, thick frame
// 4, dialog frame 4, thin border 1, scroll bars 16, icons 32.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;

// The outer size of a minimized window: its icon with the caption under it.
constexpr int ICON_WINDOW_WIDTH = 64;
constexpr int ICON_WINDOW_HEIGHT = 52;

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;  // a child's id, as for CreateWindow
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
};

constexpr UINT WPF_SETMINPOSITION = 0x0001;

struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition{};
  POINT ptMaxPosition{};
  RECT rcNormalPosition{};
};

// Registers a class by name (compared without regard to ASCII case); 0 when
// the name is taken or the description lacks a name or procedure.
ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(const char* className, HINSTANCE instance);

// Creates a window of a registered or built-in control class ("BUTTON",
// "EDIT", "STATIC", "LISTBOX"). For WS_CHILD `parent` is the parent and
// `menu` carries the control id (reinterpret_cast<HMENU>(id)); otherwise
// `parent` is the owner and x, y are screen coordinates. WM_CREATE runs
// inside the call; null when the class is unknown or WM_CREATE gives -1.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* param);

// Destroys the window: first its owned windows and children (their WM_DESTROY
// before its own), then it sends WM_DESTROY; timers of the windows end.
BOOL DestroyWindow(HWND window);

// The default behaviour: WM_CLOSE destroys the window, WM_NCHITTEST answers
// by the area of the point, WM_SYSCOMMAND carries out SC_CLOSE (WM_CLOSE),
// SC_MINIMIZE, SC_RESTORE (WM_QUERYOPEN first when minimized) and ignores
// other numbers, WM_QUERYOPEN allows, WM_PAINT validates, WM_ERASEBKGND
// fills with the class brush, WM_QUERYDRAGICON gives the class icon,
// WM_SETTEXT / WM_GETTEXT keep the title; everything else gives 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);  // the window and all its parents shown
BOOL IsIconic(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);  // returns TRUE when it was disabled
HWND GetParent(HWND window);  // the parent of a child, the owner of a top-level window
HWND GetDesktopWindow();

// Showing: SW_HIDE, SW_SHOW, SW_SHOWNA / SW_SHOWNOACTIVATE (shown, not
// activated), SW_SHOWNORMAL / SW_RESTORE (restored), SW_SHOWMINIMIZED /
// SW_MINIMIZE / SW_SHOWMINNOACTIVE (minimized). Sends WM_SHOWWINDOW when the
// visibility changes. A top-level window whose first show is as an icon is
// then sent WM_QUERYOPEN once, as a program started as an icon was.
// Returns TRUE when the window was visible before.
BOOL ShowWindow(HWND window, int command);

// Moves, sizes and restacks. `insertAfter` may be a window or HWND_TOP,
// HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST. A size change sends WM_SIZE,
// a move WM_MOVE. On a minimized window a move places its icon.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                  UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);

// The outer rectangle in screen coordinates (a minimized window: its icon);
// the desktop window's is the whole desktop.
BOOL GetWindowRect(HWND window, RECT* rect);
// The client area: (0, 0) to its size, without frame, caption and scroll bars.
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

BOOL SetWindowText(HWND window, const char* text);  // through WM_SETTEXT
int GetWindowText(HWND window, char* buffer, int size);  // at most size - 1 bytes
int GetWindowTextLength(HWND window);

LONG GetWindowLong(HWND window, int index);  // GWL_STYLE, GWL_EXSTYLE, GWL_ID
LONG SetWindowLong(HWND window, int index, LONG value);  // returns the old value
// GWLP_USERDATA only, 0 until set; the setter returns the old value.
LONG_PTR GetWindowLongPtr(HWND window, int index);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);

// GCW_HICON only: replaces the class icon, which minimized windows of the
// class show; returns the previous one.
HICON SetClassWord(HWND window, int index, HICON icon);
HICON GetClassWord(HWND window, int index);

// Redraws a minimized window's icon (its caption when restored); `invert`
// is ignored. Returns FALSE.
BOOL FlashWindow(HWND window, BOOL invert);

int GetSystemMetrics(int index);

// Cursors exist only as names: IDC_ARROW and the like give a non-null handle.
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(std::uintptr_t(32512));
HCURSOR LoadCursor(HINSTANCE instance, const char* name);

// Keyboard focus within the program's windows.
HWND SetFocus(HWND window);  // returns the window that had it
HWND GetFocus();
HWND GetActiveWindow();
