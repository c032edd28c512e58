// The pop-up settings dialog (template POPUP): where and how large the mail
// list window opens, when it closes, its bars, line format, font and colours.
#pragma once

#include "platform/core/types.h"
#include "settings/settings_record.h"

// 1 after OK, having stored the edited group with the font and colours
// chosen; 0 when cancelled, having changed nothing.
int PopupDialog(HWND owner, PopupSettings& group);
