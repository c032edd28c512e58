/*
 * Judges the text of an edit after each change the user makes. It first cases ASCII letters in
 * place, then converts to Shift-JIS, then compares the byte count with the limit. Style and limit
 * are asked of the control on every call, so changes to them apply at once.
 */
#include "platform/qt/sjis_validator.h"

#include "platform/core/text/byte_strings.h"
#include "platform/core/window/controls.h"
#include "platform/core/window/window.h"
#include "platform/qt/qt_text.h"

SjisValidator::SjisValidator(HWND edit, QObject* parent) : QValidator(parent), edit_(edit) {}

QValidator::State SjisValidator::validate(QString& text, int&) const {
  const DWORD style = DWORD(GetWindowLong(edit_, GWL_STYLE));
  if (style & (ES_LOWERCASE | ES_UPPERCASE)) {
    for (QChar& c : text) {
      if (c.unicode() >= 0x80) continue;  // ASCII letters only, as the edit itself cases them
      const char ascii = char(c.unicode());
      c = QChar((style & ES_LOWERCASE) ? AsciiLower(ascii) : AsciiUpper(ascii));
    }
  }
  const std::optional<std::string> bytes = FromQt(text);
  if (!bytes) return Invalid;
  const LRESULT limit = SendMessage(edit_, EM_GETLIMITTEXT, 0, 0);
  // Counts bytes, not characters: with a limit of 4, two full-width characters fit and a third is
  // refused. A limit of 0 or less is not enforced.
  if (limit > 0 && bytes->size() > std::size_t(limit)) return Invalid;
  return Acceptable;
}
