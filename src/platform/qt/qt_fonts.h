// Fonts of the layer realised as Qt fonts, with the metrics the program sees.
#pragma once

#include <QFont>

#include <string_view>

#include "platform/core/gdi/font.h"

// True when the machine has a font family of that name (Shift-JIS).
bool MachineHasFace(std::string_view face);

// A fixed-pitch family: a monospaced one, or a Japanese one whose half-width
// letters and digits all take the same cell (full-width characters take two).
bool IsFixedPitchFamily(const QString& family);

// The font for a request: the realised face (fallbacks as RealizedFace) at a
// pixel size whose cell (ascent + descent) is the asked height when it is
// positive, whose character height is -height when it is negative.
QFont QtFontOf(const FontRequest& request);

// Metrics of the realised font. The average width is one half-width cell;
// a full-width character takes two.
TEXTMETRIC QtFontMetrics(const FontRequest& request);

// The dialog font "system": a Japanese UI font; and the smaller one of the
// captions under icons.
QFont DialogFont();
QFont IconCaptionFont();

// Dialog base units of the dialog font, as the layer converts dialog units.
int DialogBaseUnitXOf(const QFont& font);
int DialogBaseUnitYOf(const QFont& font);
