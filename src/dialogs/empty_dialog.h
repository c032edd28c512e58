// The empty-mailbox settings dialog (template EMPTY): caption, icon and its
// animation while the mailbox is empty.
#pragma once

#include "platform/core/types.h"
#include "settings/settings_record.h"

// 1 after OK, having stored the edited group; 0 when cancelled, having
// changed nothing.
int EmptyDialog(HWND owner, EmptySettings& group);
