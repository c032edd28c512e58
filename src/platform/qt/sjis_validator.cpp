#include "platform/qt/sjis_validator.h"

#include "platform/core/window/controls.h"
#include "platform/core/window/window.h"
#include "platform/qt/qt_text.h"

SjisValidator::SjisValidator(HWND edit, QObject* parent) : QValidator(parent), edit_(edit) {}

QValidator::State SjisValidator::validate(QString& text, int&) const {
  const DWORD style = DWORD(GetWindowLong(edit_, GWL_STYLE));
  if (style & ES_LOWERCASE) {
    for (QChar& c : text) {
      if (c >= u'A' && c <= u'Z') c = c.toLower();
    }
  } else if (style & ES_UPPERCASE) {
    for (QChar& c : text) {
      if (c >= u'a' && c <= u'z') c = c.toUpper();
    }
  }
  const std::optional<std::string> bytes = FromQt(text);
  if (!bytes) return Invalid;
  const LRESULT limit = SendMessage(edit_, EM_GETLIMITTEXT, 0, 0);
  if (limit > 0 && bytes->size() > std::size_t(limit)) return Invalid;
  return Acceptable;
}
