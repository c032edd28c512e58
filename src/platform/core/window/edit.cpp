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
    if (IsSjisLeadByte(c) && i + 1 < out.size()) {
      ++i;
    } else if ((style & ES_LOWERCASE) && c >= 'A' && c <= 'Z') {
      out[i] = char(c - 'A' + 'a');
    } else if ((style & ES_UPPERCASE) && c >= 'a' && c <= 'z') {
      out[i] = char(c - 'a' + 'A');
    }
  }
  return out;
}

// The longest start of `text` within `limit` bytes that does not split a character.
std::string Limited(const char* text, int limit) {
  std::string in = text ? text : "";
  std::size_t end = 0;
  while (end < in.size()) {
    const std::size_t step =
        IsSjisLeadByte(static_cast<unsigned char>(in[end])) && end + 1 < in.size() ? 2 : 1;
    if (end + step > std::size_t(limit)) break;
    end += step;
  }
  return in.substr(0, end);
}

}  // namespace

void SetEditTextAsTyped(HWND edit, const char* text) {
  const WindowObject* w = Find(edit);
  if (!w || w->windowClass->name != EDIT_CLASS || (w->style & ES_READONLY)) return;
  const std::string typed = Limited(text, w->editLimit);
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
