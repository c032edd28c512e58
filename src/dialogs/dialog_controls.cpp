/*
 * Converts between record fields and the contents of controls, mostly in pairs that show a value
 * and read it back, and gives the dialogs one handling of OK and Cancel. It keeps no state between
 * calls.
 */
#include "dialogs/dialog_controls.h"

#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/messagebox.h"
#include "resources/texts.h"

void ShowFlag(HWND dialog, int id, WORD flag) {
  CheckDlgButton(dialog, id, flag != 0 ? BST_CHECKED : BST_UNCHECKED);
}

WORD ReadFlag(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0; }

void ShowRadioValue(HWND dialog, int firstId, int lastId, WORD value) {
  const int count = lastId - firstId + 1;
  // With ids 10 to 12, value 2 checks 11, while 0 and 7 both check 12.
  const int check = value >= 1 && value <= count ? firstId + value - 1 : lastId;
  CheckRadioButton(dialog, firstId, lastId, check);
}

WORD ReadRadioValue(HWND dialog, int firstId, int lastId) {
  // The last button is not asked: it is the answer when no earlier one is checked, so the result
  // stays within 1 to the number of buttons.
  for (int id = firstId; id < lastId; ++id) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return WORD(id - firstId + 1);
  }
  return WORD(lastId - firstId + 1);
}

void ShowUnsigned(HWND dialog, int id, WORD value) { SetDlgItemInt(dialog, id, value, FALSE); }

WORD ReadUnsigned(HWND dialog, int id) { return WORD(GetDlgItemInt(dialog, id, nullptr, FALSE)); }

void ShowSigned(HWND dialog, int id, std::int16_t value) {
  // Widening through int keeps the sign, so -5 is shown as -5 once TRUE has the UINT taken as
  // signed.
  SetDlgItemInt(dialog, id, static_cast<UINT>(int{value}), TRUE);
}

std::int16_t ReadSigned(HWND dialog, int id) {
  return static_cast<std::int16_t>(GetDlgItemInt(dialog, id, nullptr, TRUE));
}

void ReadText(HWND dialog, int id, char (&field)[kSettingsTextSize]) {
  GetDlgItemText(dialog, id, field, kSettingsTextSize);
}

BOOL HandleOkCancel(HWND dialog, int id, void (*onOk)(HWND)) {
  switch (id) {
    case IDOK:
      // The command counts as handled even when onOk refuses the input and leaves the dialog open.
      onOk(dialog);
      return TRUE;
    case IDCANCEL:
      // 0 is the result by which callers recognise a cancel.
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

void ShowWarning(HWND dialog, const char* text) {
  MessageBox(dialog, text, texts::dialogs::kWarningCaption, MB_OK | MB_ICONEXCLAMATION);
}
