// The built-in control classes: "BUTTON", "EDIT", "STATIC", "LISTBOX".
// Controls notify their parent with WM_COMMAND (MAKEWPARAM(id, code), control).
#pragma once

#include "platform/core/window/messages.h"
#include "platform/core/types.h"

// Button styles (low 4 bits: the kind).
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_TYPEMASK = 0x0F;
constexpr DWORD BS_LEFTTEXT = 0x20;

// Button messages and notification.
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;  // wParam: 0 or 1
constexpr UINT BM_CLICK = WM_USER + 5;     // as if the user clicked it
constexpr WORD BN_CLICKED = 0;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;  // letters typed or set become upper case
constexpr DWORD ES_LOWERCASE = 0x0010;  // letters typed or set become lower case
constexpr DWORD ES_PASSWORD = 0x0020;   // shown as one asterisk per byte
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;

// Edit messages and notification.
constexpr UINT EM_LIMITTEXT = WM_USER + 21;  // wParam: most bytes the user may type (0: default)
constexpr UINT EM_GETLIMITTEXT = WM_USER + 22;
constexpr WORD EN_CHANGE = 0x0300;
constexpr int EDIT_DEFAULT_LIMIT = 30000;

// Static styles and messages.
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_TYPEMASK = 0x0F;
constexpr UINT STM_SETICON = WM_USER + 0;  // wParam: HICON; returns the previous one
constexpr UINT STM_GETICON = WM_USER + 1;

// Control class names.
inline constexpr char BUTTON_CLASS[] = "BUTTON";
inline constexpr char EDIT_CLASS[] = "EDIT";
inline constexpr char STATIC_CLASS[] = "STATIC";
inline constexpr char LISTBOX_CLASS[] = "LISTBOX";
