// The owner-drawn list box: items are 32-bit data values drawn by the parent.
// The list box sends its parent WM_MEASUREITEM once when it is created,
// WM_DRAWITEM for every visible item when it paints, and WM_DELETEITEM for
// every item it loses (LB_RESETCONTENT, LB_DELETESTRING, destruction).
#pragma once

#include "platform/core/window/messages.h"
#include "platform/core/types.h"

// Styles.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;

// Messages.
constexpr UINT LB_ADDSTRING = WM_USER + 1;     // lParam: item data; returns the index
constexpr UINT LB_DELETESTRING = WM_USER + 3;  // wParam: index; returns the count left
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;     // wParam: index, -1 for none
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
constexpr UINT LB_GETHORIZONTALEXTENT = WM_USER + 20;
constexpr UINT LB_SETHORIZONTALEXTENT = WM_USER + 21;  // wParam: pixels
constexpr UINT LB_SETTOPINDEX = WM_USER + 24;  // wParam: first visible item
constexpr UINT LB_GETITEMRECT = WM_USER + 25;  // wParam: index; lParam: RECT*
constexpr UINT LB_GETITEMDATA = WM_USER + 26;
constexpr UINT LB_SETITEMDATA = WM_USER + 27;
constexpr UINT LB_SETITEMHEIGHT = WM_USER + 33;  // lParam: height (LOWORD)
constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
constexpr UINT LB_SETHORIZONTALPOS = WM_USER + 40;  // wParam: pixels scrolled to the left
constexpr UINT LB_GETHORIZONTALPOS = WM_USER + 41;
constexpr LRESULT LB_ERR = -1;

// Owner-draw records.
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_FOCUS = 0x0010;

struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;  // the parent writes the height of every item
  LPARAM itemData = 0;
};

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem{};  // the item in the list box's client coordinates, scrolled
  LPARAM itemData = 0;
};

struct DELETEITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  HWND hwndItem = nullptr;
  LPARAM itemData = 0;
};
