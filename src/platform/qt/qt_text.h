// Shift-JIS bytes of the layer to and from Qt strings.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/text/sjis_text.h"

inline QString ToQt(std::string_view sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

// Nothing when a character has no Shift-JIS form.
inline std::optional<std::string> FromQt(const QString& text) { return Utf8ToSjis(text.toStdString()); }
