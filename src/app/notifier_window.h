// The notifier window: the program's main window, shown only as an icon.
#pragma once

#include <cstdint>

#include "platform/core/types.h"

struct MailCheck;

inline constexpr char kNotifierClass[] = "MailBoxWindow";

// The program's system-menu commands.
constexpr UINT IDM_RECONNECT = 101;
constexpr UINT IDM_SAVESETTINGS = 103;
constexpr UINT IDM_SAVEPOSITION = 104;
constexpr UINT IDM_ABOUT = 105;
constexpr UINT IDM_HELP = 106;
constexpr UINT IDM_GENERAL = 201;
constexpr UINT IDM_ARRIVE = 202;
constexpr UINT IDM_EMPTY = 203;
constexpr UINT IDM_POPUP = 204;

// Timers of the window.
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollInterval = 60000;  // one minute
constexpr UINT_PTR kArriveTimer = 2;
constexpr UINT_PTR kEmptyTimer = 3;

// [Icon] X and Y when never saved.
constexpr int kUnsavedIconPosition = 32768;

extern HINSTANCE Instance;
extern std::uint16_t MinuteCounter;  // minutes counted towards the next poll
extern std::uint16_t OpenSeen;       // the first request to open the icon was seen

// Registers "ListWindow", then "MailBoxWindow"; the result of the second.
ATOM RegisterClasses(HINSTANCE instance);

// Creates the minimized window at the saved icon position, with the
// program's commands in its system menu, running its checks on `check`;
// null on failure.
HWND CreateNotifierWindow(HINSTANCE instance, MailCheck* check);

LRESULT NotifierWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The WM_SYSCOMMAND commands of the program; other numbers do nothing.
void OnSystemCommand(HWND window, UINT command);
