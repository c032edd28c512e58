// A Qt dialog shown while the program waits for it, the way the layer's own
// modal dialogs wait: the owner is disabled, and the layer's loop goes on
// dispatching every window's messages and timers meanwhile.
#pragma once

#include <QDialog>

#include "platform/core/types.h"

// The dialog's result (QDialog::Accepted or Rejected); Rejected when a quit
// message arrived first (it stays pending).
int RunDialogInLayer(QDialog& dialog, HWND owner);
