#include "dialogs/password_dialog.h"

#include <array>

#include "dialogs/center_dialog.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/icon_animation.h"
#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/messages.h"
#include "platform/core/text/byte_strings.h"
#include "resources/dialog_templates.h"
#include "settings/password_scrambler.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

namespace {

// Upright, tilting one way and back, then the other way and back.
constexpr std::array<WORD, 8> kFrames = {121, 112, 113, 112, 121, 116, 117, 116};

IconAnimation Animation(kFrames);

// A saved password must fit the profile once scrambled, so the field takes
// no more than that.
constexpr int kPasswordFieldSize = kMaxScrambledPasswordLength + 1;

void KeepPassword(const char* typed, bool keep) {
  char scrambled[kSettingsTextSize];
  if (keep) ScramblePassword(typed, scrambled);
  StorePassword(keep ? scrambled : nullptr);
}

void OnOk(HWND dialog) {
  char typed[kPasswordFieldSize];
  GetDlgItemText(dialog, IDC_PASSWORD, typed, kPasswordFieldSize);
  SavePasswordFlag = ReadFlag(dialog, IDC_SAVEPASSWORD);
  KeepPassword(typed, SavePasswordFlag != 0);
  lstrcpyn(SavedPassword, typed, kSettingsTextSize);
  EndDialog(dialog, 1);
}

BOOL PasswordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterDialog(dialog);
      SendDlgItemMessage(dialog, IDC_PASSWORD, EM_LIMITTEXT, kMaxScrambledPasswordLength, 0);
      SetDlgItemText(dialog, IDC_PASSWORD, SavedPassword);
      if (SavePasswordFlag != 0) CheckDlgButton(dialog, IDC_SAVEPASSWORD, BST_CHECKED);
      Animation.Start(dialog);
      return TRUE;
    case WM_COMMAND:
      return HandleOkCancel(dialog, CommandId(wParam), OnOk);
    default:
      return Animation.HandleMessage(dialog, message);
  }
}

}  // namespace

int PasswordDialog(HWND owner) { return DialogBox(nullptr, "CONNECT", owner, PasswordDialogProc); }
