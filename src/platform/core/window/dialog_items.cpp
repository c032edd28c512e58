/*
 * Reaches a dialog's controls by id, and converts between their text and numbers. Almost
 * everything starts from GetDlgItem and then works through ordinary window messages and text
 * calls, so a control's own procedure does the actual change. Numbers are read more narrowly than
 * they are written: reading keeps to 16-bit ranges, while SetDlgItemInt prints the full value.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

constexpr long kSignedMin = -32768;
constexpr long kSignedMax = 32767;
constexpr long kUnsignedMax = 65535;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Decimal digits with an optional "-" (signed only) and blanks around; false
// for anything else or a value outside the field's range.
bool ParseDialogNumber(const std::string& text, bool isSigned, long* value) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (isSigned && i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  const std::size_t digitsStart = i;
  long magnitude = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Checked after each digit, so the number stays far below overflow however long the text is.
    // At most 65536 is carried on, which the range test below still refuses.
    if (magnitude > kUnsignedMax + 1) return false;
    ++i;
  }
  // Blanks alone or a lone "-" are not a number.
  if (i == digitsStart) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // Anything left over fails the whole text, so "12 3" is refused rather than read as 12.
  if (i != text.size()) return false;
  const long result = negative ? -magnitude : magnitude;
  const long low = isSigned ? kSignedMin : 0;
  const long high = isSigned ? kSignedMax : kUnsignedMax;
  // Tested with the sign applied: in a signed field "-32768" passes and "32768" does not.
  if (result < low || result > high) return false;
  *value = result;
  return true;
}

std::string TextOf(HWND window) {
  // One byte more than the text, for the NUL that GetWindowText writes; the resize then drops it.
  std::string text(std::size_t(std::max(GetWindowTextLength(window), 0)) + 1, '\0');
  text.resize(std::size_t(GetWindowText(window, text.data(), int(text.size()))));
  return text;
}

}  // namespace

HWND GetDlgItem(HWND dialog, int id) {
  const WindowObject* w = Find(dialog);
  if (!w) return nullptr;
  for (HWND child : w->children) {
    // Looks at direct children only, and the first one wins when an id is used twice.
    if (child->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND control) {
  const WindowObject* w = Find(control);
  return w ? w->id : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  return UINT(GetWindowText(control, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // The longest text is "-2147483648", 11 characters and the NUL.
  char text[16];
  if (isSigned) {
    // The same bits read differently: 0xFFFFFFFF shows as -1 here and as 4294967295 below.
    std::snprintf(text, sizeof text, "%d", int(value));
  } else {
    std::snprintf(text, sizeof text, "%u", value);
  }
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  HWND control = GetDlgItem(dialog, id);
  long value = 0;
  const bool ok = control && ParseDialogNumber(TextOf(control), isSigned != FALSE, &value);
  if (translated) *translated = ok ? TRUE : FALSE;
  // Goes through int so that -5 comes back as 0xFFFFFFFB. A 0 can also be a field that really
  // holds 0, which only *translated tells apart.
  return ok ? UINT(int(value)) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  if (!button) return FALSE;
  SendMessage(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int check) {
  const WindowObject* w = Find(dialog);
  if (!w) return FALSE;
  // A copy, since the messages sent below run window procedures that could change the child list
  // during the loop.
  const std::vector<HWND> children = w->children;
  for (HWND child : children) {
    if (child->id >= firstId && child->id <= lastId) {
      SendMessage(child, BM_SETCHECK, child->id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  return TRUE;
}
