/*
 * Creates the notifier's window as an icon, attaches the check, restores the saved icon position
 * and extends the system menu. A caller gets null if the window could not be created, and then
 * nothing has been attached.
 */
#include <cstdint>

#include "app/notifier_window.h"
#include "mailcheck/mail_check.h"
#include "platform/core/window/menu.h"
#include "platform/core/store/profile.h"
#include "platform/core/window/window.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

HINSTANCE Instance = nullptr;

namespace {

// The profile's coordinates are 16-bit values: a saved -5 reads back as 65531.
int ReadIconCoordinate(const char* key) {
  // The cast to 16 bits restores the sign: 65531 becomes -5, which an icon left of or above the
  // screen's origin needs.
  return std::int16_t(GetPrivateProfileInt("Icon", key, kUnsavedIconPosition, ProfilePath));
}

void PlaceIcon(HWND window) {
  WINDOWPLACEMENT placement;
  // Without this flag SetWindowPlacement ignores ptMinPosition.
  placement.flags = WPF_SETMINPOSITION;
  placement.showCmd = SW_SHOWMINIMIZED;
  placement.ptMinPosition = {ReadIconCoordinate("X"), ReadIconCoordinate("Y")};
  SetWindowPlacement(window, &placement);
}

void AppendProgramCommands(HWND window) {
  namespace t = texts::notifier;
  HMENU settings = CreatePopupMenu();
  AppendMenu(settings, MF_STRING, IDM_GENERAL, t::kMenuGeneral);
  AppendMenu(settings, MF_STRING, IDM_ARRIVE, t::kMenuArrive);
  AppendMenu(settings, MF_STRING, IDM_EMPTY, t::kMenuEmpty);
  AppendMenu(settings, MF_STRING, IDM_POPUP, t::kMenuPopup);
  AppendMenu(settings, MF_SEPARATOR, 0, nullptr);
  AppendMenu(settings, MF_STRING, IDM_SAVESETTINGS, t::kMenuSaveSettings);
  AppendMenu(settings, MF_STRING, IDM_SAVEPOSITION, t::kMenuSavePosition);

  // FALSE asks for the window's own copy of the system menu, which may be changed; TRUE would
  // reset it to the default.
  HMENU system = GetSystemMenu(window, FALSE);
  AppendMenu(system, MF_SEPARATOR, 0, nullptr);
  AppendMenu(system, MF_STRING, IDM_RECONNECT, t::kMenuReconnect);
  // With MF_POPUP the id argument carries the submenu's handle. The submenu then belongs to the
  // system menu and is destroyed with it.
  AppendMenu(system, MF_POPUP, reinterpret_cast<UINT_PTR>(settings), t::kMenuSettings);
  AppendMenu(system, MF_SEPARATOR, 0, nullptr);
  AppendMenu(system, MF_STRING, IDM_ABOUT, t::kMenuAbout);
  AppendMenu(system, MF_STRING, IDM_HELP, t::kMenuHelp);
}

}  // namespace

HWND CreateNotifierWindow(HINSTANCE instance, MailCheck* check) {
  // Set before CreateWindow, which already calls the window procedure before it returns. Those
  // first messages arrive while no check is attached yet.
  Instance = instance;
  HWND window = CreateWindow(kNotifierClass, texts::notifier::kTitle,
                             WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 0, 0, 0, 0, nullptr, nullptr,
                             instance, nullptr);
  if (!window) return nullptr;
  AttachCheck(window, check);
  PlaceIcon(window);
  AppendProgramCommands(window);
  return window;
}
