// The six dialogs by template name, each opened on the settings globals.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/about_dialog.h"
#include "dialogs/arrive_dialog.h"
#include "dialogs/empty_dialog.h"
#include "dialogs/general_dialog.h"
#include "dialogs/password_dialog.h"
#include "dialogs/popup_dialog.h"
#include "settings/settings_record.h"

struct DialogOpening {
  const char* name;
  std::function<int()> open;  // runs the dialog; its result (0 for About)
};

inline std::vector<DialogOpening> AllDialogs(HWND owner) {
  return {
      {"CONNECT", [owner] { return PasswordDialog(owner); }},
      {"SETTING", [owner] { return GeneralDialog(owner); }},
      {"ARRIVE", [owner] { return ArriveDialog(owner, Settings.Arrive); }},
      {"EMPTY", [owner] { return EmptyDialog(owner, Settings.Empty); }},
      {"POPUP", [owner] { return PopupDialog(owner, Settings.Arrive.PopupWindow); }},
      {"ABOUT", [owner] { AboutDialog(owner); return 0; }},
  };
}
