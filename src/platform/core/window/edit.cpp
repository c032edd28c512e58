/*
 * Keeps an edit control's text in the letter case its style asks for and limits what a user can
 * type. Typed text enters through SetEditTextAsTyped, which cuts it to editLimit, and then meets
 * the casing in EditProc's WM_SETTEXT. Text the program sets with WM_SETTEXT is cased but not cut.
 */
#include <algorithm>
#include <string>

#include "platform/core/window/controls.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

// Letter case by ES_LOWERCASE / ES_UPPERCASE; two-byte characters stay as they are.
std::string CasedText(DWORD style, const char* text) {
  std::string out = text ? text : "";
  if (!(style & (ES_LOWERCASE | ES_UPPERCASE))) return out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    // The second byte of a Shift-JIS pair can look like an ASCII letter: in 0x83 0x41 the 0x41 is
    // also 'A', and lowering it to 0x61 would make another character. Both bytes are therefore
    // stepped over.
    if (IsSjisLeadByte(c) && i + 1 < out.size()) {
      ++i;
    } else {
      out[i] = (style & ES_LOWERCASE) ? AsciiLower(out[i]) : AsciiUpper(out[i]);
    }
  }
  return out;
}

}  // namespace

void SetEditTextAsTyped(HWND edit, const char* text) {
  const WindowObject* w = Find(edit);
  if (!w || w->windowClass->name != EDIT_CLASS || (w->style & ES_READONLY)) return;
  const std::string_view given = text ? text : "";
  // The limit counts bytes. A negative one becomes 0 first, since the cast to an unsigned type
  // would turn it into a huge length.
  const std::string typed(given.substr(0, SjisCutLength(given, std::size_t(std::max(w->editLimit, 0)))));
  SetWindowText(edit, typed.c_str());
  NotifyParent(edit, EN_CHANGE);
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = Find(window);
  if (!w) return 0;
  switch (message) {
    case WM_SETTEXT: {
      const std::string cased = CasedText(w->style, reinterpret_cast<const char*>(lParam));
      return DefWindowProc(window, message, wParam, reinterpret_cast<LPARAM>(cased.c_str()));
    }
    case EM_LIMITTEXT:
      w->editLimit = wParam ? int(wParam) : EDIT_DEFAULT_LIMIT;
      return 0;
    case EM_GETLIMITTEXT:
      return w->editLimit;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
