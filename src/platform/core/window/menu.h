// Menus: the system menu of every window with WS_SYSMENU, and popups the
// program builds. Choosing a system-menu command posts WM_SYSCOMMAND with
// its number to the window.
#pragma once

#include <cstdint>

#include "platform/core/types.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;  // the item's id is a HMENU
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// Standard system commands.
constexpr UINT SC_SIZE = 0xF000;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_NEXTWINDOW = 0xF040;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;
constexpr UINT SC_TASKLIST = 0xF130;

HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);  // with its submenus
// `idOrSubmenu` is the command number, or the submenu (reinterpret_cast) with
// MF_POPUP; `text` is ignored for MF_SEPARATOR.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const char* text);
// The window's system menu, made with the standard items on first use
// (restore, move, size, minimize, maximize, separator, close); `revert`
// puts it back to them. Null for a window without WS_SYSMENU.
HMENU GetSystemMenu(HWND window, BOOL revert);
int GetMenuItemCount(HMENU menu);  // -1 for an unknown menu
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for separators and submenus
HMENU GetSubMenu(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT idOrPosition, UINT flags);  // 0xFFFFFFFF when not found
int GetMenuString(HMENU menu, UINT idOrPosition, char* buffer, int size, UINT flags);
UINT EnableMenuItem(HMENU menu, UINT idOrPosition, UINT flags);
