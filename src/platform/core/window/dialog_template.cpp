/*
 * Stores dialog templates by name, without regard to case, and converts dialog units to pixels.
 */
#include <vector>

#include "platform/core/window/dialog_template.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/internal/window_object.h"

namespace {

std::vector<DialogTemplate>& Templates() {
  static std::vector<DialogTemplate> templates;
  return templates;
}

}  // namespace

void RegisterDialogTemplate(const DialogTemplate& dialogTemplate) {
  for (DialogTemplate& existing : Templates()) {
    if (lstrcmpi(existing.name.c_str(), dialogTemplate.name.c_str()) == 0) {
      // Replaced in place, so a pointer from FindDialogTemplate now shows the new contents; adding
      // a template below may instead move the list and invalidate such pointers.
      existing = dialogTemplate;
      return;
    }
  }
  Templates().push_back(dialogTemplate);
}

const DialogTemplate* FindDialogTemplate(const char* name) {
  if (!name) return nullptr;
  for (const DialogTemplate& existing : Templates()) {
    if (lstrcmpi(existing.name.c_str(), name) == 0) return &existing;
  }
  return nullptr;
}

// Multiplies first to keep the fraction: 10 units at a base of 6 give 60 / 4 = 15, where 6 / 4
// first would give 10.
int DialogUnitsToPixelsX(int units) { return units * Backend().DialogBaseUnitX() / 4; }
int DialogUnitsToPixelsY(int units) { return units * Backend().DialogBaseUnitY() / 8; }

BOOL MapDialogRect(HWND, RECT* rect) {
  if (!rect) return FALSE;
  *rect = {DialogUnitsToPixelsX(rect->left), DialogUnitsToPixelsY(rect->top),
           DialogUnitsToPixelsX(rect->right), DialogUnitsToPixelsY(rect->bottom)};
  return TRUE;
}
