// The arrival settings dialog (template ARRIVE): caption, icon and its
// animation, pop-up, icon to the front, and the arrival sound.
#pragma once

#include "platform/core/types.h"
#include "settings/settings_record.h"

// 1 after OK, having stored the edited group (its pop-up settings as they
// were); 0 when cancelled, having changed nothing.
int ArriveDialog(HWND owner, ArriveSettings& group);
