// Drawing the owner-drawn items of the list box.
#pragma once

#include "platform/core/window/listbox.h"

struct MailEntry;

// Fills the item with the list background and draws its message, if any.
// Selection and focus are not shown.
void DrawListItem(const DRAWITEMSTRUCT& item);

// Draws the texts and separators of one message by the Format setting.
void DrawListLine(const DRAWITEMSTRUCT& item, const MailEntry& entry);
