/*
 * Edits the main settings on a static copy of the whole record. Opening copies Settings and fills
 * the controls; OK reads them back, checks the polling interval and only then assigns the copy to
 * Settings. Fields without a control here pass through the copy unchanged. Choosing a security
 * button adjusts the port field at once, before OK.
 */
#include "dialogs/general_dialog.h"

#include "dialogs/center_dialog.h"
#include "dialogs/dialog_controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/messages.h"
#include "resources/dialog_templates.h"
#include "resources/texts.h"
#include "platform/core/text/byte_strings.h"
#include "settings/auth_mechanism.h"
#include "settings/settings_record.h"

namespace {

constexpr WORD kShortestInterval = 3;
constexpr WORD kLongestInterval = 60;
constexpr WORD kPop3Port = 110;
constexpr WORD kPop3sPort = 995;

// Taken from Settings at each opening, so values left by a cancelled or refused edit do not come
// back.
SettingsRecord Copy;

void ShowControls(HWND dialog, const SettingsRecord& record) {
  SetDlgItemText(dialog, IDC_HOST, record.HOST);
  SetDlgItemText(dialog, IDC_USER, record.USER);
  ShowUnsigned(dialog, IDC_PORT, record.Port);
  ShowUnsigned(dialog, IDC_POLLINGTIME, record.PollingTime);
  ShowRadioValue(dialog, IDC_SPOOL_JIS, IDC_SPOOL_EUC, record.SpoolCode);
  SetDlgItemText(dialog, IDC_OFFLINE_CAPTION, record.Caption);
  ShowFlag(dialog, IDC_ALWAYSONTOP, record.AlwaysOnTop);
  // Security counts from 0; a value beyond the last shows as the last.
  ShowRadioValue(dialog, IDC_SECURITY_NONE, IDC_SECURITY_TLS, WORD(record.Security + 1));
  ShowFlag(dialog, IDC_FASTCHECK, record.FastCheck);
  const auto auth = ParseAuthSetting(record.Auth);
  // A text that names no mechanism shows as User. Mechanisms count from 0 and radio values from 1,
  // hence the 1 added here and taken off in ReadAuth; the buttons must stay in the order of the
  // enumeration.
  ShowRadioValue(dialog, IDC_AUTH_USER, IDC_AUTH_OAUTHBEARER, WORD(int(auth.value_or(AuthMechanism::User)) + 1));
  SetDlgItemText(dialog, IDC_PASSWORDCOMMAND, record.PasswordCommand);
}

// USER keeps the text it was read as (an absent key stays absent); the
// others are written by name.
void ReadAuth(HWND dialog, char (&auth)[kSettingsTextSize]) {
  const auto chosen = AuthMechanism(ReadRadioValue(dialog, IDC_AUTH_USER, IDC_AUTH_OAUTHBEARER) - 1);
  // Comparing the parsed value rather than the text keeps the profile's own spelling while the
  // choice is the same. A text that cannot be parsed equals no mechanism, so it is replaced by a
  // name even when User is chosen.
  if (ParseAuthSetting(auth) == chosen) return;
  lstrcpyn(auth, MechanismName(chosen), kSettingsTextSize);
}

void ReadControls(HWND dialog, SettingsRecord& record) {
  ReadText(dialog, IDC_HOST, record.HOST);
  ReadText(dialog, IDC_USER, record.USER);
  record.PollingTime = ReadUnsigned(dialog, IDC_POLLINGTIME);
  record.Port = ReadUnsigned(dialog, IDC_PORT);
  record.SpoolCode = ReadRadioValue(dialog, IDC_SPOOL_JIS, IDC_SPOOL_EUC);
  ReadText(dialog, IDC_OFFLINE_CAPTION, record.Caption);
  record.AlwaysOnTop = ReadFlag(dialog, IDC_ALWAYSONTOP);
  // Takes off the 1 that ShowControls added, so the first button stores 0. A value beyond the
  // last, shown as the last button, is stored as that button's value after OK.
  record.Security = WORD(ReadRadioValue(dialog, IDC_SECURITY_NONE, IDC_SECURITY_TLS) - 1);
  record.FastCheck = ReadFlag(dialog, IDC_FASTCHECK);
  ReadAuth(dialog, record.Auth);
  ReadText(dialog, IDC_PASSWORDCOMMAND, record.PasswordCommand);
}

// The standard port follows the protection chosen: SSL/TLS takes 995 where
// the port is 110, plain and STLS take 110 where it is 995. Any other port
// is the user's own and stays.
void MatchPortToSecurity(HWND dialog, int securityId) {
  // Read from the field, not from the copy, so a port typed since the opening counts. An empty or
  // unreadable field gives 0, which matches neither standard port and is left as it is.
  const WORD port = ReadUnsigned(dialog, IDC_PORT);
  if (securityId == IDC_SECURITY_TLS && port == kPop3Port) ShowUnsigned(dialog, IDC_PORT, kPop3sPort);
  if (securityId != IDC_SECURITY_TLS && port == kPop3sPort) ShowUnsigned(dialog, IDC_PORT, kPop3Port);
}

void OnOk(HWND dialog) {
  ReadControls(dialog, Copy);
  // 3 and 60 are themselves accepted. A field that holds no number reads as 0 and is refused here
  // as well.
  if (Copy.PollingTime < kShortestInterval || Copy.PollingTime > kLongestInterval) {
    ShowWarning(dialog, texts::dialogs::kWarnPollingTime);
    // The dialog stays open with what was typed, and Settings is untouched.
    return;
  }
  // Replaces the whole record, which is why the copy has to start from the current Settings and
  // not from an empty record.
  Settings = Copy;
  EndDialog(dialog, 1);
}

BOOL OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDC_SECURITY_NONE:
    case IDC_SECURITY_STLS:
    case IDC_SECURITY_TLS:
      // Works on the clicked button's id, so it does not depend on the radio group's state.
      MatchPortToSecurity(dialog, id);
      return TRUE;
    default:
      return HandleOkCancel(dialog, id, OnOk);
  }
}

BOOL GeneralDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterDialog(dialog);
      Copy = Settings;
      ShowControls(dialog, Settings);
      return TRUE;
    case WM_COMMAND:
      return OnCommand(dialog, CommandId(wParam));
    default:
      return FALSE;
  }
}

}  // namespace

// Gives 1 after OK and 0 after Cancel, by which the menu command decides whether to apply the
// settings.
int GeneralDialog(HWND owner) { return DialogBox(nullptr, "SETTING", owner, GeneralDialogProc); }
