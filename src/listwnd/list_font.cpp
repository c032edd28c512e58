/*
 * Makes the list's font from the pop-up settings, measures it and hands it to the list box. The
 * steps share ListFont and ListMetrics and depend on their order: measuring selects the font just
 * made, and the item height comes from that measurement.
 */
#include "listwnd/list_font.h"
#include "listwnd/list_window.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/listbox.h"
#include "platform/core/gdi/paint.h"
#include "settings/settings_record.h"

OwnedGdiObject ListFont;
TEXTMETRIC ListMetrics;

namespace listwnd {

void MakeListFont() {
  const PopupSettings& popup = Settings.Arrive.PopupWindow;
  // CreateFont takes a positive height as the cell height and a negative one as the character
  // height.
  ListFont.reset(CreateFont(popup.FontSize, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH,
                            popup.FontFace));
}

void MeasureListFont(HWND listWindow) {
  HDC dc = GetDC(listWindow);
  SelectObject(dc, ListFont.get());
  GetTextMetrics(dc, &ListMetrics);
  ReleaseDC(listWindow, dc);
}

void UseListFont(HWND listWindow) {
  HWND listBox = GetDlgItem(listWindow, IDC_LIST_BOX);
  SendMessage(listBox, WM_SETFONT, WPARAM(ListFont.get()), FALSE);
  SendMessage(listBox, LB_SETITEMHEIGHT, 0, MAKELPARAM(WORD(ListMetrics.tmHeight), 0));
}

}  // namespace listwnd

void RecreateListFont(HWND listWindow) {
  listwnd::MakeListFont();
  listwnd::MeasureListFont(listWindow);
  listwnd::UseListFont(listWindow);
}
