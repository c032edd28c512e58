// The objects behind font, brush and pen handles, and the registry that owns them.
#pragma once

#include "platform/core/gdi/font.h"
#include "platform/core/backend/paint_backend.h"
#include "platform/core/types.h"

enum class GdiKind { Font, Brush, Pen };

struct GdiObject {
  GdiKind kind = GdiKind::Brush;
  FontRequest font;      // Font
  COLORREF color = 0;    // Brush
  bool hollow = false;   // Brush: NULL_BRUSH paints nothing
  PenStyle pen;          // Pen
  bool stock = false;    // never deleted
};

HGDIOBJ AddGdiObject(GdiObject object);
const GdiObject* FindGdiObject(HGDIOBJ handle);  // null unless the handle is live
bool RemoveGdiObject(HGDIOBJ handle);            // false for an unknown or stock handle
