/*
 * Brings the list window up to date with its check and the pop-up settings. The list items are
 * renewed first, then the frame, desktop and font measures go to PlaceBox, and its result is
 * applied to the window. ListMetrics must already be measured, since the fitted size is built from
 * it.
 */
#include "listwnd/place_list_window.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "listwnd/line_format.h"
#include "listwnd/list_window.h"
#include "listwnd/placement.h"
#include "mailcheck/mail_check.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/listbox.h"
#include "platform/core/window/window.h"
#include "settings/settings_record.h"

namespace {

// Sizes stay within the 16 bits that window sizes have.
int Limited(std::int64_t size) { return int(std::min<std::int64_t>(size, 32767)); }

// The list box takes over the entries, in message order.
void FillListBox(HWND listBox, MailCheck* check) {
  // Removing the old items sends WM_DELETEITEM for them, and that handler deletes their entries.
  SendMessage(listBox, LB_RESETCONTENT, 0, 0);
  MailEntryTable& entries = *check->pendingEntries;
  // A negative message count becomes 0 before the cast, which would otherwise turn it into a huge
  // number.
  const std::size_t count = std::min(entries.size(), std::size_t(std::max(check->messageCount, 0)));
  for (std::size_t i = 0; i < count; ++i) {
    if (MailEntry* entry = entries[i].get()) {
      entry->nameWidth = check->nameWidth;
      entry->addressWidth = check->addressWidth;
      entry->subjectWidth = check->subjectWidth;
    }
    // An empty slot is added too, as item data 0, so that line positions keep matching message
    // numbers. From here the list box owns the entry.
    SendMessage(listBox, LB_ADDSTRING, 0, LPARAM(entries[i].release()));
  }
  // The null pointer marks the entries as handed over; a later call then keeps the lines instead
  // of refilling the list from emptied slots.
  check->pendingEntries.reset();
}

// A check that found the mailbox empty leaves no lines of messages that are gone.
void UpdateListItems(HWND listBox, MailCheck* check) {
  if (check->pendingEntries) {
    FillListBox(listBox, check);
  } else if (check->messageCount == 0 && check->error == 0) {
    // After a failed check the old lines stay.
    SendMessage(listBox, LB_RESETCONTENT, 0, 0);
  }
}

listwnd::Box BoxOf(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

listwnd::PlacementSettings PlacementOf(const PopupSettings& popup) {
  listwnd::PlacementSettings s;
  s.sizeMode = popup.SizeMode;
  s.locateMode = popup.LocateMode;
  s.basePosition = popup.BasePosition;
  s.x = popup.X;
  s.y = popup.Y;
  s.width = popup.Width;
  s.height = popup.Height;
  s.dontMoveOff = popup.DontMoveOff != 0;
  return s;
}

}  // namespace

void PlaceListWindow(MailCheck* check) {
  HWND window = check->listWindow;
  HWND listBox = GetDlgItem(window, IDC_LIST_BOX);
  const PopupSettings& popup = Settings.Arrive.PopupWindow;
  UpdateListItems(listBox, check);

  listwnd::PlacementMeasures m;
  m.frameX = GetSystemMetrics(SM_CXFRAME);
  m.frameY = GetSystemMetrics(SM_CYFRAME);
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  m.desktopRight = desktop.right;
  m.desktopBottom = desktop.bottom;
  RECT current;
  GetWindowRect(window, &current);
  m.current = BoxOf(current);
  const int top = popup.CloseButton ? 40 : 8;
  // The product is formed in 64 bits because widths in the format can make it exceed an int. 80
  // cells of 8 pixels give 640, and with a frame of 4 the fitted width is 640 + 16 + 8 = 664.
  const int lineWidth = Limited(std::int64_t(FormatLineWidth(check)) * ListMetrics.tmAveCharWidth);
  m.fittedWidth = Limited(std::int64_t(lineWidth) + 16 + 2 * m.frameX);
  // LayOutListBox leaves 10 pixels below the list; the other 2 make room for its border. Five
  // lines of 16 pixels under a top of 40 with a frame of 4 give 80 + 40 + 12 + 8 = 140.
  m.fittedHeight = Limited(std::int64_t(ListMetrics.tmHeight) * std::max(check->messageCount, 0) + top +
                           12 + 2 * m.frameY);

  const listwnd::Box box =
      listwnd::PlaceBox(PlacementOf(popup), m, unsigned(std::time(nullptr)));
  SendMessage(listBox, LB_SETHORIZONTALEXTENT, WPARAM(std::max(lineWidth - 2, 0)), 0);
  SetWindowPos(window, nullptr, box.x, box.y, box.w, box.h,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // An unchanged size sends no WM_SIZE, but the list box must follow the
  // close button setting all the same.
  if (m.current.w == box.w && m.current.h == box.h) {
    // The client size is worked out from the outer size, and held at 0 or more because a negative
    // value would wrap in a WORD.
    SendMessage(window, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(WORD(std::max(box.w - 2 * m.frameX, 0)),
                           WORD(std::max(box.h - 2 * m.frameY, 0))));
  }
  ShowWindow(GetDlgItem(window, IDC_LIST_CLOSE), popup.CloseButton ? SW_SHOW : SW_HIDE);
}
