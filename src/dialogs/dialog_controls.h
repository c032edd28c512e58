// Moving settings between a dialog's controls and a record, and the warning
// box the settings dialogs show.
#pragma once

#include "platform/core/types.h"
#include "settings/settings_record.h"

// A flag as a check box: any non-zero value checks it; read back as 1 or 0.
void ShowFlag(HWND dialog, int id, WORD flag);
WORD ReadFlag(HWND dialog, int id);

// A radio group whose ids run from firstId (value 1) to lastId (the last
// value). A value outside 1..count checks the last button; reading gives the
// value of the first checked button, the last value when none of the others is.
void ShowRadioValue(HWND dialog, int firstId, int lastId, WORD value);
WORD ReadRadioValue(HWND dialog, int firstId, int lastId);

void ShowUnsigned(HWND dialog, int id, WORD value);
WORD ReadUnsigned(HWND dialog, int id);  // 0 unless the text is a number 0..65535
void ShowSigned(HWND dialog, int id, std::int16_t value);
std::int16_t ReadSigned(HWND dialog, int id);  // 0 unless the text is a number -32768..32767

// A text field, at most 255 bytes.
void ReadText(HWND dialog, int id, char (&field)[kSettingsTextSize]);

// The control id of a WM_COMMAND.
constexpr int CommandId(WPARAM wParam) { return LOWORD(LPARAM(wParam)); }

// OK (IDOK) runs onOk, which ends the dialog when it accepts; Cancel (IDCANCEL)
// ends it with 0. FALSE for any other id.
BOOL HandleOkCancel(HWND dialog, int id, void (*onOk)(HWND));

// The exclamation box with the caption "ZUPO" and an OK button, owned by the dialog.
void ShowWarning(HWND dialog, const char* text);
