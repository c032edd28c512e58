/*
 * Keeps popup menus as lists of items in one table and builds each window's system menu from its
 * style. A menu handle is the address of its object, but nearly all access goes through FindMenu
 * or FindItem, so a handle that is not in the table counts as missing and is not dereferenced. A
 * submenu is tied to its parent by handle and is destroyed along with it.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/window/menu.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"
#include "platform/core/text/platform_texts.h"

struct MenuObject {
  struct Item {
    UINT flags = 0;
    UINT_PTR id = 0;
    std::string text;
    HMENU submenu = nullptr;
  };
  std::vector<Item> items;
};

namespace {

constexpr UINT kNotFound = 0xFFFFFFFF;

std::unordered_map<HMENU, std::unique_ptr<MenuObject>>& Menus() {
  static std::unordered_map<HMENU, std::unique_ptr<MenuObject>> menus;
  return menus;
}

MenuObject* FindMenu(HMENU menu) {
  auto found = Menus().find(menu);
  return found == Menus().end() ? nullptr : found->second.get();
}

// By position it looks only at the menu itself, and a negative position cast to UINT is too large
// and finds nothing. By command it searches depth first and returns the first match; separators
// and the items that open submenus never match themselves. The pointer is good only until items
// are added or the menu is destroyed.
MenuObject::Item* FindItem(HMENU menu, UINT idOrPosition, UINT flags) {
  MenuObject* m = FindMenu(menu);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) return idOrPosition < m->items.size() ? &m->items[idOrPosition] : nullptr;
  for (MenuObject::Item& item : m->items) {
    if (item.submenu) {
      if (MenuObject::Item* inner = FindItem(item.submenu, idOrPosition, flags)) return inner;
    } else if (!(item.flags & MF_SEPARATOR) && item.id == idOrPosition) {
      return &item;
    }
  }
  return nullptr;
}

// The style decides the entries: with WS_MINIMIZEBOX alone the menu holds restore, move, minimize,
// a separator and close. Gray states are not set here but when the menu is shown.
void AppendStandardItems(HMENU menu, DWORD style) {
  if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
    AppendMenu(menu, MF_STRING, SC_RESTORE, platform_texts::kMenuRestore);
  }
  AppendMenu(menu, MF_STRING, SC_MOVE, platform_texts::kMenuMove);
  if (style & WS_THICKFRAME) AppendMenu(menu, MF_STRING, SC_SIZE, platform_texts::kMenuSize);
  if (style & WS_MINIMIZEBOX) AppendMenu(menu, MF_STRING, SC_MINIMIZE, platform_texts::kMenuMinimize);
  if (style & WS_MAXIMIZEBOX) AppendMenu(menu, MF_STRING, SC_MAXIMIZE, platform_texts::kMenuMaximize);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, SC_CLOSE, platform_texts::kMenuClose);
}

}  // namespace

HMENU CreatePopupMenu() {
  auto menu = std::make_unique<MenuObject>();
  // Read before the pointer is moved into the table; afterwards `menu` is null.
  HMENU handle = menu.get();
  Menus().emplace(handle, std::move(menu));
  return handle;
}

BOOL DestroyMenu(HMENU menu) {
  auto found = Menus().find(menu);
  if (found == Menus().end()) return FALSE;
  std::unique_ptr<MenuObject> owned = std::move(found->second);
  // The menu leaves the table before its submenus are destroyed, so a submenu that leads back to
  // it finds nothing and the recursion ends.
  Menus().erase(found);
  for (const MenuObject::Item& item : owned->items) {
    if (item.submenu) DestroyMenu(item.submenu);
  }
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const char* text) {
  MenuObject* m = FindMenu(menu);
  if (!m) return FALSE;
  MenuObject::Item item;
  item.flags = flags;
  if (flags & MF_POPUP) {
    item.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
    // The submenu must exist already. On failure nothing is appended and the caller still has to
    // destroy the submenu.
    if (!FindMenu(item.submenu)) return FALSE;
  } else {
    item.id = idOrSubmenu;
  }
  if (!(flags & MF_SEPARATOR) && text) item.text = text;
  m->items.push_back(std::move(item));
  return TRUE;
}

HMENU GetSystemMenu(HWND window, BOOL revert) {
  WindowObject* w = Find(window);
  if (!w || !(w->style & WS_SYSMENU)) return nullptr;
  // Reverting only drops the menu and answers null; the next call without `revert` builds a new
  // one, and older handles to it no longer work.
  if (revert) {
    if (w->systemMenu) DestroyMenu(w->systemMenu);
    w->systemMenu = nullptr;
    return nullptr;
  }
  // Built at the first request from the style of that moment. Later style changes do not show in
  // it until it is reverted.
  if (!w->systemMenu) {
    w->systemMenu = CreatePopupMenu();
    AppendStandardItems(w->systemMenu, w->style);
  }
  return w->systemMenu;
}

int GetMenuItemCount(HMENU menu) {
  const MenuObject* m = FindMenu(menu);
  return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  const MenuObject::Item* item = FindItem(menu, UINT(position), MF_BYPOSITION);
  // Submenus and separators have no command to report, so they answer the same as a missing
  // position.
  if (!item || item->submenu || (item->flags & MF_SEPARATOR)) return kNotFound;
  return UINT(item->id);
}

HMENU GetSubMenu(HMENU menu, int position) {
  const MenuObject::Item* item = FindItem(menu, UINT(position), MF_BYPOSITION);
  return item ? item->submenu : nullptr;
}

UINT GetMenuState(HMENU menu, UINT idOrPosition, UINT flags) {
  const MenuObject::Item* item = FindItem(menu, idOrPosition, flags);
  return item ? item->flags : kNotFound;
}

int GetMenuString(HMENU menu, UINT idOrPosition, char* buffer, int size, UINT flags) {
  const MenuObject::Item* item = FindItem(menu, idOrPosition, flags);
  if (!item || !buffer || size <= 0) return 0;
  // One byte is kept for the terminator: "Restore" in a buffer of 5 becomes "Rest" and the result
  // is 4. The cut counts bytes, not characters.
  const std::size_t count = std::min(item->text.size(), std::size_t(size - 1));
  std::memcpy(buffer, item->text.data(), count);
  buffer[count] = '\0';
  return int(count);
}

UINT EnableMenuItem(HMENU menu, UINT idOrPosition, UINT flags) {
  MenuObject::Item* item = FindItem(menu, idOrPosition, flags);
  if (!item) return kNotFound;
  const UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
  // Only the two gray bits change. MF_ENABLED is 0 and so clears both, while the lookup bits in
  // `flags`, such as MF_BYPOSITION, do not reach the item.
  item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}
