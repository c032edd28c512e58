// The notifier window's caption and icon, which the end of every check
// updates through the check's program calls.
#pragma once

#include "platform/core/types.h"

struct MailCheck;

// The caption for the state of the check, into a buffer of 256 bytes.
void ExpandCaption(const MailCheck* check, char* caption);

// Shows the icon of the state, or leaves it to the running animation.
void ShowStateIcon(HWND window, const MailCheck* check);
