/*
 * Paints one item of the list box for the list window's WM_DRAWITEM. DrawListItem fills the ground
 * and sets font, background mode and text colour in the device context, and DrawListLine then
 * turns the item's MailEntry into a LineContent. DrawFormattedLine sets none of these itself, so
 * the context must be prepared first.
 */
#include "listwnd/draw_list_item.h"

#include "listwnd/draw_line.h"
#include "listwnd/list_window.h"
#include "mailcheck/mail_entry.h"
#include "platform/core/gdi/gdi.h"
#include "platform/core/gdi/owned_handles.h"
#include "platform/core/window/messages.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

void DrawListItem(const DRAWITEMSTRUCT& item) {
  const PopupSettings& popup = Settings.Arrive.PopupWindow;
  FillRect(item.hDC, &item.rcItem, OwnedGdiObject(CreateSolidBrush(popup.ListBackground)).get());
  // The text goes in the list box's font; the context of the draw message
  // is not sure to carry it.
  SelectObject(item.hDC, HFONT(SendMessage(item.hwndItem, WM_GETFONT, 0, 0)));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, popup.ListForeground);
  // The item data is the pointer FillListBox added; 0 stands for a message without an entry and
  // leaves a blank line.
  if (item.itemData != 0) DrawListLine(item, *reinterpret_cast<const MailEntry*>(item.itemData));
}

void DrawListLine(const DRAWITEMSTRUCT& item, const MailEntry& entry) {
  listwnd::LineContent line;
  // Entries count from 0, the shown numbers from 1.
  line.number = entry.index + 1;
  line.name = entry.name ? entry.name->c_str() : texts::kListNoName;
  line.address = entry.address ? entry.address->c_str() : texts::kListNoName;
  line.subject = entry.subject ? entry.subject->c_str() : texts::kListNoSubject;
  line.widths = {entry.nameWidth, entry.addressWidth, entry.subjectWidth};
  listwnd::DrawFormattedLine(item.hDC, item.rcItem, ListMetrics.tmAveCharWidth,
                             Settings.Arrive.PopupWindow.Format, line);
}
