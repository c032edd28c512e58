/*
 * Copies a window's menu into a QMenu once, so later changes to the source menu do not show in it.
 * BuildSystemMenu sets the font and AddItems walks the items by position, calling itself for
 * submenus; a picked item hands its command to `chosen`.
 */
#include "platform/qt/system_menu.h"

#include <QFontMetrics>

#include <algorithm>

#include "platform/core/window/menu.h"
#include "platform/qt/qt_text.h"

namespace {

constexpr UINT kFirstStandardCommand = 0xF000;
// What GetMenuItemID answers for an item without a command, such as one that opens a submenu.
constexpr UINT kNoCommand = 0xFFFFFFFF;

// Commands below 0xF000 are the program's own and stay for an icon too; SC_SIZE, for one, is
// dropped there.
bool Shown(UINT command, bool icon) {
  if (command < kFirstStandardCommand || !icon) return true;
  return command == SC_MOVE || command == SC_CLOSE;
}

// Cuts the text at 255 characters; the zeroed buffer yields an empty text when nothing is written.
std::string TextOf(HMENU menu, int position) {
  char text[256] = {};
  GetMenuString(menu, UINT(position), text, int(sizeof text), MF_BYPOSITION);
  return text;
}

// Room for the widest text besides the check and submenu columns, which the
// style reckons too narrow for Japanese texts and then elides.
constexpr int kMenuColumns = 72;

void WidenForTexts(QMenu* menu) {
  const QFontMetrics metrics(menu->font());
  int widest = 0;
  for (const QAction* action : menu->actions()) {
    // The mnemonic mark is not drawn as a character, so it must not count towards the width.
    widest = std::max(widest, metrics.horizontalAdvance(QString(action->text()).remove(QLatin1Char('&'))));
  }
  menu->setMinimumWidth(widest + kMenuColumns);
}

// Adds the items of `menu` to `into`; separators only between shown items.
void AddItems(QMenu* into, HMENU menu, bool icon, const std::function<void(UINT)>& chosen) {
  bool separatorDue = false;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    const UINT state = GetMenuState(menu, UINT(position), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      // Only noted here and added before the next shown item, so leading, trailing and doubled
      // separators vanish.
      separatorDue = !into->isEmpty();
      continue;
    }
    const UINT command = GetMenuItemID(menu, position);
    HMENU submenu = GetSubMenu(menu, position);
    if (!submenu && (command == kNoCommand || !Shown(command, icon))) continue;
    if (separatorDue) into->addSeparator();
    separatorDue = false;
    const QString text = ToQt(TextOf(menu, position));
    QAction* action = nullptr;
    if (submenu) {
      QMenu* sub = into->addMenu(text);
      // Set before the items are added, since WidenForTexts measures with the submenu's own font.
      sub->setFont(into->font());
      AddItems(sub, submenu, icon, chosen);
      action = sub->menuAction();
    } else {
      action = into->addAction(text);
      QObject::connect(action, &QAction::triggered, [chosen, command] { chosen(command); });
      // Must come before setChecked, which Qt ignores on an action that is not checkable.
      action->setCheckable((state & MF_CHECKED) != 0);
      action->setChecked((state & MF_CHECKED) != 0);
    }
    action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
  }
  WidenForTexts(into);
}

}  // namespace

std::unique_ptr<QMenu> BuildSystemMenu(HMENU menu, bool icon, const QFont& font,
                                       const std::function<void(UINT)>& chosen) {
  auto qmenu = std::make_unique<QMenu>();
  qmenu->setFont(font);
  AddItems(qmenu.get(), menu, icon, chosen);
  return qmenu;
}
