#include "dialogs/password_dialog.h"

#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "dialogs/center_dialog.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/icon_animation.h"
#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/poll_timer.h"
#include "platform/core/window/window.h"
#include "platform/core/text/byte_strings.h"
#include "resources/dialog_templates.h"
#include "settings/password_scrambler.h"
#include "settings/saved_password.h"
#include "settings/settings_record.h"

namespace {

// Upright, tilting one way and back, then the other way and back.
constexpr std::array<WORD, 8> kFrames = {121, 112, 113, 112, 121, 116, 117, 116};

IconAnimation Animation(kFrames);

// A saved password must fit the profile once scrambled, so the field takes
// no more than that.
constexpr int kPasswordFieldSize = kMaxScrambledPasswordLength + 1;

// The keyring's answer to a store is awaited on this timer of the owner.
constexpr UINT_PTR kKeyringTimer = 0x5ed;
constexpr UINT kKeyringTickMs = 50;
constexpr std::chrono::milliseconds kFirstKeyringWait{100};

// A kept password goes to the keyring when one answers, else scrambled into
// the profile; the profile is written once the keyring has answered, while
// the loop runs on. A password no longer kept leaves the keyring too.
void StorePassword(HWND owner, const char* typed, bool keep) {
  if (!keep) {
    if (SavePasswordFlag != 0) StartSavedPasswordDelete();
    RecordNoSavedPassword();
    return;
  }
  std::shared_ptr<KeyringRequest> store = StartSavedPasswordStore(typed);
  auto answered = [store, password = std::string(typed)](std::chrono::milliseconds wait) {
    if (!store->WaitFor(wait)) return false;
    RecordSavedPassword(password.c_str(), store->Status());
    return true;
  };
  if (answered(owner ? kFirstKeyringWait : std::chrono::hours(1))) return;
  PollUntilDone(owner, kKeyringTimer, kKeyringTickMs, [answered] { return answered(std::chrono::milliseconds(0)); });
}

void OnOk(HWND dialog) {
  char typed[kPasswordFieldSize];
  GetDlgItemText(dialog, IDC_PASSWORD, typed, kPasswordFieldSize);
  const bool keep = ReadFlag(dialog, IDC_SAVEPASSWORD) != 0;
  StorePassword(GetParent(dialog), typed, keep);
  SavePasswordFlag = keep ? 1 : 0;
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
