// What the mail check calls in the modules around it: the password dialog,
// the list window and the notifier window's caption and icon.
#pragma once

#include "platform/core/types.h"

struct MailCheck;

// The "CONNECT" dialog: 1 on OK (SavedPassword updated), 0 on Cancel.
int PasswordDialog(HWND owner);

// Moves PendingEntries into the list box, then sizes and places the list
// window without showing or hiding it.
void PlaceListWindow(MailCheck* check);

// The caption for the state of the check, into a buffer of 256 bytes.
void ExpandCaption(const MailCheck* check, char* caption);

// Shows the icon of the state, or leaves it to the running animation.
void ShowStateIcon(HWND window, const MailCheck* check);
