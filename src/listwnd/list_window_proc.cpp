#include <memory>

#include "listwnd/draw_list_item.h"
#include "listwnd/list_window.h"
#include "mailcheck/arrival_notice.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/mail_entry.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/listbox.h"
#include "platform/core/gdi/paint.h"
#include "platform/core/window/timer.h"
#include "platform/core/window/window.h"
#include "settings/settings_record.h"

WORD CloseCounter = 0;

namespace listwnd {
namespace {

constexpr UINT kCloseTimerMs = 1000;

// The button above the list takes 40 pixels when the setting shows it; the
// setting decides, not whether the button is visible at this moment.
void LayOutListBox(HWND window, int clientWidth, int clientHeight) {
  HWND listBox = GetDlgItem(window, IDC_LIST_BOX);
  if (!listBox) return;  // WM_SIZE while the window itself is being made
  const int top = Settings.Arrive.PopupWindow.CloseButton ? 40 : 8;
  SetWindowPos(listBox, nullptr, 8, top, clientWidth - 16, clientHeight - top - 10,
               SWP_NOZORDER | SWP_FRAMECHANGED);
}

void PaintBackground(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  const OwnedGdiObject brush(CreateSolidBrush(Settings.Arrive.PopupWindow.WindowColor));
  FillRect(dc, &client, brush.get());
  EndPaint(window, &paint);
}

// Once a second: hides the window after OpenTime ticks, or with OpenTime 0
// at once when the mailbox is empty and CloseNoMsg is on.
void CloseByTimer(HWND window) {
  const PopupSettings& popup = Settings.Arrive.PopupWindow;
  if (popup.OpenTime != 0) {
    ++CloseCounter;
    if (CloseCounter >= popup.OpenTime) ShowWindow(window, SW_HIDE);
  } else if (popup.CloseNoMsg && CheckOf(window) && CheckOf(window)->messageCount == 0) {
    ShowWindow(window, SW_HIDE);
  }
}

// The close count matters only while the window is shown (a show counts
// from 0 again): a hidden list does not wake the program every second.
BOOL ListShown(HWND window) { return IsWindowVisible(window); }

// The list box owns its entries: one that goes takes its MailEntry along.
void FreeListItem(const DELETEITEMSTRUCT& item) {
  const std::unique_ptr<MailEntry> entry(reinterpret_cast<MailEntry*>(item.itemData));
}

template <typename Record>
const Record& ItemOf(LPARAM lParam) {
  return *reinterpret_cast<const Record*>(lParam);
}

}  // namespace
}  // namespace listwnd

LRESULT ListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace listwnd;
  switch (message) {
    case WM_CREATE:
      CloseCounter = 0;
      SetTimer(window, kCloseTimer, kCloseTimerMs, nullptr);
      SetTimerGate(window, kCloseTimer, ListShown);
      return 0;
    case WM_DESTROY:
      ListFont.reset();
      KillTimer(window, kCloseTimer);
      if (MailCheck* check = CheckOf(window)) check->listWindow = nullptr;
      return 0;
    case WM_SIZE:
      LayOutListBox(window, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_PAINT:
      PaintBackground(window);
      return 0;
    case WM_SHOWWINDOW:
      CloseCounter = 0;
      return 0;
    case WM_DRAWITEM:
      if (wParam == IDC_LIST_BOX) DrawListItem(ItemOf<DRAWITEMSTRUCT>(lParam));
      return 1;
    case WM_MEASUREITEM:
      if (wParam == IDC_LIST_BOX) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = UINT(ListMetrics.tmHeight);
      }
      return 1;
    case WM_DELETEITEM:
      if (wParam == IDC_LIST_BOX) FreeListItem(ItemOf<DELETEITEMSTRUCT>(lParam));
      return 1;
    case WM_NCHITTEST: {
      // The margins answer as a caption, so dragging them moves the window.
      const LRESULT hit = DefWindowProc(window, message, wParam, lParam);
      return hit == HTCLIENT ? HTCAPTION : hit;
    }
    case WM_CHAR:
      if (wParam == VK_ESCAPE) ShowWindow(window, SW_HIDE);
      return 0;
    case WM_COMMAND:
      if (LOWORD(LPARAM(wParam)) == IDC_LIST_CLOSE) ShowWindow(window, SW_HIDE);
      return 0;
    case WM_TIMER:
      CloseByTimer(window);
      return 0;
    case LM_OPEN:
      ShowWindow(window, SW_SHOW);
      SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
