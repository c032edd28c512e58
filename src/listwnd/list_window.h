// The mail list window: a frame without caption holding a close button and
// an owner-drawn list box with one line per message.
#pragma once

#include "platform/core/gdi/gdi.h"
#include "platform/core/window/messages.h"
#include "platform/core/gdi/owned_handles.h"
#include "platform/core/types.h"

struct MailCheck;

inline constexpr char kListWindowClass[] = "ListWindow";
constexpr int IDC_LIST_CLOSE = 100;  // the close button
constexpr int IDC_LIST_BOX = 201;    // the list box
constexpr UINT_PTR kCloseTimer = 1;  // the one-second automatic close

// The font of the list (null while there is none) and its metrics: tmHeight
// is the item height, tmAveCharWidth the cell of the line layout.
extern OwnedGdiObject ListFont;
extern TEXTMETRIC ListMetrics;
// Timer ticks since the window was last shown or hidden.
extern WORD CloseCounter;

// Registers the class "ListWindow": this procedure, an arrow cursor, no
// icon, menu, class style or background brush (the window paints it all).
ATOM RegisterListWindowClass(HINSTANCE instance);

// Creates the hidden list window owned by `owner` and stores its handle in
// `check`, which the window keeps until it is destroyed.
void CreateListWindow(HWND owner, MailCheck* check);

// Re-creates ListFont from the settings, measures it and hands it to the
// list box. Also used when the settings change.
void RecreateListFont(HWND listWindow);

// Sets or clears the list box's scroll bars by the V-ScrollBar and
// H-ScrollBar settings.
void SetListScrollBars(HWND listWindow);

LRESULT ListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
