/*
 * Keeps the open drawing contexts in one table and reads or changes their state by handle. A
 * handle is the address of a context the table owns, and it is looked up there before use, so an
 * unknown or closed handle is never dereferenced. Setters hand back the old value so that a caller
 * can restore it later.
 */
#include "platform/core/gdi/device_context.h"

#include <memory>
#include <unordered_map>

#include "platform/core/gdi/internal/device_context_state.h"
#include "platform/core/gdi/internal/gdi_objects.h"

namespace {

std::unordered_map<const DeviceContext*, std::unique_ptr<DeviceContext>>& OpenContexts() {
  static std::unordered_map<const DeviceContext*, std::unique_ptr<DeviceContext>> contexts;
  return contexts;
}

// Sets one field of the context and returns its previous value (0 for an unknown context).
template <typename T>
T Exchange(HDC dc, T DeviceContext::*field, T value) {
  auto found = OpenContexts().find(dc);
  if (found == OpenContexts().end()) return T{};
  T previous = found->second.get()->*field;
  found->second.get()->*field = value;
  return previous;
}

template <typename T>
T Read(HDC dc, T DeviceContext::*field) {
  auto found = OpenContexts().find(dc);
  return found == OpenContexts().end() ? T{} : found->second.get()->*field;
}

}  // namespace

// The pointer is good until CloseDeviceContext erases the entry, which destroys the context.
DeviceContext* FindDeviceContext(HDC dc) {
  auto found = OpenContexts().find(dc);
  return found == OpenContexts().end() ? nullptr : found->second.get();
}

HDC OpenDeviceContext(HWND window) {
  auto context = std::make_unique<DeviceContext>();
  context->window = window;
  context->font = GetStockObject(SYSTEM_FONT);
  context->brush = GetStockObject(WHITE_BRUSH);
  context->pen = GetStockObject(BLACK_PEN);
  // The address is taken before the move empties `context`; the object itself stays where it is,
  // even when the table grows.
  DeviceContext* handle = context.get();
  OpenContexts().emplace(handle, std::move(context));
  return handle;
}

void CloseDeviceContext(HDC dc) { OpenContexts().erase(dc); }

HWND WindowOfDeviceContext(HDC dc) {
  const DeviceContext* context = FindDeviceContext(dc);
  return context ? context->window : nullptr;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = FindDeviceContext(dc);
  const GdiObject* selected = FindGdiObject(object);
  if (!context || !selected) return nullptr;
  // The object's own kind picks the slot, and what is neither font nor brush goes to the pen. Only
  // the handle is stored, so the object can be deleted while still selected; drawing code has to
  // look it up again.
  HGDIOBJ* slot = selected->kind == GdiKind::Font    ? &context->font
                  : selected->kind == GdiKind::Brush ? &context->brush
                                                     : &context->pen;
  HGDIOBJ previous = *slot;
  *slot = object;
  return previous;
}

int SetBkMode(HDC dc, int mode) {
  // Neither valid mode is 0, so 0 tells the caller that the mode or the context was refused.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Exchange(dc, &DeviceContext::bkMode, mode);
}
int GetBkMode(HDC dc) { return Read(dc, &DeviceContext::bkMode); }

// An unknown context also gives 0, which cannot be told from a previous colour of black.
COLORREF SetTextColor(HDC dc, COLORREF color) { return Exchange(dc, &DeviceContext::textColor, color); }
COLORREF GetTextColor(HDC dc) { return Read(dc, &DeviceContext::textColor); }

COLORREF SetBkColor(HDC dc, COLORREF color) { return Exchange(dc, &DeviceContext::bkColor, color); }
COLORREF GetBkColor(HDC dc) { return Read(dc, &DeviceContext::bkColor); }
