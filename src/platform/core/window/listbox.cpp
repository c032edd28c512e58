/*
 * Runs a list box whose items are bare LPARAM values: the parent measures and draws them and is
 * told of each one removed, while the box keeps their order, the selection and the scroll position
 * in the ListBoxData made at WM_CREATE. Most setters store a raw value and call Changed, which
 * brings it into range, reports the client size and asks for a repaint. Messages to the parent run
 * code that may destroy the list box, so the handle is looked up again with Find before further
 * work in several places.
 */
#include <algorithm>

#include "platform/core/gdi/gdi.h"
#include "platform/core/window/listbox.h"
#include "platform/core/gdi/paint.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

constexpr int kDefaultItemHeight = 16;
constexpr int kMaxItemHeight = 255;

int ClientWidth(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.right;
}

// How far the list can scroll sideways: only with a horizontal scroll bar.
int HorizontalRange(HWND window, const ListBoxData& data) {
  if (!(window->style & WS_HSCROLL)) return 0;
  // With an extent of 300 and a client width of 200 the list can move 100 pixels; an extent that
  // fits gives 0.
  return std::max(0, data.horizontalExtent - ClientWidth(window));
}

// Brings the scroll position and selection back to what the items and width allow. An empty list
// ends with top index 0 and selection -1. It sends nothing, so WM_SIZE can call it without
// starting another size report.
void Clamp(HWND window, ListBoxData& data) {
  data.horizontalPos = std::clamp(data.horizontalPos, 0, HorizontalRange(window, data));
  data.topIndex = std::clamp(data.topIndex, 0, std::max(0, int(data.items.size()) - 1));
  if (data.selection >= int(data.items.size())) data.selection = -1;
}

// A change of items or extent may show or hide a scroll bar, so the client
// size is told again.
void Changed(HWND window) {
  Clamp(window, *window->listBox);
  ReportClientSize(window);
  // The size report can send WM_SIZE into a window procedure, which may destroy the list box.
  if (!Find(window)) return;
  Backend().ControlStateChanged(window);
  InvalidateRect(window, nullptr, TRUE);
}

void SendDeleteItem(HWND window, int index, LPARAM data) {
  DELETEITEMSTRUCT item;
  item.CtlType = ODT_LISTBOX;
  item.CtlID = UINT(window->id);
  item.itemID = UINT(index);
  item.hwndItem = window;
  item.itemData = data;
  SendMessage(window->parent, WM_DELETEITEM, WPARAM(window->id), reinterpret_cast<LPARAM>(&item));
}

// Every item goes, first to last, each with its WM_DELETEITEM.
void DeleteAll(HWND window) {
  std::vector<LPARAM> items;
  // The items are taken out before the first message goes, so a parent that asks for the count
  // meanwhile gets 0, and a nested reset cannot announce the same items twice.
  items.swap(window->listBox->items);
  for (std::size_t i = 0; i < items.size(); ++i) SendDeleteItem(window, int(i), items[i]);
}

void MeasureItems(HWND window) {
  MEASUREITEMSTRUCT measure;
  measure.CtlType = ODT_LISTBOX;
  measure.CtlID = UINT(window->id);
  measure.itemWidth = UINT(ClientWidth(window));
  // The default stands if the parent does not answer. An answer of 0 is ignored and one above
  // kMaxItemHeight is cut to it, whereas LB_SETITEMHEIGHT refuses both.
  measure.itemHeight = UINT(kDefaultItemHeight);
  SendMessage(window->parent, WM_MEASUREITEM, WPARAM(window->id), reinterpret_cast<LPARAM>(&measure));
  if (Find(window) && measure.itemHeight > 0) {
    window->listBox->itemHeight = int(std::min<UINT>(measure.itemHeight, kMaxItemHeight));
  }
}

// Gives the rectangle in client coordinates, which may lie outside the visible part. With top
// index 3 and height 16, item 5 spans 32 to 48. With client width 200, extent 300 and a horizontal
// position of 40, it runs from -40 to 260.
RECT ItemRect(HWND window, const ListBoxData& data, int index) {
  const int width = std::max(ClientWidth(window),
                             (window->style & WS_HSCROLL) ? data.horizontalExtent : 0);
  const int top = (index - data.topIndex) * data.itemHeight;
  return {-data.horizontalPos, top, width - data.horizontalPos, top + data.itemHeight};
}

// Items from the top index down to the bottom edge, each drawn by the parent;
// the rest of the client area is white.
void Paint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  int bottom = 0;
  for (int i = window->listBox->topIndex;; ++i) {
    // Fetched and checked against the count on every pass, because the parent may change the items
    // while it handles WM_DRAWITEM.
    const ListBoxData& data = *window->listBox;
    if (i >= int(data.items.size())) break;
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = UINT(window->id);
    item.itemID = UINT(i);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (i == data.selection ? ODS_SELECTED : 0) | (GetFocus() == window ? ODS_FOCUS : 0);
    item.hwndItem = window;
    item.hDC = paint.hdc;
    item.rcItem = ItemRect(window, data, i);
    item.itemData = data.items[std::size_t(i)];
    // Only an item that starts at or below the bottom edge ends the loop, so a partly visible last
    // item is still drawn.
    if (item.rcItem.top >= client.bottom) break;
    bottom = item.rcItem.bottom;
    SendMessage(window->parent, WM_DRAWITEM, WPARAM(window->id), reinterpret_cast<LPARAM>(&item));
    if (!Find(window)) return;
  }
  // With no items bottom is still 0, and the whole client area is filled.
  if (bottom < client.bottom) {
    const RECT rest{0, bottom, client.right, client.bottom};
    FillRect(paint.hdc, &rest, GetStockObject(WHITE_BRUSH));
  }
  EndPaint(window, &paint);
}

// An index of -1 arrives as a huge unsigned value and fails this test, so no separate check for
// negatives is needed.
bool InRange(const ListBoxData& data, WPARAM index) { return index < data.items.size(); }

constexpr int kWheelLines = 3;

int VisibleLines(HWND window, const ListBoxData& data) {
  RECT client{};
  GetClientRect(window, &client);
  // Counts whole lines: a height of 100 with 16-pixel items gives 6. The result is at least 1, so
  // that a page key moves even in a tiny window, and the inner maximum prevents a division by
  // zero.
  return std::max(1, client.bottom / std::max(1, data.itemHeight));
}

// The wheel and the keys scroll with or without scroll bars; the last top
// index shows the last item at the bottom.
void ScrollTo(HWND window, ListBoxData& data, int top) {
  const int last = std::max(0, int(data.items.size()) - VisibleLines(window, data));
  // LB_SETTOPINDEX may have put the top index past `last`, and the limit then stays there. With 20
  // items and 5 visible, `last` is 15; from a top index of 18 scrolling down stays at 18, and
  // scrolling up one goes to 17.
  top = std::clamp(top, 0, std::max(last, data.topIndex));
  if (top == data.topIndex) return;
  data.topIndex = top;
  Changed(window);
}

// Answers true for each scroll key even if the list is already at its end, so the key does not go
// on to DefWindowProc.
bool ScrollByKey(HWND window, ListBoxData& data, WPARAM key) {
  const int page = VisibleLines(window, data);
  const int step = std::max(1, ClientWidth(window) / 16);
  switch (key) {
    case VK_UP: ScrollTo(window, data, data.topIndex - 1); return true;
    case VK_DOWN: ScrollTo(window, data, data.topIndex + 1); return true;
    case VK_PRIOR: ScrollTo(window, data, data.topIndex - page); return true;
    case VK_NEXT: ScrollTo(window, data, data.topIndex + page); return true;
    case VK_HOME: ScrollTo(window, data, 0); return true;
    // The count is past the last allowed top index; ScrollTo cuts it down.
    case VK_END: ScrollTo(window, data, int(data.items.size())); return true;
    case VK_LEFT:
    case VK_RIGHT:
      // May step outside the range for a moment; Changed clamps it before anything is drawn.
      data.horizontalPos += key == VK_LEFT ? -step : step;
      Changed(window);
      return true;
    default: return false;
  }
}

}  // namespace

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = Find(window);
  if (!w) return 0;
  if (message == WM_CREATE) {
    w->listBox = std::make_unique<ListBoxData>();
    w->listBox->itemHeight = kDefaultItemHeight;
    if (w->style & LBS_OWNERDRAWFIXED) MeasureItems(window);
    return 0;
  }
  // Messages that arrive before WM_CREATE find no data yet and get the default handling.
  if (!w->listBox) return DefWindowProc(window, message, wParam, lParam);
  ListBoxData& data = *w->listBox;
  switch (message) {
    case LB_ADDSTRING:
      // Only the value is stored, at the end of the list whatever the style.
      data.items.push_back(lParam);
      Changed(window);
      return LRESULT(data.items.size() - 1);
    case LB_DELETESTRING: {
      if (!InRange(data, wParam)) return LB_ERR;
      const LPARAM item = data.items[wParam];
      // The item is out of the list before its WM_DELETEITEM goes, but the message carries the
      // index it had.
      data.items.erase(data.items.begin() + std::ptrdiff_t(wParam));
      SendDeleteItem(window, int(wParam), item);
      if (!Find(window)) return LB_ERR;
      Changed(window);
      // The count is read again, since the parent may have changed the list while handling the
      // message.
      return LRESULT(w->listBox->items.size());
    }
    case LB_RESETCONTENT:
      DeleteAll(window);
      if (!Find(window)) return 0;
      w->listBox->topIndex = 0;
      w->listBox->selection = -1;
      Changed(window);
      return 0;
    case LB_GETCOUNT:
      return LRESULT(data.items.size());
    case LB_GETITEMDATA:
      return InRange(data, wParam) ? data.items[wParam] : LB_ERR;
    case LB_SETITEMDATA:
      if (!InRange(data, wParam)) return LB_ERR;
      data.items[wParam] = lParam;
      Changed(window);
      return 0;
    case LB_SETITEMHEIGHT: {
      const int height = LOWORD(lParam);
      if (height <= 0 || height > kMaxItemHeight) return LB_ERR;
      data.itemHeight = height;
      Changed(window);
      return 0;
    }
    case LB_GETITEMHEIGHT:
      return data.itemHeight;
    case LB_SETHORIZONTALEXTENT:
      data.horizontalExtent = int(wParam);
      Changed(window);
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return data.horizontalExtent;
    case LB_SETHORIZONTALPOS:
      data.horizontalPos = int(wParam);
      Changed(window);
      return 0;
    case LB_GETHORIZONTALPOS:
      return data.horizontalPos;
    case LB_SETTOPINDEX:
      if (!InRange(data, wParam)) return LB_ERR;
      data.topIndex = int(wParam);
      Changed(window);
      return 0;
    case LB_GETTOPINDEX:
      return data.topIndex;
    case LB_SETCURSEL:
      // An index out of range, -1 included, clears the selection and still answers LB_ERR, so that
      // answer does not mean nothing changed.
      if (!InRange(data, wParam)) {
        data.selection = -1;
        Changed(window);
        return LB_ERR;
      }
      data.selection = int(wParam);
      Changed(window);
      return data.selection;
    case LB_GETCURSEL:
      return data.selection;
    case LB_GETITEMRECT:
      if (!InRange(data, wParam) || !lParam) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(window, data, int(wParam));
      return 1;
    case WM_KEYDOWN:
      if (ScrollByKey(window, data, wParam)) return 0;
      return DefWindowProc(window, message, wParam, lParam);
    case WM_MOUSEWHEEL:
      // One notch of 120 moves three lines, up for a positive delta. Division drops the fraction:
      // a delta of 40 gives one line, and 30 gives 90 / 120 = 0, with no remainder kept for the
      // next turn.
      ScrollTo(window, data, data.topIndex - short(HIWORD(wParam)) * kWheelLines / WHEEL_DELTA);
      return 0;
    case WM_SIZE:
      Clamp(window, data);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_DESTROY:
      DeleteAll(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
