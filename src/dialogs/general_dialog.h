// The general settings dialog (template SETTING): server, port, login name,
// check interval, spool kanji code, not-connected caption, always on top,
// connection security.
#pragma once

#include "platform/core/types.h"

// 1 after OK, having replaced Settings with the edited copy; 0 when
// cancelled, having changed nothing.
int GeneralDialog(HWND owner);
