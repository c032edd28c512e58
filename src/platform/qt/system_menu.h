// The system menu of a window as a Qt menu: the standard items that apply to
// the window, then the program's own, with their mnemonics.
#pragma once

#include <QMenu>

#include <functional>
#include <memory>

#include "platform/core/types.h"

// `icon`: the window shows as an icon, where only "move" and "close" of the
// standard items apply. `chosen` receives the command of the item picked.
std::unique_ptr<QMenu> BuildSystemMenu(HMENU menu, bool icon, const QFont& font,
                                       const std::function<void(UINT)>& chosen);
