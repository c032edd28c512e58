// Fitting a profile face name into a font description.
#pragma once

#include "platform/core/gdi/gdi.h"

// Copies `face` into `out`, cut to LF_FACESIZE - 1 bytes where it is longer;
// a two-byte Shift-JIS character that would be split is left out whole.
void CopyFontFace(char (&out)[LF_FACESIZE], const char* face);
