/*
 * Registers the list window's class, creates the window with its two controls, and switches the
 * list box's scroll bars. The class must be registered before CreateListWindow runs. The window
 * starts hidden and one pixel in size; PlaceListWindow gives it its real size later.
 */
#include "listwnd/list_font.h"
#include "listwnd/list_window.h"
#include "mailcheck/mail_check.h"
#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/listbox.h"
#include "platform/core/window/window.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

constexpr DWORD kListWindowStyle = WS_POPUP | WS_BORDER | WS_THICKFRAME;

DWORD ScrollBarStyle() {
  const PopupSettings& popup = Settings.Arrive.PopupWindow;
  return (popup.VScrollBar ? WS_VSCROLL : 0) | (popup.HScrollBar ? WS_HSCROLL : 0);
}

HMENU ControlId(int id) { return reinterpret_cast<HMENU>(std::intptr_t(id)); }

void CreateListControls(HWND listWindow) {
  CreateWindow(BUTTON_CLASS, texts::kListCloseButton, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
               8, 8, 80, 24, listWindow, ControlId(IDC_LIST_CLOSE), nullptr, nullptr);
  // Without LBS_HASSTRINGS, LB_ADDSTRING stores the passed pointer as item data instead of copying
  // a text. The size is provisional, as WM_SIZE lays the list box out.
  CreateWindow(LISTBOX_CLASS, "",
               WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT |
                   ScrollBarStyle(),
               0, 0, 1, 1, listWindow, ControlId(IDC_LIST_BOX), nullptr, nullptr);
}

}  // namespace

ATOM RegisterListWindowClass(HINSTANCE instance) {
  WNDCLASS listClass;
  listClass.lpfnWndProc = ListWindowProc;
  listClass.hInstance = instance;
  listClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  listClass.lpszClassName = kListWindowClass;
  return RegisterClass(&listClass);
}

void CreateListWindow(HWND owner, MailCheck* check) {
  listwnd::MakeListFont();
  const PopupSettings& popup = Settings.Arrive.PopupWindow;
  check->listWindow = CreateWindow(kListWindowClass, texts::kListWindowTitle, kListWindowStyle,
                                   popup.X, popup.Y, 1, 1, owner, nullptr, nullptr, nullptr);
  // WM_CREATE has already run inside CreateWindow, so its handler cannot rely on CheckOf.
  AttachCheck(check->listWindow, check);
  listwnd::MeasureListFont(check->listWindow);
  CreateListControls(check->listWindow);
  listwnd::UseListFont(check->listWindow);
}

void SetListScrollBars(HWND listWindow) {
  HWND listBox = GetDlgItem(listWindow, IDC_LIST_BOX);
  const DWORD style = DWORD(GetWindowLong(listBox, GWL_STYLE));
  // Only the two scroll bar bits change. The new style takes effect when the frame is
  // recalculated, which LayOutListBox asks for with SWP_FRAMECHANGED.
  SetWindowLong(listBox, GWL_STYLE, LONG((style & ~(WS_VSCROLL | WS_HSCROLL)) | ScrollBarStyle()));
}
