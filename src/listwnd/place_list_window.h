// Preparing the list window for being seen after a check or changed settings.
#pragma once

struct MailCheck;

// Moves the pending entries of the check into the list box (an empty mailbox
// empties it), then sizes and places the window by the pop-up settings,
// sets the list's horizontal extent and shows or hides the close button.
// Never shows or hides the window itself.
void PlaceListWindow(MailCheck* check);
