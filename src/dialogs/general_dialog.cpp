#include "dialogs/general_dialog.h"

#include "dialogs/center_dialog.h"
#include "dialogs/dialog_controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/messages.h"
#include "resources/dialog_templates.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

constexpr WORD kShortestInterval = 3;
constexpr WORD kLongestInterval = 60;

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
}

void ReadControls(HWND dialog, SettingsRecord& record) {
  ReadText(dialog, IDC_HOST, record.HOST);
  ReadText(dialog, IDC_USER, record.USER);
  record.PollingTime = ReadUnsigned(dialog, IDC_POLLINGTIME);
  record.Port = ReadUnsigned(dialog, IDC_PORT);
  record.SpoolCode = ReadRadioValue(dialog, IDC_SPOOL_JIS, IDC_SPOOL_EUC);
  ReadText(dialog, IDC_OFFLINE_CAPTION, record.Caption);
  record.AlwaysOnTop = ReadFlag(dialog, IDC_ALWAYSONTOP);
  record.Security = WORD(ReadRadioValue(dialog, IDC_SECURITY_NONE, IDC_SECURITY_TLS) - 1);
  record.FastCheck = ReadFlag(dialog, IDC_FASTCHECK);
}

void OnOk(HWND dialog) {
  ReadControls(dialog, Copy);
  if (Copy.PollingTime < kShortestInterval || Copy.PollingTime > kLongestInterval) {
    ShowWarning(dialog, texts::dialogs::kWarnPollingTime);
    return;
  }
  Settings = Copy;
  EndDialog(dialog, 1);
}

BOOL GeneralDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterDialog(dialog);
      Copy = Settings;
      ShowControls(dialog, Settings);
      return TRUE;
    case WM_COMMAND:
      return HandleOkCancel(dialog, CommandId(wParam), OnOk);
    default:
      return FALSE;
  }
}

}  // namespace

int GeneralDialog(HWND owner) { return DialogBox(nullptr, "SETTING", owner, GeneralDialogProc); }
